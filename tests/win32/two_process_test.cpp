// The link and the stand-in as two Windows processes: veltrane-standin.exe
// started beside the test, driven through its control lines, the library
// loaded in the test. Connect, poll, each fault the stand-in can play, and
// reconnecting after the server went away.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "link/zq_exports.h"
#include "platform/library.h"
#include "tests/support/standin_fixture.h"

namespace {

// veltrane-standin.exe as a child process with its stdin and stdout on pipes.
class StandinChild {
 public:
  explicit StandinChild(const std::string& args = "") {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE childIn = nullptr, childOut = nullptr;
    CreatePipe(&childIn, &in_, &sa, 0);
    CreatePipe(&out_, &childOut, &sa, 0);
    SetHandleInformation(in_, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(out_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = childIn;
    si.hStdOutput = childOut;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::string cmd = "\"" + plat::ExeFolder() + "\\veltrane-standin.exe\" " + args;
    started_ = CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                              &si, &process_) != 0;
    CloseHandle(childIn);
    CloseHandle(childOut);
    std::string line;
    ready_ = started_ && ReadLine(&line) && line.rfind("ready ", 0) == 0;
  }
  ~StandinChild() {
    if (started_) {
      Write("quit\n");
      if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(process_.hProcess, 1);
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
    CloseHandle(in_);
    CloseHandle(out_);
  }
  bool ready() const { return ready_; }

  // One control line; the answer lines, the last starting with "ok" or "error".
  std::vector<std::string> Command(const std::string& line) {
    std::vector<std::string> answer;
    if (!Write(line + "\n")) return answer;
    std::string got;
    while (ReadLine(&got)) {
      answer.push_back(got);
      if (got.rfind("ok", 0) == 0 || got.rfind("error", 0) == 0) break;
    }
    return answer;
  }
  std::string Last(const std::string& line) {
    auto a = Command(line);
    return a.empty() ? "" : a.back();
  }
  // Ends the process at once, as a simulator that crashed.
  void Kill() {
    TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 10000);
  }

 private:
  bool Write(const std::string& text) {
    DWORD n = 0;
    return WriteFile(in_, text.data(), DWORD(text.size()), &n, nullptr) && n == text.size();
  }
  bool ReadLine(std::string* line) {
    for (;;) {
      size_t nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        *line = buffer_.substr(0, nl);
        if (!line->empty() && line->back() == '\r') line->pop_back();
        buffer_.erase(0, nl + 1);
        return true;
      }
      char buf[512];
      DWORD n = 0;
      if (!ReadFile(out_, buf, sizeof buf, &n, nullptr) || n == 0) return false;
      buffer_.append(buf, n);
    }
  }

  HANDLE in_ = nullptr, out_ = nullptr;
  PROCESS_INFORMATION process_{};
  bool started_ = false, ready_ = false;
  std::string buffer_;
};

const double kConnect = 1.0, kDisconnect = 0.0;

struct Link {
  vt_test::LinkLibrary lib;
  decltype(&fsInitialize) init = lib.fn<decltype(fsInitialize)>("fsInitialize");
  decltype(&fsReadData) readData = lib.fn<decltype(fsReadData)>("fsReadData");
  decltype(&fsReadL) readL = lib.fn<decltype(fsReadL)>("fsReadL");
  decltype(&fsWriteL) writeL = lib.fn<decltype(fsWriteL)>("fsWriteL");
  decltype(&fsRequest) request = lib.fn<decltype(fsRequest)>("fsRequest");
  decltype(&fsInitializeEx) initEx = lib.fn<decltype(fsInitializeEx)>("fsInitializeEx");

  int32_t Poll() {
    std::array<double, 13> o{};
    double* p = o.data();
    return readData(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10,
                    p + 11, p + 12);
  }
  int32_t Read(int32_t offset, int32_t* value) { return readL(&offset, value); }
  // A short time-out, so that the stalled exchanges do not hold the test up.
  int32_t ConnectShort() {
    int32_t size = 65536, timeout = 300, window = 0;
    init(&kDisconnect);
    return initEx(&kConnect, &size, &timeout, &window);
  }
};

TEST(TwoProcesses, ConnectReadAndWriteAcrossProcesses) {
  StandinChild sim("--title \"Two process stand-in\"");
  ASSERT_TRUE(sim.ready());
  ASSERT_EQ(sim.Last("set 3D00 44332211"), "ok");
  Link zq;
  ASSERT_EQ(zq.init(&kConnect), 0);
  int32_t v = 0;
  ASSERT_EQ(zq.Read(0x3D00, &v), 0);
  EXPECT_EQ(v, 0x11223344);
  const int32_t offset = 0x0BC0, value = 0x0A0B0C0D;
  ASSERT_EQ(zq.writeL(&offset, &value), 0);
  int32_t unused = 0;
  ASSERT_EQ(zq.request(&unused), 0);
  EXPECT_EQ(sim.Last("get 0BC0 4"), "ok 0D0C0B0A");
  EXPECT_EQ(zq.Poll(), 0);
}

TEST(TwoProcesses, EveryFaultOfTheStandinAndTheExchangeAfterIt) {
  struct Case {
    const char* fault;
    int32_t during;  // result of the read the fault meets
  };
  const Case cases[] = {
      {"timeout 1", 1}, {"late 1", 1}, {"reply 0 1", 1}, {"reply 2 1", 1}, {"corrupt 1", 1},
  };
  StandinChild sim;
  ASSERT_TRUE(sim.ready());
  ASSERT_EQ(sim.Last("set 3D00 78563412"), "ok");
  Link zq;
  ASSERT_EQ(zq.ConnectShort(), 0);
  for (const Case& t : cases) {
    SCOPED_TRACE(t.fault);
    ASSERT_EQ(sim.Last(std::string("fault ") + t.fault), "ok");
    int32_t v = 0;
    EXPECT_EQ(zq.Read(0x3D00, &v), t.during);
    // The next exchange is served as usual.
    v = 0;
    EXPECT_EQ(zq.Read(0x3D00, &v), 0);
    EXPECT_EQ(v, 0x12345678);
  }
}

TEST(TwoProcesses, DroppedOrRefusedServerIsLeftAndFoundAgain) {
  StandinChild sim;
  ASSERT_TRUE(sim.ready());
  Link zq;
  ASSERT_EQ(zq.ConnectShort(), 0);
  EXPECT_EQ(zq.Poll(), 0);
  // Drop: the server window goes and a new one takes its class.
  ASSERT_EQ(sim.Last("drop"), "ok");
  EXPECT_NE(zq.Poll(), 0);
  EXPECT_NE(zq.Poll(), 0);  // still the old window: no exchange gets through
  ASSERT_EQ(zq.ConnectShort(), 0);
  EXPECT_EQ(zq.Poll(), 0);
  // The drop fault: the exchange that meets it ends the server window.
  ASSERT_EQ(sim.Last("fault drop 1"), "ok");
  EXPECT_NE(zq.Poll(), 0);
  ASSERT_EQ(zq.ConnectShort(), 0);
  EXPECT_EQ(zq.Poll(), 0);
  // Refuse: the next connection's exchanges are answered 0.
  ASSERT_EQ(sim.Last("fault refuse 1"), "ok");
  ASSERT_EQ(zq.ConnectShort(), 0);
  EXPECT_NE(zq.Poll(), 0);
  ASSERT_EQ(zq.ConnectShort(), 0);
  EXPECT_EQ(zq.Poll(), 0);
}

TEST(TwoProcesses, ServerProcessThatEndsIsGoneAndAnotherIsFound) {
  Link zq;
  {
    StandinChild first;
    ASSERT_TRUE(first.ready());
    ASSERT_EQ(zq.ConnectShort(), 0);
    EXPECT_EQ(zq.Poll(), 0);
    first.Kill();
  }
  EXPECT_NE(zq.Poll(), 0);
  StandinChild second;
  ASSERT_TRUE(second.ready());
  ASSERT_EQ(zq.ConnectShort(), 0);
  EXPECT_EQ(zq.Poll(), 0);
  // The new server saw exactly that connection's block.
  auto log = second.Command("log");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().rfind("ok ", 0), 0u);
  EXPECT_NE(log.back(), "ok 0");
}

}  // namespace
