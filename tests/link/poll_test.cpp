// fsReadData and fsReadDataMin through the loaded library against the
// stand-in: the request they build, the thirteen outputs with their
// conversions and limits, and the status codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "tests/link/zq_test_support.h"

namespace {

using zq_test::Records;
using zq_test::Zq;

class PollTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(zq.Connect(), 0); }
  void Zero(uint32_t offset, uint32_t size) { sim.Seed(offset, std::vector<uint8_t>(size, 0)); }
  vt_test::StandinFixture sim;
  Zq zq;
};

// With client mask 0 and nothing demanded, a poll reads exactly the fixed
// groups, in table order.
const std::vector<std::string> kPlainPoll = {
    "R 5400/48",
    "R 0020/4", "R 31E4/4", "R 023B/2", "R 0238/2", "R 023A/1", "R 0246/2", "R 0240/2",
    "R 0274/2", "R 029C/2", "R 02A0/2", "R 0AEC/2", "R 0609/1", "R 337E/2", "R 3364/2",
    "R 02B4/12", "R 02C8/2", "R 31A0/8", "R 0330/2",
    "R 0366/2", "R 036E/1",
    "R 04E0/80", "R 0560/36",
    "R 0844/56", "R 088C/2",
    "R 0BC8/2", "R 0BCA/2", "R 0BC0/2",
    "R 0BE0/2", "R 3101/7",
    "R 0BF0/4", "R 32FC/2",
    "R 0EC6/2", "R 0E8A/2",
    "R 11C6/2", "R 11D0/2", "R 1278/2", "R 132C/4", "R 2EE0/4", "R 2F80/1", "R 3308/2",
    "R 3324/4",
    "R 5550/8",
    "R 3380/4", "R 5520/20",
    "R 0C1A/2",
};

// The whole list is compared, so a missing, extra, reordered or resized record fails the test. A
// record added to or removed from the fixed groups has to change kPlainPoll too.
TEST_F(PollTest, PlainPollReadsTheFixedGroupsInOrder) {
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_EQ(Records(sim), kPlainPoll);
}

// The request is built from what the library already holds, so a fetched value can only change the
// request of the following poll. Here the 3 at 0609 arrives with the first poll and adds the 0908
// record to the second.
TEST_F(PollTest, ConditionOnACachedValueLooksAtThePreviousPoll) {
  sim.SeedValue<uint8_t>(0x0609, 3);
  ASSERT_EQ(zq.Poll(), 0);  // fetches 3, but decided before it had it
  auto first = Records(sim);
  ASSERT_EQ(zq.Poll(), 0);
  auto second = Records(sim);
  EXPECT_EQ(std::count(first.begin(), first.end(), "R 0908/4"), 0);
  // Exactly one record more: the cached 3 must not switch on anything else.
  ASSERT_EQ(second.size(), first.size() + 1);
  // It stands after the throttle group and before the control words.
  auto at = std::find(second.begin(), second.end(), "R 0908/4");
  // Fatal, because the neighbours of the found record are dereferenced next.
  ASSERT_NE(at, second.end());
  EXPECT_EQ(*(at - 1), "R 088C/2");
  EXPECT_EQ(*(at + 1), "R 0BC8/2");
}

// 16383 is 3FFF, which stands in the record low byte first as FF3F. The read that follows carries
// its data after the size, so only its first nine characters are compared.
TEST_F(PollTest, QueuedWritesGoAheadOfThePollsOwnRecords) {
  const int32_t offset = 0x0BE8;
  const int16_t gear = 16383;
  ASSERT_EQ(zq.fsWriteI(&offset, &gear), 0);
  ASSERT_EQ(zq.Poll(), 0);
  auto records = Records(sim, true);
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records[0], "W 0BE8/2=FF3F");
  EXPECT_EQ(records[1].substr(0, 9), "R 5400/48");
  EXPECT_EQ(sim.ReadValue<int16_t>(0x0BE8), 16383);
}

// Every output's conversion and limits. Each case starts from zeros.
TEST_F(PollTest, OutputsFollowTheirConversionsAndLimits) {
  // The low size bytes of value are copied to the offset, which relies on a little-endian host. A
  // signed or Double value is therefore given as its bit pattern.
  struct Seed {
    uint32_t offset;
    uint64_t value;
    uint32_t size;
  };
  struct Case {
    const char* name;
    std::vector<Seed> seeds;
    int output;  // 1..13
    double expect;
  };
  // Raw speed words are metres per second x 256. 12800 is 50 m/s, about 100 kt, and 1280256 is
  // 5001 m/s, about 10002 kt, just past the limit that turns indicated airspeed into 0.
  const double kSpeed = 0.00390625 * 3.5999999046325684 * 0.5555555702727522;
  // The expected values pin signs and limits. Angle words are fractions of a full turn, so
  // 0x40000000 is 90 degrees, but pitch and bank come out with the sign reversed. Vertical speed
  // is feet per second x 60: 300 would be 18000 and is held at 15000. Altitude of 30480 m is about
  // 100005 ft, so the word at 3324 is used instead. Throttle is read unsigned: F000 is 61440, and
  // 61440 / 16383 x 100 is about 375.
  const Case cases[] = {
      {"latitude high -1, low half", {{0x0560, 0xFFFFFFFF80000000ull, 8}}, 1, -4.499212637788387e-06},
      {"latitude high 0, low half", {{0x0560, 0x0000000080000000ull, 8}}, 1, 4.499212637788387e-06},
      {"longitude high -1, low half", {{0x0568, 0xFFFFFFFF80000000ull, 8}}, 2, -0.5 * 8.381903171539307e-08},
      {"altitude below 100000 ft", {{0x0574, 304, 4}}, 3, 304 * 3.2809998989105225},
      {"altitude with the pressure difference",
       {{0x0574, 304, 4}, {0x0EC6, 16228, 2}, {0x0330, 16212, 2}},
       3, 304 * 3.2809998989105225 + 16 * -1.8450000286102295},
      {"no pressure correction while sea-level pressure is 0",
       {{0x0574, 304, 4}, {0x0330, 16212, 2}}, 3, 304 * 3.2809998989105225},
      {"altitude reaching 100000 ft takes the whole feet", {{0x0574, 30480, 4}, {0x3324, 99999, 4}}, 3, 99999},
      {"negative altitude, read unsigned, takes the whole feet",
       {{0x0574, 0xFFFFFFFF, 4}, {0x0570, 0x80000000, 4}, {0x3324, uint32_t(-12), 4}}, 3, -12},
      {"heading east", {{0x0580, 0x40000000, 4}}, 4, 90},
      {"heading plus magnetic variation", {{0x0580, 0x40000000, 4}, {0x02A0, 910, 2}}, 4, 90 + -4.998901337385178},
      {"pitch 0", {}, 5, 0},
      {"pitch word 0x40000000", {{0x0578, 0x40000000, 4}}, 5, -90},
      {"pitch word 0xC0000000", {{0x0578, 0xC0000000, 4}}, 5, 90},
      {"bank word 0xC0000000", {{0x057C, 0xC0000000, 4}}, 6, 90},
      {"indicated airspeed 100 kt", {{0x02BC, 12800, 4}}, 7, 12800 * kSpeed},
      {"indicated airspeed above 10000 kt", {{0x02BC, 1280256, 4}}, 7, 0},
      {"true airspeed has no limit", {{0x02B8, 1280256, 4}}, 8, 1280256 * kSpeed},
      {"vertical speed 300 ft/s", {{0x31A0, 0x4072C00000000000ull, 8}}, 9, 15000},
      {"vertical speed -300 ft/s", {{0x31A0, 0xC072C00000000000ull, 8}}, 9, -15000},
      {"vertical speed 10.5 ft/s", {{0x31A0, 0x4025000000000000ull, 8}}, 9, 630},
      {"radio altitude 65535 m", {{0x31E4, 0xFFFF0000, 4}}, 10, 0},
      {"radio altitude 100 m", {{0x31E4, 0x00640000, 4}}, 10, 328.09998989105225},
      {"Mach word 20478", {{0x11C6, 20478, 2}}, 11, 20478 * 4.88328938372888e-05},
      {"throttle 16383", {{0x088C, 16383, 2}}, 12, 100.0},
      {"throttle in reverse", {{0x088C, 0xF000, 2}}, 12, 375.0228895806629},
      {"magnetic variation word 0", {}, 13, 0},
      {"magnetic variation word 910", {{0x02A0, 910, 2}}, 13, -4.998901337385178},
      {"magnetic variation word 64626", {{0x02A0, 64626, 2}}, 13, 4.990112274885178},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    for (auto [off, size] : std::vector<std::pair<uint32_t, uint32_t>>{
             {0x0560, 36}, {0x02A0, 2}, {0x02B4, 12}, {0x0330, 2}, {0x0EC6, 2}, {0x3324, 4},
             {0x31A0, 8}, {0x31E4, 4}, {0x11C6, 2}, {0x088C, 2}})
      Zero(off, size);
    for (const Seed& s : t.seeds) sim.server().Set(s.offset, &s.value, s.size);
    std::array<double, 13> out{};
    ASSERT_EQ(zq.Poll(out), 0);
    // Case::output counts from 1 and the array from 0. The comparison allows only a few units in
    // the last place, so the conversion factors must be given to full precision.
    EXPECT_DOUBLE_EQ(out[t.output - 1], t.expect);
  }
}

// Both polls share one cache. An output whose offset the lighter poll does not request is computed
// from what the last full poll left there.
TEST_F(PollTest, LighterPollHasItsFixedSetAndOwnLimits) {
  sim.SeedValue<uint16_t>(0x088C, 16383);
  ASSERT_EQ(zq.Poll(), 0);               // leaves the throttle word in the cache
  sim.SeedValue<uint16_t>(0x088C, 0);    // not fetched by the lighter poll
  sim.SeedValue<uint32_t>(0x02BC, 1280256);
  // As a signed 16-bit word, 64236 - 65536 = -1300, or about -5.08 m/s, which gives roughly -1000
  // ft/min. The full poll's output follows the Double at 31A0 instead.
  sim.SeedValue<uint16_t>(0x02C8, 64236);  // -1300: metres per second x 256
  sim.SeedValue<uint32_t>(0x31E4, 0xFFFF0000);
  std::array<double, 13> out{};
  double* o = out.data();
  ASSERT_EQ(zq.fsReadDataMin(o, o + 1, o + 2, o + 3, o + 4, o + 5, o + 6, o + 7, o + 8, o + 9,
                             o + 10, o + 11, o + 12),
            0);
  EXPECT_EQ(Records(sim), (std::vector<std::string>{
                              "R 0020/4", "R 31E4/4", "R 029C/2", "R 02A0/2", "R 02B4/12",
                              "R 02C8/2", "R 0330/2", "R 04E0/80", "R 0560/36", "R 337E/2",
                              "R 3364/2", "R 11C6/2", "R 11D0/2", "R 3324/4", "R 5400/48",
                              "R 5520/20"}));
  const double kSpeed = 0.00390625 * 3.5999999046325684 * 0.5555555702727522;
  EXPECT_DOUBLE_EQ(out[6], 1280256 * kSpeed);                     // no upper limit
  EXPECT_DOUBLE_EQ(out[8], -1300 * 0.00390625 * 196.85999393463135);
  EXPECT_DOUBLE_EQ(out[9], 65535 * 3.2809998989105225);           // no upper limit
  EXPECT_DOUBLE_EQ(out[11], 100.0);                               // cached by fsReadData
}

TEST_F(PollTest, StatusCodesAndTheLinkFlag) {
  std::array<double, 13> out;
  out.fill(-7.0);
  // A failed exchange: 1, outputs untouched, the link flag cleared (next: 44).
  sim.Fault("reply 0");
  EXPECT_EQ(zq.Poll(out), 1);
  EXPECT_EQ(out[0], -7.0);
  EXPECT_EQ(zq.Poll(out), 44);
  EXPECT_EQ(out[0], -7.0);
  // Taken after the 44 above, so the count compared below covers just the lighter poll.
  uint64_t exchanges = sim.ExchangeCount();
  double* o = out.data();
  EXPECT_EQ(zq.fsReadDataMin(o, o + 1, o + 2, o + 3, o + 4, o + 5, o + 6, o + 7, o + 8, o + 9,
                             o + 10, o + 11, o + 12),
            44);
  EXPECT_EQ(sim.ExchangeCount(), exchanges);  // nothing sent while unlinked
  // Reconnected: a poll that succeeds sets the flag and writes the outputs.
  ASSERT_EQ(zq.Connect(), 0);
  EXPECT_EQ(zq.Poll(out), 0);
  EXPECT_EQ(out[0], 0.0);
  // A failed immediate read leaves the flag set.
  const int32_t offset = 0x0BE8;
  int16_t value = 5;
  // Same fault as for the poll above, but the next poll returns 0 without a reconnection: a failed
  // poll clears the flag, a failed immediate read does not.
  sim.Fault("reply 0");
  EXPECT_EQ(zq.fsReadI(&offset, &value), 1);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(zq.Poll(out), 0);
}

// The same library object connects again after the loss, with no need to load it afresh.
TEST_F(PollTest, DroppedServerFailsThePollAndAReconnectionRecovers) {
  sim.Fault("drop");
  EXPECT_EQ(zq.Poll(), 1);
  EXPECT_EQ(zq.Poll(), 44);
  ASSERT_EQ(zq.Connect(), 0);
  EXPECT_EQ(zq.Poll(), 0);
}

TEST_F(PollTest, StalledServerTimesOut) {
  // SetUp has already connected, so this also needs a second connect on a live link to succeed.
  // The fault comes after it, so that the poll fails and not the connection.
  ASSERT_EQ(zq.ConnectEx(65536, 250), 0);
  sim.Fault("timeout");
  EXPECT_EQ(zq.Poll(), 1);
  EXPECT_EQ(zq.Poll(), 44);
}

}  // namespace
