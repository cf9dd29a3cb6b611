// The serial-port control on a real terminal device: a pseudo-terminal
// pair, the control on the slave side (as "Com3"), the test playing the
// outside hardware on the master side.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/core/run_log.h"
#include "app/core/serial_port_control.h"
#include "platform/message_box.h"
#include "platform/serial_port.h"
#include "tests/support/temp_folder.h"

namespace {

// One SendAndReceived event, its fields in the order of the event's arguments. The defaulted
// comparison lets a test compare the whole event list at once, so an extra or missing event fails
// as well as a wrong text.
struct Exchange {
  std::string sent, received, awaited;
  bool operator==(const Exchange&) const = default;
};

// The control's callbacks and the message box sink write into boxes_, events_ and arrived_, and
// the tests read those. Nothing here runs a timer: a test calls CommTime_Tick itself, so the
// number of polls is exact.
class SerialPortControl : public ::testing::Test {
 protected:
  void SetUp() override {
    int slave = -1;
    char name[128] = {};
    ASSERT_EQ(openpty(&master_, &slave, name, nullptr, nullptr), 0);
    close(slave);  // the control opens the device by its name
    device_ = name;
    // Adds O_NONBLOCK to the flags already set, so that a read on the master with nothing waiting
    // returns instead of hanging the test.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    // COM9 leads to a terminal number that is not expected to exist; the "no such device" row of
    // OpenFailures depends on that.
    plat::SetSerialPorts({{"COM3", device_}, {"COM9", "/dev/pts/999999"}});
    plat::SetMessageBoxSink([this](const plat::MessageBoxCall& c) {
      boxes_.push_back(c.text);
      return 1;
    });
    comm_.SendAndReceived = [this](const std::string& s, const std::string& r,
                                   const std::string& a) { events_.push_back({s, r, a}); };
    comm_.DataArrived = [this] { ++arrived_; };
  }
  // The control closes its side first, while the master is still open, so the cleanup itself
  // causes no hang-up. The port table and the sink outlive the fixture, and the sink holds a
  // pointer to it, so both must be reset here.
  void TearDown() override {
    comm_.FinCom();
    if (master_ >= 0) close(master_);
    plat::SetSerialPorts({});
    plat::SetMessageBoxSink(nullptr);
  }

  // InitCom takes both texts by reference and may rewrite them, hence the local port and the
  // settings passed by value.
  bool Open(std::string settings = "9600,N,8,1") {
    std::string port = "Com3:";
    return comm_.InitCom(port, settings);
  }
  // The device sends; returns once the bytes can be read on the port.
  void DeviceSends(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    // Bytes written to the master pass through the terminal layer before the slave can read them.
    // Without this wait a tick straight after the write could find nothing and count as the quiet
    // poll that ends a burst.
    pollfd p{comm_.Handle(), POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 5000), 1);
  }
  // What the device has received so far.
  std::string DeviceReads() {
    std::string out;
    char buf[512];
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      // A pause of 50 ms counts as the end of what was sent, so a check for "nothing sent" costs
      // that long.
      if (poll(&p, 1, 50) != 1) break;
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, size_t(n));
    }
    return out;
  }

  vt_test::TempFolder folder_{true};
  // -1 means closed; a test that closes the master itself must set this, or TearDown would close
  // the number a second time.
  int master_ = -1;
  std::string device_;
  ARCComm comm_;
  std::vector<std::string> boxes_;
  std::vector<Exchange> events_;
  int arrived_ = 0;
};

// The stored properties win over the arguments: "ComX:" and "X" come back as the port and settings
// really used, with the colon dropped and the device prefix added. Reading the terminal's own
// attributes shows that the settings reached the device.
TEST_F(SerialPortControl, OpensThePortOfItsPropertiesWithTheirSettings) {
  comm_.ComPort("Com3:");
  comm_.ComSettings("9600,N,8,1");
  std::string port = "ComX:", settings = "X";
  ASSERT_TRUE(comm_.InitCom(port, settings));
  EXPECT_EQ(port, "\\\\.\\Com3");
  EXPECT_EQ(settings, "9600,N,8,1");
  EXPECT_TRUE(comm_.IsOpen());
  termios t{};
  ASSERT_EQ(tcgetattr(comm_.Handle(), &t), 0);
  EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
  EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
  EXPECT_EQ(t.c_cflag & PARENB, 0u);
  EXPECT_TRUE(boxes_.empty());
}

// The rows fail at three stages: opening the device (no box), parsing the settings ("build"), and
// applying them ("set"). A lone "9600" parses, but leaves the data bits at 0, which is refused
// only when applied.
TEST_F(SerialPortControl, OpenFailures) {
  struct Row {
    const char* name;
    const char* port;
    const char* settings;
    const char* box;  // "" for none
  } rows[] = {
      {"no such device", "Com9:", "9600,N,8,1", ""},
      {"not a serial port", "LPT1:", "9600,N,8,1", ""},
      {"settings that do not parse", "Com3:", "9600,Q,8,1",
       "Unable to build Comm DCB 9600,Q,8,1 Error: 22"},
      {"a rate the port cannot take", "Com3:", "12345,N,8,1",
       "Unable to set Comm DCB 12345,N,8,1 Error: 22"},
      {"no data bits given", "Com3:", "9600", "Unable to set Comm DCB 9600 Error: 22"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    boxes_.clear();
    std::string port = r.port, settings = r.settings;
    EXPECT_FALSE(comm_.InitCom(port, settings));
    EXPECT_EQ(comm_.Handle(), -1);
    EXPECT_FALSE(comm_.IsOpen());
    if (*r.box) {
      EXPECT_EQ(boxes_, std::vector<std::string>{r.box});
    } else {
      EXPECT_TRUE(boxes_.empty());
    }
  }
  EXPECT_TRUE(Open()) << "the port was closed after each failure";
}

TEST_F(SerialPortControl, LongTextsGoOutInPiecesAndArriveWhole) {
  ASSERT_TRUE(Open());
  std::string text;
  // The letters repeat after 26, so a lost or swapped piece shows up as a break in the sequence
  // unless its length is a multiple of 26.
  for (int i = 0; i < 300; ++i) text += char('A' + i % 26);
  EXPECT_TRUE(comm_.WriteData(text));
  EXPECT_EQ(DeviceReads(), text);
  EXPECT_TRUE(comm_.WriteData(""));
}

// A tick that reads something only collects it; the first tick that finds nothing new ends the
// burst and looks for the awaited text. So the "OK" of the second part raises no event yet, and it
// is later found in the middle of "xxOKxx".
TEST_F(SerialPortControl, AReplyOverThreePollsIsEvaluatedOnTheFourth) {
  ASSERT_TRUE(Open());
  comm_.WriteAndWaitFor("PING", "OK");
  EXPECT_EQ(DeviceReads(), "PING");
  for (const char* part : {"xx", "OK", "xx"}) {
    DeviceSends(part);
    comm_.CommTime_Tick();
    EXPECT_TRUE(events_.empty());
  }
  comm_.CommTime_Tick();
  EXPECT_EQ(events_, (std::vector<Exchange>{{"PING", "xxOKxx", "OK"}}));
  EXPECT_EQ(comm_.Received(), "");
  EXPECT_FALSE(comm_.IsWaiting());
  EXPECT_EQ(DeviceReads(), "") << "no repetition after a match";
}

TEST_F(SerialPortControl, NoAnswerRepeatsTheRequestThenGivesUp) {
  ASSERT_TRUE(Open());
  comm_.WriteAndWaitFor("PING", "OK");
  // Each silent tick sends the request again: 1 + 11 = 12 times "PING". The last of them also
  // gives up, reported as an event with empty sent and received texts.
  for (int i = 0; i < 11; ++i) comm_.CommTime_Tick();
  std::string sent = DeviceReads();
  std::string twelve;
  for (int i = 0; i < 12; ++i) twelve += "PING";
  EXPECT_EQ(sent, twelve) << "once by the caller, 11 times repeated";
  EXPECT_EQ(events_, (std::vector<Exchange>{{"", "", "OK"}}));
  EXPECT_FALSE(comm_.IsWaiting());
  comm_.CommTime_Tick();
  EXPECT_EQ(DeviceReads(), "");
}

TEST_F(SerialPortControl, AWrongAnswerIsKeptAndTheRequestRepeated) {
  ASSERT_TRUE(Open());
  comm_.WriteAndWaitFor("PING", "OK");
  // Drains the first request, so that the next read shows the repetition alone.
  DeviceReads();
  DeviceSends("NO");
  comm_.CommTime_Tick();
  comm_.CommTime_Tick();  // burst over, no match: sent again
  EXPECT_EQ(DeviceReads(), "PING");
  DeviceSends("OK");
  comm_.CommTime_Tick();
  comm_.CommTime_Tick();
  // The unmatched "NO" stays in the buffer, so the reply reported is "NO" + "OK".
  EXPECT_EQ(events_, (std::vector<Exchange>{{"PING", "NOOK", "OK"}}));
}

TEST_F(SerialPortControl, DataArrivesOncePerBurst) {
  ASSERT_TRUE(Open());
  DeviceSends("hello");
  comm_.CommTime_Tick();
  EXPECT_EQ(arrived_, 0);
  comm_.CommTime_Tick();
  // No burst is under way any more, so this further quiet tick must not raise the event again.
  comm_.CommTime_Tick();
  EXPECT_EQ(arrived_, 1);
  EXPECT_EQ(comm_.GetData(), "hello");
  EXPECT_EQ(comm_.GetData(), "");
}

// The limit is checked before a read, not against the size of the chunk: 8 + 6 = 14 characters are
// held with a limit of 10.
TEST_F(SerialPortControl, AFullBufferTakesAWholeChunkThenDropsUntilEmptied) {
  ASSERT_TRUE(Open());
  comm_.MaximumChars(10);
  DeviceSends("12345678");
  comm_.CommTime_Tick();
  DeviceSends("abcdef");
  comm_.CommTime_Tick();
  EXPECT_EQ(comm_.Received(), "12345678abcdef") << "8 < 10: the chunk goes in whole";
  DeviceSends("xyz");
  comm_.CommTime_Tick();  // no room: dropped, and the burst ends
  EXPECT_EQ(arrived_, 1);
  EXPECT_EQ(comm_.GetData(), "12345678abcdef");
  DeviceSends("more");
  comm_.CommTime_Tick();
  // The dropped "xyz" was taken off the device as well; had it stayed there, this would read
  // "xyzmore".
  EXPECT_EQ(comm_.Received(), "more");
}

TEST_F(SerialPortControl, AClosedHandleIsForgotten) {
  ASSERT_TRUE(Open());
  int handle = comm_.Handle();
  EXPECT_EQ(comm_.FinCom(), 1);
  EXPECT_EQ(comm_.Handle(), -1);
  EXPECT_FALSE(comm_.IsOpen());
  // The descriptor number is taken again by a file of someone else.
  int other = open("/dev/null", O_RDONLY);
  // POSIX hands out the lowest free descriptor number, so the new file gets the one just released.
  // The test proves nothing unless that happens.
  ASSERT_EQ(other, handle);
  // Returns 0 because no port is held any more; closing the remembered number again would hit the
  // other file.
  EXPECT_EQ(comm_.FinCom(), 0);
  {
    ARCComm second;
    std::string port = "Com3:", settings = "9600,N,8,1";
    ASSERT_TRUE(second.InitCom(port, settings));
    second.FinCom();
  }  // destroyed after FinCom: closes nothing more
  EXPECT_NE(fcntl(other, F_GETFD), -1) << "the other file is still open";
  close(other);
}

TEST_F(SerialPortControl, ADeviceThatDisappearsIsReportedOnce) {
  ASSERT_TRUE(Open());
  // Closing the master hangs up the slave, so the control's later reads and writes fail.
  close(master_);  // the other end goes away
  master_ = -1;
  comm_.CommTime_Tick();
  comm_.CommTime_Tick();
  EXPECT_FALSE(comm_.WriteData("PING"));
  // The request cannot be sent, so the wait is given up at once, with the same event as after
  // running out of retries.
  comm_.WriteAndWaitFor("PING", "OK");
  EXPECT_EQ(events_, (std::vector<Exchange>{{"", "", "OK"}}));
  std::string log = folder_.read(RunLogFileName());
  size_t first = log.find("serial port \\\\.\\Com3 failed");
  EXPECT_NE(first, std::string::npos);
  EXPECT_EQ(log.find("serial port", first + 1), std::string::npos) << "once";
  // The failed port was still held until now, so closing it returns 1.
  EXPECT_EQ(comm_.FinCom(), 1);
}

TEST(SerialPortProperties, StoredAndNewlyPlaced) {
  ARCComm placed;
  EXPECT_EQ(placed.ComPort(), "");
  EXPECT_EQ(placed.WriteAndWaitForRetries(), 10);
  EXPECT_EQ(placed.MaximumChars(), 0);
  EXPECT_EQ(placed.Handle(), -1);
  // Properties missing from the stored set take their defaults, which differ from those of a newly
  // placed control: the port is "Com2:" here but empty there.
  ARCComm stored(ARCComm::StoredProperties{{"MaxChars", "64"}, {"IntervalValue", "junk"}});
  EXPECT_EQ(stored.ComPort(), "Com2:");
  EXPECT_EQ(stored.ComSettings(), "38400,N,8,1");
  EXPECT_EQ(stored.IntervalVal(), 0) << "a stored text that is no number reads 0";
  EXPECT_EQ(stored.WriteAndWaitForRetries(), 10);
  EXPECT_EQ(stored.MaximumChars(), 64);
  std::vector<std::string> changed;
  stored.PropertyChanged = [&](const char* name) { changed.push_back(name); };
  stored.ComPort("Com4:");
  stored.ComSettings("9600,N,8,1");
  stored.IntervalVal(250);
  stored.MaximumChars(5);
  stored.WriteAndWaitForRetries(3);
  stored.Enabled(true);
  EXPECT_FALSE(stored.Enabled());
  // Changes of the buffer limit, the retries and Enabled are not announced.
  EXPECT_EQ(changed, (std::vector<std::string>{"ComPort", "ComSettings", "IntervalVal"}));
  stored.Pic = {1200, 600};
  stored.Resize();
  EXPECT_EQ(stored.Width, 1200);
  EXPECT_EQ(stored.Height, 600);
}

// Stop bits are held in tenths, so "1.5" becomes 15. "96" is short for 9600, parity letters are
// put in upper case, and fields left out read as N, 0 data bits and 10.
TEST(SerialPortSettings, ModeTexts) {
  struct Row {
    const char* text;
    bool ok;
    plat::SerialSettings s;
  } rows[] = {
      {"38400,N,8,1", true, {38400, 'N', 8, 10}},
      {"96,e,7,2", true, {9600, 'E', 7, 20}},
      {" 19200 , O , 8 , 1.5 ", true, {19200, 'O', 8, 15}},
      {"9600,M,8,1", true, {9600, 'M', 8, 10}},
      {"9600", true, {9600, 'N', 0, 10}},
      {"", false, {}},
      {"9600,Q,8,1", false, {}},
      {"9600,N,9,1", false, {}},
      {"9600,N,8,3", false, {}},
      {"fast,N,8,1", false, {}},
      {"9600,N,8,1,x", false, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    plat::SerialSettings s;
    ASSERT_EQ(plat::ParseSerialSettings(r.text, s), r.ok);
    // For a refused text the contents of the result are left unchecked.
    if (!r.ok) continue;
    EXPECT_EQ(s.baud, r.s.baud);
    EXPECT_EQ(s.parity, r.s.parity);
    EXPECT_EQ(s.dataBits, r.s.dataBits);
    EXPECT_EQ(s.stopTenths, r.s.stopTenths);
  }
}

// Names match whatever their case and with or without the device prefix. A port missing from the
// table falls back to the system's serial devices, counted from 0: Com1 is ttyS0. A device path
// may stand in place of a name, but one with ".." gives an empty path.
TEST(SerialPortNames, DevicesForPortNames) {
  plat::SetSerialPorts(plat::ParseSerialPorts("com3=/dev/ttyUSB0; bad ;COM4=/dev/pts/7"));
  EXPECT_EQ(plat::SerialDevicePath("\\\\.\\Com3"), "/dev/ttyUSB0");
  EXPECT_EQ(plat::SerialDevicePath("COM4"), "/dev/pts/7");
  EXPECT_EQ(plat::SerialDevicePath("\\\\.\\Com1"), "/dev/ttyS0");
  EXPECT_EQ(plat::SerialDevicePath("\\\\.\\/dev/ttyACM0"), "/dev/ttyACM0");
  EXPECT_EQ(plat::SerialDevicePath("\\\\.\\/dev/../etc/passwd"), "");
  EXPECT_EQ(plat::SerialDevicePath("\\\\.\\LPT1"), "");
  EXPECT_EQ(plat::SerialDevicePath("\\\\.\\"), "");
  plat::SetSerialPorts({});
}

}  // namespace
