// Serial ports, in place of the Windows communications calls: open a port
// by its device name, set its time-outs and line settings from a mode text,
// read and write bytes synchronously within those time-outs, flush, close.
// Handles are small non-negative numbers; -1 is "no port". Error codes are
// the operating system's (errno; on Windows the system error code).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// Line settings as the mode text gives them ("38400,N,8,1": baud rate,
// parity N/E/O/M/S, data bits, stop bits 1, 1.5 or 2). A field left out
// stays as in a zero-filled block (data bits 0 then fail to apply).
struct SerialSettings {
  int32_t baud = 0;
  char parity = 'N';
  int32_t dataBits = 0;
  int32_t stopTenths = 10;  // 10, 15 or 20
};

// Time-outs in milliseconds, as the Windows block has them: the longest
// gap between two bytes of one read, and the total time of a read or write
// of n bytes (perByte x n + constant). A total of 0 waits for nothing: the
// call takes what can be done at once.
struct SerialTimeouts {
  uint32_t readIntervalMs = 0;
  uint32_t readPerByteMs = 0;
  uint32_t readConstantMs = 0;
  uint32_t writePerByteMs = 0;
  uint32_t writeConstantMs = 0;
};

// Which device a port name stands for. A Windows device name ("\\.\Com3",
// or "Com3") is looked up in the port map (SetSerialPorts, else the
// environment variable VELTRANE_SERIAL_PORTS, "COM3=/dev/ttyUSB0;COM4=/dev/
// pts/7", names compared without case); an unmapped "COMn" is /dev/ttyS(n-1);
// a name that is itself a path under /dev/ is taken as it is. On Windows
// the device is the port's own "\\.\COMn" (a mapped name, "COM3=COM7",
// names another port). "" when the name stands for no device.
std::string SerialDevicePath(std::string_view portName);
void SetSerialPorts(std::vector<std::pair<std::string, std::string>> ports);
// Forgets the port map set: it comes from the environment again.
void ResetSerialPorts();
// "COM3=/dev/ttyUSB0;COM4=/dev/pts/7"; malformed pairs are left out.
std::vector<std::pair<std::string, std::string>> ParseSerialPorts(std::string_view text);

// Parses a mode text into settings; false (settings untouched) when it does
// not parse. Two-digit baud abbreviations of the classic mode command
// ("96" = 9600, "19" = 19200, "11" = 110 ...) are understood.
bool ParseSerialSettings(std::string_view modeText, SerialSettings& settings);

// Opens the port for reading and writing, for this program alone, as an
// existing terminal device; -1 (and *error) when it is missing, not a
// terminal or in use.
int32_t SerialOpen(std::string_view portName, int* error);
bool SerialSetTimeouts(int32_t handle, const SerialTimeouts& timeouts, int* error);
bool SerialApplySettings(int32_t handle, const SerialSettings& settings, int* error);
// Reads up to size bytes within the read time-outs: the count read (0 when
// nothing arrived in time), or -1 (and *error) when the port failed (it
// disappeared, it hung up).
int32_t SerialRead(int32_t handle, void* buffer, int32_t size, int* error);
// Writes size bytes within the write time-out: the count written, or -1
// (and *error) when the port failed before any byte went.
int32_t SerialWrite(int32_t handle, const void* data, int32_t size, int* error);
// Waits (for a bounded time) until the output has been sent.
bool SerialFlush(int32_t handle);
// Closes the handle; false when the close reported an error.
bool SerialClose(int32_t handle);

}  // namespace plat
