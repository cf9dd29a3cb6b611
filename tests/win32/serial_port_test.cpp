// Serial ports on Windows: which device a port name opens, and that ports
// which are not there (or handles that are not open) fail cleanly with the
// system's error code instead of hanging or crashing.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/serial_port.h"

namespace {

TEST(WinSerialPort, PortNamesMapToTheDeviceNamespace) {
  plat::SetSerialPorts(plat::ParseSerialPorts("COM3=COM7;Com4=\\\\.\\com11"));
  struct Case {
    const char* name;
    const char* in;
    const char* out;
  } cases[] = {
      {"plain name", "com2", "\\\\.\\COM2"},
      {"device prefix as the program writes it", "\\\\.\\Com12", "\\\\.\\COM12"},
      {"mapped to another port", "\\\\.\\COM3", "\\\\.\\COM7"},
      {"mapped with a device prefix", "COM4", "\\\\.\\COM11"},
      {"highest port", "COM256", "\\\\.\\COM256"},
      {"port zero", "COM0", ""},
      {"beyond the last port", "COM257", ""},
      {"not a port", "LPT1", ""},
      {"a POSIX device means nothing here", "/dev/ttyS0", ""},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plat::SerialDevicePath(c.in), c.out);
  }
  plat::SetSerialPorts({});
}

TEST(WinSerialPort, MissingPortsAndClosedHandlesFailCleanly) {
  for (const char* name : {"\\\\.\\COM250", "COM249", "LPT1", ""}) {
    SCOPED_TRACE(name);
    int error = 0;
    EXPECT_EQ(plat::SerialOpen(name, &error), -1);
    EXPECT_NE(error, 0);
  }
  // A handle that was never opened (or is closed already).
  char buf[4];
  int error = 0;
  EXPECT_EQ(plat::SerialRead(7, buf, 4, &error), -1);
  EXPECT_EQ(error, ERROR_INVALID_HANDLE);
  error = 0;
  EXPECT_EQ(plat::SerialWrite(7, "abc", 3, &error), -1);
  EXPECT_EQ(error, ERROR_INVALID_HANDLE);
  EXPECT_FALSE(plat::SerialSetTimeouts(7, {}, &error));
  EXPECT_FALSE(plat::SerialApplySettings(7, {9600, 'N', 8, 10}, &error));
  EXPECT_FALSE(plat::SerialFlush(7));
  EXPECT_FALSE(plat::SerialClose(7));
  EXPECT_FALSE(plat::SerialClose(-1));
}

}  // namespace
