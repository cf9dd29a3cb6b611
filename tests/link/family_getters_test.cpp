// Getters of the product family's blocks and of simulator-specific values,
// against blocks seeded in the stand-in: the first call raises the demand,
// the poll fetches, the next call returns the values converted; the linked
// ones answer 2 while unlinked, the others the cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/link/commands_test_support.h"

namespace {

using zq_test::Outputs;
using zq_test::ZqCommands;

using Result = std::pair<int32_t, std::vector<double>>;

struct Seed {
  uint32_t offset;
  std::vector<uint8_t> bytes;
};
// The type of the argument sets how many bytes are seeded, which is why the rows spell it out:
// uint16_t(1) covers two offsets, whereas a bare 1 would be an int and overwrite the next two as
// well.
template <class T>
Seed At(uint32_t offset, T value) {
  std::vector<uint8_t> b(sizeof value);
  // Copies the value in the host's own byte order, so it agrees with the byte lists written by
  // hand only on a little-endian machine.
  std::memcpy(b.data(), &value, sizeof value);
  return {offset, b};
}

struct FamilyGetter {
  const char* name;
  // True for a getter that answers 2 and leaves its outputs alone while unlinked, false for one
  // that answers 0 with cached values.
  bool linkTest;
  // May be empty or cover only some of the outputs when an earlier row has seeded the rest.
  std::vector<Seed> seeds;
  std::function<Result(ZqCommands&)> call;
  // Outputs in argument order. A double holds any 32-bit integer exactly, so they are compared
  // without tolerance; the length also tells the unlinked test how many outputs to expect.
  std::vector<double> expect;
};

// Names the member on whichever ZqCommands is passed in, because the table is built before any
// test has one.
#define GETTER(fn) [](ZqCommands& z) { return Outputs(z.fn); }

const std::vector<FamilyGetter> kGetters = {
    {"zqGetFix", true, {At(0x5460, 51.5), At(0x5468, -0.5), At(0x5470, 3500.0)}, GETTER(zqGetFix),
     {51.5, -0.5, 3500}},
    {"zqFBW", true, {At(0x58FC, uint16_t(0xBEEF))}, GETTER(zqFBW), {48879}},
    {"zqMip", false,
     {At(0x5530, uint16_t(1)), At(0x56F7, uint16_t(0xFFFF)), At(0x6DCE, uint16_t(3)), At(0x5544, uint16_t(4))},
     GETTER(zqMip), {1, 65535, 3, 4}},
    {"zqMipFBW takes 0x5718 third", false, {At(0x5718, uint16_t(5))}, GETTER(zqMipFBW), {1, 65535, 5, 4}},
    {"zqTempQNH words unsigned", false, {At(0x5536, uint16_t(0xFFF6)), At(0x5538, uint16_t(16208))},
     GETTER(zqTempQNH), {65526, 16208}},
    {"zqSoundsData: a flag of the byte 0x556D", false,
     {At(0x5560, uint16_t(1)), At(0x5562, uint16_t(2)), At(0x5564, uint16_t(3)), At(0x5568, uint8_t(0xFE)),
      At(0x556D, uint8_t(7)), At(0x3122, uint8_t(9))},
     GETTER(zqSoundsData), {2, 1.0, 1, 3, 254, 9}},
    {"zqSystemsData", false, {At(0x5570, uint16_t(10)), At(0x5572, uint16_t(20)), At(0x5574, uint16_t(30))},
     GETTER(zqSystemsData), {10, 20, 30}},
    {"zqInstData", false, {At(0x5580, uint16_t(154)), At(0x5582, uint16_t(1)), At(0x5584, uint16_t(20101))},
     GETTER(zqInstData), {154, 1, 20101}},
    {"zqDimmer", false, {{0x55F0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}}, GETTER(zqDimmer), {1, 2, 3, 4, 5, 6}},
    {"zqDimmer2 repeats 0x55F5 sixth", false, {}, GETTER(zqDimmer2), {7, 8, 9, 10, 11, 6}},
    {"fsOverrides skips the words between", false,
     {{0x5800, {1, 0, 2, 0, 3, 0, 99, 99, 99, 99, 4, 0, 5, 0, 99, 99, 99, 99, 6, 0, 7, 0, 99, 99, 99, 99, 8, 0, 9, 0,
                99, 99, 99, 99, 10, 0, 11, 0}}},
     GETTER(fsOverrides), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {"zqSelex, one value three times", true, {At(0x547A, uint32_t(0x80000001))}, GETTER(zqSelex),
     {2147483649.0, 2147483649.0, 2147483649.0}},
    {"zqBrakes to 0x55BA", true,
     {At(0x55B0, uint8_t(1)), At(0x55B1, uint8_t(2)), At(0x55B2, uint16_t(300)), At(0x55B4, uint16_t(400)),
      At(0x55B6, uint16_t(500)), At(0x55B8, uint16_t(600)), At(0x55BA, uint16_t(700))},
     GETTER(zqBrakes), {1, 2, 300, 400, 500, 600, 700}},
    {"zqAutopilot from the record at 0x58A0", true, {At(0x58B0, 250.5), At(0x58B8, 35000.0)},
     GETTER(zqAutopilot), {250.5, 35000, 250.5, 35000}},
    {"zqFDValues", true, {}, GETTER(zqFDValues), {250.5, 35000, 35000}},
    {"zqFailures", true, {At(0x5749, uint8_t(0x81)), At(0x574A, uint32_t(0xFFFFFFFE)), At(0x574E, uint16_t(7))},
     GETTER(zqFailures), {4294967294.0, 7, 2, 4, 129}},
    {"zqFailFlags signed", true,
     {At(0x55D0, int32_t(-1)), At(0x55D4, int32_t(2)), At(0x55D8, int32_t(-3)), At(0x55DC, int32_t(4))},
     GETTER(zqFailFlags), {-1, 2, -3, 4}},
    {"getSimulator: outputs 5 and 6 always 0", true,
     {At(0x3306, uint16_t(0x0011)), At(0x3308, uint16_t(0x3481)), At(0x3322, uint16_t(7)),
      At(0x6FFE, uint16_t(8))},
     GETTER(getSimulator), {0x3481, 0x0011, 7, 8, 0, 0}},
    {"getQVTRWaypoint", true, {At(0x5860, 1.5), At(0x5868, 2.5), At(0x5870, 3.5), At(0x5878, 4.5)},
     GETTER(getQVTRWaypoint), {1.5, 2.5, 3.5, 4.5}},
    {"getQVTRSettings", true, {At(0x5880, 5.5), At(0x5888, 6.5), At(0x5890, 7.5), At(0x5898, 8.5)},
     GETTER(getQVTRSettings), {5.5, 6.5, 7.5, 8.5}},
    {"getQVTRFlags 32-bit", true,
     {At(0x58A0, uint32_t(1)), At(0x58A4, uint32_t(2)), At(0x58A8, uint32_t(0xFFFFFFFF)), At(0x58AC, uint32_t(4))},
     GETTER(getQVTRFlags), {1, 2, -1, 4}},
    {"fsxNew byte and singles", true, {At(0x0B51, uint8_t(200)), At(0x0B54, 0.1f), At(0x0B58, -2.5f)},
     GETTER(fsxNew), {200, double(0.1f), -2.5}},
    {"fsExtendXP", true, {At(0x5BC2, uint16_t(0)), At(0x5BCC, uint32_t(123456)), At(0x5BC8, uint32_t(7))},
     GETTER(fsExtendXP), {0, 123456, 7}},
    {"gaTest", true, {}, GETTER(gaTest), {16}},
};

class FamilyGetterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(zq.Connect(), 0); }
  vt_test::StandinFixture sim;
  ZqCommands zq;
};

TEST_F(FamilyGetterTest, EachGetterDeliversItsSeededBlockAfterThePollItAskedFor) {
  for (const FamilyGetter& t : kGetters) {
    SCOPED_TRACE(t.name);
    for (const Seed& s : t.seeds) sim.Seed(s.offset, s.bytes);
    // Only the result is checked here: the outputs may still be what an earlier row's polls left
    // in the cache.
    EXPECT_EQ(t.call(zq).first, 0);  // asks for the group
    ASSERT_EQ(zq.Poll(), 0);
    EXPECT_EQ(t.call(zq), Result(0, t.expect));
  }
}

// A plain TEST, because the fixture would connect in SetUp before the getters could be tried
// unlinked.
TEST(FamilyGettersUnlinked, LinkedOnesAnswerTwoTheOthersTheCache) {
  vt_test::StandinFixture sim;
  ZqCommands zq;
  for (const FamilyGetter& t : kGetters) {
    SCOPED_TRACE(t.name);
    Result r = t.call(zq);
    if (t.linkTest) {
      EXPECT_EQ(r.first, 2);
      // The outputs hold -7 before the call, so a getter that wrote even a 0 before answering 2
      // would fail.
      EXPECT_EQ(r.second, std::vector<double>(t.expect.size(), -7));  // as the caller had them
    } else {
      EXPECT_EQ(r, Result(0, std::vector<double>(t.expect.size(), 0)));  // the cache, zero at load
    }
  }
  // xpAutopilot and xpAI as well.
  EXPECT_EQ(Outputs(zq.xpAutopilot).first, 2);
  EXPECT_EQ(Outputs(zq.xpAI).first, 2);
  // The demands raised while unlinked are served by the first poll after connecting.
  ASSERT_EQ(zq.Connect(), 0);
  ASSERT_EQ(zq.Poll(), 0);
  auto records = zq_test::Records(sim);
  for (const char* r : {"R 5570/6", "R 5580/6", "R 55F0/11", "R 5800/41", "R 5536/4", "R 5530/2"})
    EXPECT_NE(std::find(records.begin(), records.end(), r), records.end()) << r;
  EXPECT_EQ(std::find(records.begin(), records.end(), "R 5460/24"), records.end());  // linked: not asked
}

// The other-aircraft block comes only once the extension block has been
// asked for and its word 0x5BC2 seen not 0 by an earlier poll.
TEST_F(FamilyGetterTest, OtherAircraftAppearOnlyAfterTheExtensionBlockIsSeen) {
  // Eight entries 16 bytes apart, of which the first three 32-bit values are seeded, the middle
  // one negative. For i = 2 and k = 1 the offset is 0x7010 + 32 + 4 = 0x7034 and the value -22.
  for (int i = 0; i < 8; ++i)
    for (int k = 0; k < 3; ++k) sim.SeedValue<int32_t>(0x7010 + 16 * i + 4 * k, (k == 1 ? -1 : 1) * (10 * i + k + 1));
  sim.SeedValue<uint16_t>(0x5BC2, 1);
  sim.SeedValue<uint32_t>(0x5BA0, 99);
  sim.SeedValue<uint16_t>(0x5BB8, 0xFFFF);
  std::vector<double> entries;
  for (int i = 0; i < 8; ++i)
    for (int k = 0; k < 3; ++k) entries.push_back((k == 1 ? -1 : 1) * (10 * i + k + 1));
  const std::vector<double> none(24, 0);
  auto fetched = [&] {
    auto r = zq_test::Records(sim);
    return std::find(r.begin(), r.end(), "R 7010/150") != r.end();
  };
  ASSERT_EQ(zq.Poll(), 0);  // not asked for: nothing
  EXPECT_EQ(Outputs(zq.xpAI), Result(0, none));
  EXPECT_EQ(Outputs(zq.xpAutopilot), Result(0, std::vector<double>{0, 0}));
  ASSERT_EQ(Outputs(zq.fsExtendXP).first, 0);
  ASSERT_EQ(zq.Poll(), 0);  // fetches the extension block, decided before seeing 0x5BC2
  EXPECT_FALSE(fetched());
  EXPECT_EQ(Outputs(zq.xpAI), Result(0, none));
  EXPECT_EQ(Outputs(zq.xpAutopilot), Result(0, std::vector<double>{99, 65535}));
  // The word 0x5BC2 is in the cache as 1 since the poll before, so this one adds the
  // other-aircraft block.
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_TRUE(fetched());
  EXPECT_EQ(Outputs(zq.xpAI), Result(0, entries));
}

// The fix staged by zqSetFix shows at once, goes with the next poll and
// comes back from the simulator with a later one.
TEST_F(FamilyGetterTest, TheFixSetIsTheFixGot) {
  // All three are exact in binary, so they can be compared for equality after the round trip.
  const double lat = 47.25, lon = 8.5, alt = 1417;
  ASSERT_EQ(zq.zqSetFix(&lat, &lon, &alt), 0);
  EXPECT_EQ(Outputs(zq.zqGetFix), Result(0, std::vector<double>{lat, lon, alt}));  // and asks for 0x5460
  ASSERT_EQ(zq.Poll(), 0);  // reads the old fix ahead of writing the new one
  EXPECT_EQ(sim.ReadValue<double>(0x5468), 8.5);
  // The read ran ahead of the write in the same exchange, so the simulator's old zeros have
  // replaced the staged fix in the cache until another poll reads it back.
  EXPECT_EQ(Outputs(zq.zqGetFix), Result(0, std::vector<double>{0, 0, 0}));
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_EQ(Outputs(zq.zqGetFix), Result(0, std::vector<double>{lat, lon, alt}));
}

}  // namespace
