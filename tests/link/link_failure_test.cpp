// The link against what another local user can do to it, and the reason it
// gives when it fails (fsLinkFailure), through the loaded library against
// the in-process stand-in.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/ipc/protocol.h"
#include "tests/support/standin_fixture.h"

namespace {

using vt_test::LinkLibrary;
using vt_test::StandinFixture;

using InitFn = int32_t(const double*);
using PollFn = int32_t(double*, double*, double*, double*, double*, double*, double*, double*,
                       double*, double*, double*, double*, double*);
using FailureFn = int32_t(char*);

const double kConnect = 1.0;

struct Zq {
  LinkLibrary lib;
  InitFn* init = lib.fn<InitFn>("fsInitialize");
  PollFn* readData = lib.fn<PollFn>("fsReadData");
  FailureFn* failure = lib.fn<FailureFn>("fsLinkFailure");
  int32_t Poll() {
    double o[13];
    return readData(o, o + 1, o + 2, o + 3, o + 4, o + 5, o + 6, o + 7, o + 8, o + 9, o + 10,
                    o + 11, o + 12);
  }
  std::string Failure() {
    char text[128];
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(failure(text), 0);
    return text;
  }
};

constexpr uid_t kNobody = 65534;

// Another user creates the names the program's next connections would use
// (process id and connection numbers are easy to guess). The blocks carry
// their names only as labels, so the program connects all the same.
TEST(LinkAgainstOtherUsers, NamesTakenByAnotherUserDoNotStopTheConnection) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root to act as another user (setresuid); not run";
  }
  const uint32_t me = uint32_t(getpid());
  std::vector<std::string> taken;
  for (uint32_t n = 0; n < 4; ++n) taken.push_back("/dev/shm/" + plat::ipc::BlockName(me, n));
  pid_t child = fork();
  if (child == 0) {
    if (setresgid(kNobody, kNobody, kNobody) != 0 || setresuid(kNobody, kNobody, kNobody) != 0)
      _exit(2);
    for (const std::string& path : taken) {
      int fd = open(path.c_str(), O_CREAT | O_EXCL | O_RDWR, 0644);
      if (fd < 0) _exit(3);
      close(fd);
    }
    _exit(0);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user could not take the names";
  struct stat st {};
  ASSERT_EQ(stat(taken[0].c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kNobody);

  {
    StandinFixture sim;
    sim.SeedValue<uint32_t>(0x0560, 0x12345678);
    Zq zq;  // a fresh library: its connections are numbered from 0
    EXPECT_EQ(zq.init(&kConnect), 0);
    EXPECT_EQ(zq.Poll(), 0);
    EXPECT_EQ(sim.BlockNames(), std::vector<std::string>{plat::ipc::BlockName(me, 0)});
  }
  for (const std::string& path : taken) unlink(path.c_str());
}

// One reason for each way the link fails, as the program's log line takes it.
TEST(LinkFailure, EachFailureSaysWhy) {
  struct Case {
    const char* name;
    const char* fault;  // stand-in fault before the failing call
    bool atConnect;     // the connect request fails, not a poll
    const char* reason;
  };
  const Case cases[] = {
      {"no interface module", nullptr, true, "no server"},
      {"connection refused", "refuse", true, "refused"},
      {"no reply in time", "timeout", false, "time-out (500 ms)"},
      {"reply 0", "reply 0", false, "reply 0"},
      {"server closed the connection", "drop", false, "server gone"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    StandinFixture sim(StandinFixture::Options{"UIPCMAIN", "stand-in", t.fault != nullptr});
    Zq zq;
    EXPECT_EQ(zq.Failure(), "");  // nothing failed yet
    if (t.atConnect) {
      if (t.fault) sim.Fault(t.fault);
      EXPECT_EQ(zq.init(&kConnect), 1);
    } else {
      ASSERT_EQ(zq.init(&kConnect), 0);
      sim.Fault(t.fault);
      EXPECT_EQ(zq.Poll(), 1);
      EXPECT_EQ(zq.Poll(), 44);  // not linked: the reason stays the loss's
    }
    EXPECT_EQ(zq.Failure(), t.reason);
  }
}

}  // namespace
