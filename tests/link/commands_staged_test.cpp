// Staged commands and axis writers through the loaded library: each stages
// its values, and the next poll sends them (offset, size, bytes, order), once,
// in the poll's own fixed order; a failed poll loses none of them; with
// client bit 32 only the override block goes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/link/commands_test_support.h"

namespace {

using zq_test::Le;
using zq_test::Writes;
using zq_test::ZqCommands;

class StagedCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(zq.Connect(), 0); }
  vt_test::StandinFixture sim;
  ZqCommands zq;
};

struct Staged {
  const char* name;
  std::function<int32_t(ZqCommands&)> call;
  int32_t result;
  std::vector<std::string> writes;  // what the next poll sends
};

// Values worked by hand from the commands' conversions (truncation towards
// zero; 16-bit and 8-bit records take the low bits).
const double kCtl[10] = {1.5, 3.7, 2.0, 0.5, -1.0, 10.25, 0.75, 0.25, -3.9, 70000.0};
// 8 bytes of argument 1, then 2*256+3.7 -> 515, 0.5*256 -> 128, -256, 2624,
// argument 8 -> 64 before argument 7 -> 192, -3, 70000 -> 0x1170.
const std::string kCtlBytes = Le(1.5, uint16_t(515), uint16_t(128), uint16_t(-256), uint16_t(2624),
                                 uint16_t(64), uint16_t(192), uint16_t(-3), uint16_t(0x1170));

const std::vector<Staged> kStaged = {
    {"setAPHdg 90 truncates 16379.995", [](ZqCommands& z) { double h = 90; return z.setAPHdg(&h); }, 0,
     {"W 07CC/4=" + Le(uint32_t(16379))}},
    {"setAPHdg 360", [](ZqCommands& z) { double h = 360; return z.setAPHdg(&h); }, 0,
     {"W 07CC/4=" + Le(uint32_t(65519))}},
    {"setAPAlt 10000 ft: 0 first, then metres x 65536",
     [](ZqCommands& z) { int32_t ft = 10000; return z.setAPAlt(&ft); }, 0,
     {"W 07D8/4=00000000", "W 07D4/4=" + Le(uint32_t(199754086))}},
    {"setAPAlt takes the feet unsigned", [](ZqCommands& z) { int32_t ft = -1; return z.setAPAlt(&ft); }, 0,
     {"W 07D8/4=00000000", "W 07D4/4=" + Le(uint32_t(1755298001))}},  // low bits of 85793727035601
    {"setAPVS: 1 to 0x07EC, then the word", [](ZqCommands& z) { int16_t vs = -500; return z.setAPVS(&vs); }, 0,
     {"W 07EC/4=01000000", "W 07F2/2=" + Le(int16_t(-500))}},
    {"setAPIAS integer part", [](ZqCommands& z) { double kt = 250.9; return z.setAPIAS(&kt); }, 0,
     {"W 07E2/4=" + Le(uint32_t(250))}},
    {"setAPIAS above 65535 kt reaches 0x07E4", [](ZqCommands& z) { double kt = 70000; return z.setAPIAS(&kt); },
     0, {"W 07E2/4=70110100"}},
    {"setAPMach 0.8 x 65535", [](ZqCommands& z) { double m = 0.8; return z.setAPMach(&m); }, 0,
     {"W 07E8/4=" + Le(uint32_t(52428))}},
    {"setAPFlags", [](ZqCommands& z) { uint8_t f = 0xA5; return z.setAPFlags(&f); }, 0, {"W 310A/1=A5"}},
    {"myAPHdgControls crosses arguments 7 and 8",
     [](ZqCommands& z) {
       const double* a = kCtl;
       return z.myAPHdgControls(a, a + 1, a + 2, a + 3, a + 4, a + 5, a + 6, a + 7, a + 8, a + 9);
     },
     0, {"W 0718/24=" + kCtlBytes}},
    {"myAPAltControls, the same layout at 0x0700",
     [](ZqCommands& z) {
       const double* a = kCtl;
       return z.myAPAltControls(a, a + 1, a + 2, a + 3, a + 4, a + 5, a + 6, a + 7, a + 8, a + 9);
     },
     0, {"W 0700/24=" + kCtlBytes}},
    {"fsAPModesSet low 16 bits of the integer parts",
     [](ZqCommands& z) { double a = 1.9, b = -1.5, c = 70000; return z.fsAPModesSet(&a, &b, &c); }, 0,
     {"W 0500/2=0100", "W 0502/2=FFFF", "W 0504/2=7011"}},
    {"fsN1LimitsSet unchanged", [](ZqCommands& z) { int16_t a = -2, b = 300; return z.fsN1LimitsSet(&a, &b); }, 0,
     {"W 04EC/2=FEFF", "W 04EE/2=" + Le(int16_t(300))}},
    {"fsThrottleSet 100 returns its word 16383",
     [](ZqCommands& z) { double p = 100; return z.fsThrottleSet(&p); }, 16383,
     {"W 0A54/2=FF3F", "W 09BC/2=FF3F", "W 0924/2=FF3F", "W 088C/2=FF3F"}},
    {"fsThrottleSet -10 returns 63898, the low 16 bits of -1638",
     [](ZqCommands& z) { double p = -10; return z.fsThrottleSet(&p); }, 63898,
     {"W 0A54/2=9AF9", "W 09BC/2=9AF9", "W 0924/2=9AF9", "W 088C/2=9AF9"}},
    {"zqSetFix three Doubles", [](ZqCommands& z) { double a = 51.5, b = -0.5, c = 3500; return z.zqSetFix(&a, &b, &c); },
     0, {"W 5460/24=" + Le(51.5, -0.5, 3500.0)}},
    {"setQVTRWaypoint four Doubles",
     [](ZqCommands& z) { double a = 1, b = -2, c = 3.25, d = 1e300; return z.setQVTRWaypoint(&a, &b, &c, &d); },
     0, {"W 5860/32=" + Le(1.0, -2.0, 3.25, 1e300)}},
    {"zqSimOverride record at 0x11000",
     [](ZqCommands& z) {
       double code = 258.7, a = 1, b = 2, c = 3, f1 = 0.1, f2 = -2.5, f3 = 1e40;
       return z.zqSimOverride(&code, &a, &b, &c, &f1, &f2, &f3);
     },
     0, {"W 11000/37=" + Le(1.0, 2.0, 3.0) + "CDCCCC3D" "000020C0" "0000807F" "02"}},  // 1e40: infinity
    {"setElevAxis", [](ZqCommands& z) { int16_t a = 100, b = -100; return z.setElevAxis(&a, &b); }, 0,
     {"W 0BC0/2=6400", "W 0BB2/2=9CFF"}},
    {"setElevAxisEx sends only its first argument",
     [](ZqCommands& z) { int16_t a = -1, b = 5; return z.setElevAxisEx(&a, &b); }, 0, {"W 0BB2/2=FFFF"}},
    {"setAileAxis", [](ZqCommands& z) { int16_t a = 1000, b = -1000; return z.setAileAxis(&a, &b); }, 0,
     {"W 0BB6/2=E803", "W 0BBA/2=18FC"}},
};

TEST_F(StagedCommandTest, EachCommandStagesItsRecordsForTheNextPollOnly) {
  for (const Staged& t : kStaged) {
    SCOPED_TRACE(t.name);
    const uint64_t before = sim.ExchangeCount();
    EXPECT_EQ(t.call(zq), t.result);
    EXPECT_EQ(sim.ExchangeCount(), before);  // a command never exchanges
    ASSERT_EQ(zq.Poll(), 0);
    EXPECT_EQ(Writes(sim), t.writes);
    ASSERT_EQ(zq.Poll(), 0);
    EXPECT_TRUE(Writes(sim).empty());  // sent once
  }
}

// Every staged command, called in reverse order (and setAPVS twice): one poll
// sends them all behind its reads, in its own order, the second setAPVS only.
std::vector<std::string> StageAll(ZqCommands& zq) {
  std::vector<std::string> expected;
  for (auto t = kStaged.rbegin(); t != kStaged.rend(); ++t) t->call(zq);
  int16_t first = 1, second = -500;
  zq.setAPVS(&first);
  zq.setAPVS(&second);
  // The poll's order: heading, controls, N1 limits, waypoint, fix, throttle,
  // flags, vertical speed, airspeed, Mach, altitude, axes, modes; the override
  // block goes with the staged and pipelined records at the front.
  for (const char* name :
       {"zqSimOverride record at 0x11000", "setAPHdg 90 truncates 16379.995",
        "myAPHdgControls crosses arguments 7 and 8", "myAPAltControls, the same layout at 0x0700",
        "fsN1LimitsSet unchanged", "setQVTRWaypoint four Doubles", "zqSetFix three Doubles",
        "fsThrottleSet 100 returns its word 16383", "setAPFlags", "setAPVS: 1 to 0x07EC, then the word",
        "setAPIAS integer part", "setAPMach 0.8 x 65535", "setAPAlt 10000 ft: 0 first, then metres x 65536",
        "setAileAxis", "setElevAxis", "setElevAxisEx sends only its first argument",
        "fsAPModesSet low 16 bits of the integer parts"})
    for (const Staged& t : kStaged)
      if (std::string(t.name) == name) expected.insert(expected.end(), t.writes.begin(), t.writes.end());
  return expected;
}

TEST_F(StagedCommandTest, OnePollSendsEveryStagedCommandInItsOwnOrder) {
  const std::vector<std::string> expected = StageAll(zq);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_EQ(Writes(sim), expected);
  auto records = zq_test::Records(sim);
  EXPECT_EQ(records.back().substr(0, 1), "W");  // the commands close the request
  EXPECT_EQ(sim.ReadValue<int16_t>(0x07F2), -500);
}

// A failed poll ends its connection. The connection made anew (to the
// same interface module after a stall or a restart, or to another
// simulator) gets none of the commands staged before: they were for the
// simulator of the connection before, which may not be this one.
TEST_F(StagedCommandTest, StagedCommandsDoNotOutliveTheirConnection) {
  for (const char* fault : {"reply 0", "drop"}) {
    SCOPED_TRACE(fault);
    ASSERT_EQ(zq.Connect(), 0);
    StageAll(zq);
    double a, b, c, d;
    ASSERT_EQ(zq.zqGetFix(&a, &b, &c), 0);             // demands 0x5460/24
    ASSERT_EQ(zq.getQVTRWaypoint(&a, &b, &c, &d), 0);  // demands 0x5860/32
    sim.Fault(fault);
    ASSERT_EQ(zq.Poll(), 1);
    for (uint32_t at : {0x5460u, 0x5860u, 0x07CCu, 0x11000u}) sim.Seed(at, std::vector<uint8_t>(32, 0));
    ASSERT_EQ(zq.Connect(), 0);
    ASSERT_EQ(zq.Poll(), 0);
    EXPECT_TRUE(Writes(sim).empty());
    EXPECT_EQ(sim.ReadValue<uint32_t>(0x07CC), 0u);
    EXPECT_EQ(sim.ReadValue<double>(0x5468), 0.0);
    // Staged on the new connection, they go with its next poll.
    const std::vector<std::string> expected = StageAll(zq);
    ASSERT_EQ(zq.Poll(), 0);
    EXPECT_EQ(Writes(sim), expected);
  }
}

TEST_F(StagedCommandTest, WithClientBit32OnlyTheOverrideGoesTheRestWaits) {
  double hdg = 90, code = 1, x = 0;
  ASSERT_EQ(zq.SetMask(32), 0);
  ASSERT_EQ(zq.setAPHdg(&hdg), 0);
  ASSERT_EQ(zq.zqSimOverride(&code, &x, &x, &x, &x, &x, &x), 0);
  ASSERT_EQ(zq.Poll(), 0);
  ASSERT_EQ(Writes(sim).size(), 1u);
  EXPECT_EQ(Writes(sim)[0].substr(0, 11), "W 11000/37=");
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_TRUE(Writes(sim).empty());
  ASSERT_EQ(zq.SetMask(0), 0);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_EQ(Writes(sim), std::vector<std::string>{"W 07CC/4=" + Le(uint32_t(16379))});
}

// A staged command whose records find no room in the block (the caller
// queued too much) stays pending and goes whole with the next poll.
TEST_F(StagedCommandTest, AStagedCommandWithoutRoomWaitsForTheNextPoll) {
  ASSERT_EQ(zq.Poll(), 0);
  const size_t plain = zq_test::Records(sim).size();
  const int32_t used = int32_t(sim.LastExchange().used);  // the plain poll's bytes, end marker included
  ASSERT_EQ(zq.ConnectEx(used + 40, 5000), 0);             // room for the poll and 40 bytes more
  const int32_t at = 0x5000, word = 7;
  ASSERT_EQ(zq.fsWriteL(&at, &word), 0);  // 16 bytes of the room
  double a = 51.5, b = -0.5, c = 3500;
  ASSERT_EQ(zq.zqSetFix(&a, &b, &c), 0);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_EQ(zq_test::Records(sim).size(), plain + 1);  // the write; the fix's 36 bytes did not fit
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_EQ(Writes(sim), std::vector<std::string>{"W 5460/24=" + Le(51.5, -0.5, 3500.0)});
}

}  // namespace
