// The connection exports through the loaded library, against the in-process
// stand-in: finding the server, the link flag's result codes, block names of
// successive connections, a connection that cannot be opened.
#include <gtest/gtest.h>
#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <cstring>
#include <string>

#include "platform/ipc/protocol.h"
#include "tests/link/block_probe.h"
#include "tests/support/standin_fixture.h"

namespace {

using vt_test::LinkLibrary;
using vt_test::StandinFixture;

using InitFn = int32_t(const double*);
using InitHFn = int32_t(const double*, int32_t*);
using InitExFn = int32_t(const double*, const int32_t*, const int32_t*, int32_t*);
using WhichFn = int32_t(int32_t*);
using SetFSFn = int32_t(const double*);
using RequestFn = int32_t(int32_t*);

const double kConnect = 1.0, kDisconnect = 0.0;

struct Zq {
  LinkLibrary lib;
  InitFn* init = lib.fn<InitFn>("fsInitialize");
  InitHFn* initH = lib.fn<InitHFn>("fsInitializeH");
  InitExFn* initEx = lib.fn<InitExFn>("fsInitializeEx");
  WhichFn* which = lib.fn<WhichFn>("whichFS");
  SetFSFn* setFS = lib.fn<SetFSFn>("setFS");
  RequestFn* request = lib.fn<RequestFn>("fsRequest");

  // The server learns of a connection's block when it is opened here; on
  // Windows, where opening speaks to no one, at its first exchange.
  void MakeKnown() {
#ifdef _WIN32
    int32_t unused = 0;
    request(&unused);
#endif
  }
  int32_t ConnectKnown() {
    int32_t r = init(&kConnect);
    MakeKnown();
    return r;
  }
};

// What the connection reports as the server: the in-process stand-in's
// process id here, its server window on Windows.
int32_t ServerId() {
#ifdef _WIN32
  return int32_t(reinterpret_cast<uintptr_t>(FindWindowExA(nullptr, nullptr, "UIPCMAIN", nullptr)));
#else
  return int32_t(getpid());
#endif
}

std::string Name(uint32_t instance) { return plat::ipc::BlockName(uint32_t(getpid()), instance); }

bool BlockExists(uint32_t instance) { return vt_test::BlockHeld(Name(instance)); }

TEST(Connect, PrefersUipcmainAndFallsBackToFs98main) {
  struct Case {
    const char* name;
    bool primary, fallback;
    int32_t result;
    const char* servedBy;  // which server got the block, or ""
  };
  const Case cases[] = {
      {"both", true, true, 0, "UIPCMAIN"},
      {"only the fallback", false, true, 0, "FS98MAIN"},
      {"only the primary", true, false, 0, "UIPCMAIN"},
      {"none", false, false, 1, ""},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    StandinFixture sim(StandinFixture::Options{"UIPCMAIN", "primary", t.primary});
    standin::Standin* fallback = t.fallback ? &sim.AddServer("FS98MAIN", "fallback") : nullptr;
    Zq zq;
    EXPECT_EQ(zq.ConnectKnown(), t.result);
    std::string served = !sim.BlockNames().empty() ? "UIPCMAIN"
                         : fallback && !fallback->BlockNames().empty() ? "FS98MAIN"
                                                                       : "";
    EXPECT_EQ(served, t.servedBy);
  }
}

TEST(Connect, CommandOtherThanExactlyOneDisconnects) {
  StandinFixture sim;
  Zq zq;
  ASSERT_EQ(zq.ConnectKnown(), 0);
  EXPECT_EQ(sim.BlockNames(), std::vector<std::string>{Name(0)});
  EXPECT_TRUE(BlockExists(0));
  const double almostOne = 1.0000000000000002;
  EXPECT_EQ(zq.init(&almostOne), 0);
  EXPECT_FALSE(BlockExists(0));
  EXPECT_EQ(zq.init(&kDisconnect), 0);  // disconnecting twice is fine
}

TEST(Connect, SuccessiveConnectionsNumberTheirBlocks) {
  StandinFixture sim;
  Zq zq;
  ASSERT_EQ(zq.init(&kDisconnect), 0);
  ASSERT_EQ(zq.ConnectKnown(), 0);
  ASSERT_EQ(zq.init(&kDisconnect), 0);
  ASSERT_EQ(zq.ConnectKnown(), 0);
  // A fresh library: its first connection is number 0.
  EXPECT_EQ(sim.BlockNames(), (std::vector<std::string>{Name(0), Name(1)}));
}

TEST(Connect, ConnectingTwiceKeepsTheFirstConnection) {
  StandinFixture sim;
  Zq zq;
  ASSERT_EQ(zq.ConnectKnown(), 0);
  EXPECT_EQ(zq.ConnectKnown(), 0);
  EXPECT_EQ(sim.BlockNames(), std::vector<std::string>{Name(0)});
  EXPECT_TRUE(BlockExists(0));
  EXPECT_FALSE(BlockExists(1));
}

TEST(Connect, NoServerReportsOneAndKeepsAnOpenConnection) {
  StandinFixture sim;
  Zq zq;
  ASSERT_EQ(zq.init(&kConnect), 0);
  sim.Stop();
  int32_t window = 12345;
  EXPECT_EQ(zq.initH(&kConnect, &window), 1);
  EXPECT_EQ(window, 12345);  // left alone when nothing was found
  EXPECT_TRUE(BlockExists(0));
}

// A server was found but the block could not be made (too small for its end
// marker): reported as a failure (1), not as a connection; the number is used
// up all the same.
TEST(Connect, FailedOpenReportsOneAndUsesUpItsNumber) {
  StandinFixture sim;
  Zq zq;
  int32_t tooSmall = 3, timeout = 500, window = 0;
  EXPECT_EQ(zq.initEx(&kConnect, &tooSmall, &timeout, &window), 1);
  EXPECT_FALSE(BlockExists(0));
  EXPECT_EQ(zq.ConnectKnown(), 0);
  EXPECT_EQ(sim.BlockNames(), std::vector<std::string>{Name(1)});
}

TEST(Connect, ServerThatRefusesTheGreetingIsNotAConnection) {
  StandinFixture sim;
  Zq zq;
  sim.Fault("refuse");
  int32_t unused = 0;
#ifdef _WIN32
  // No greeting on Windows: the server refuses the block at its first
  // exchange (reply 0), and every later one of that connection; the next
  // connection is served.
  EXPECT_EQ(zq.init(&kConnect), 0);
  EXPECT_EQ(zq.request(&unused), 1);
  EXPECT_EQ(zq.request(&unused), 1);
  EXPECT_EQ(zq.init(&kDisconnect), 0);
#else
  EXPECT_EQ(zq.init(&kConnect), 1);
#endif
  EXPECT_EQ(zq.init(&kConnect), 0);
  EXPECT_EQ(zq.request(&unused), 0);
}

TEST(Connect, WindowVariantsReportTheServerAndExTakesSizeAndTimeOut) {
  StandinFixture sim;
  Zq zq;
  int32_t window = 0;
  ASSERT_EQ(zq.initH(&kConnect, &window), 0);
  EXPECT_EQ(window, ServerId());
  ASSERT_EQ(zq.init(&kDisconnect), 0);
  int32_t size = 1024, timeout = 250;
  window = 0;
  ASSERT_EQ(zq.initEx(&kConnect, &size, &timeout, &window), 0);
  EXPECT_EQ(window, ServerId());
  ASSERT_EQ(zq.init(&kDisconnect), 0);
  int32_t tooSmall = 3;
  EXPECT_EQ(zq.initEx(&kConnect, &tooSmall, &timeout, &window), 1);
}

TEST(Connect, UnloadingTheLibraryReleasesTheBlock) {
  StandinFixture sim;
  {
    Zq zq;
    ASSERT_EQ(zq.init(&kConnect), 0);
    ASSERT_TRUE(BlockExists(0));
  }
  EXPECT_FALSE(BlockExists(0));
}

TEST(SimKind, FromTheTitleInitialAndThePolledWords) {
  using PollFn = int32_t(double*, double*, double*, double*, double*, double*, double*, double*,
                         double*, double*, double*, double*, double*);
  struct Case {
    const char* name;
    std::string title;
    uint16_t word1278;  // fetched by every poll
    uint8_t byte050E;   // bit of value 2 forces kind 1
    int32_t kind;
  };
  const Case cases[] = {
      {"W, word set", "Wideview", 1, 0, 1},
      {"other letter, word set", "Veltrane stand-in", 1, 0, 2},
      {"other letter, word 0", "Veltrane stand-in", 0, 0, 1},
      {"empty title", "", 1, 0, 0},
      {"initial byte 128 or above", "\xC9quipe", 1, 0, 0},
      {"bit 2 of 0x050E forces 1", "Veltrane stand-in", 1, 2, 1},
      {"bit 2 forces 1 whatever the title", "\xC9quipe", 0, 0xFF, 1},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    StandinFixture sim(StandinFixture::Options{"UIPCMAIN", t.title});
    sim.SeedValue<uint16_t>(0x1278, t.word1278);
    sim.SeedValue<uint8_t>(0x050E, t.byte050E);
    Zq zq;
    auto poll = zq.lib.fn<PollFn>("fsReadData");
    int32_t unused = 0;
    EXPECT_EQ(zq.which(&unused), 0);  // nothing connected or polled yet
    ASSERT_EQ(zq.init(&kConnect), 0);
    double o[13];
    ASSERT_EQ(poll(o, o + 1, o + 2, o + 3, o + 4, o + 5, o + 6, o + 7, o + 8, o + 9, o + 10, o + 11, o + 12), 0);
    EXPECT_EQ(zq.which(&unused), t.kind);
  }
}

TEST(SimKind, SetFsAnswersZeroLinkedOrNot) {
  Zq zq;
  const double kinds[] = {2.9, -1.0, 1e300, 0.0};
  for (double k : kinds) EXPECT_EQ(zq.setFS(&k), 0) << k;
}

}  // namespace
