// What every getter shares: no exchange of its own, one-shot demands served
// by the next poll only, sticky demands for good, the zero cache before the
// first fetch, demands raised while unlinked (but not by getters that test
// the link), and the client mask taking effect from the next poll.
#include <algorithm>

#include "tests/link/getters_harness.h"

namespace {

using namespace getters_test;
using zq_test::Records;

const double kLever = 0.0061038881767686015;

class GetterMechanism : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(zq.Connect(), 0); }
  bool Polled(const std::string& record) {
    auto r = Records(sim);
    return std::find(r.begin(), r.end(), record) != r.end();
  }
  vt_test::StandinFixture sim;
  zq_test::Zq zq;
};

TEST_F(GetterMechanism, BeforeTheFirstFetchTheCacheIsZero) {
  sim.SeedValue<uint16_t>(0x0924, 16383);
  sim.SeedValue<uint16_t>(0x05DC, 1);
  sim.SeedValue<uint32_t>(0x0574, 304);
  double a = -1, b = -1, c = -1;
  auto throttles = Bind(zq.lib, "fsThrottles");
  Args t;
  EXPECT_EQ(throttles.call(t), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t.Get<double>(i), 0.0);
  const double mask = 513;
  auto progSet = zq.lib.fn<decltype(fsProgSet)>("fsProgSet");
  EXPECT_EQ(progSet(&mask, &a, &b), 0);
  EXPECT_EQ(a, 0.0);
  auto copilot = zq.lib.fn<decltype(fsCopilotAlt)>("fsCopilotAlt");
  EXPECT_EQ(copilot(&a, &b, &c), 0);
  EXPECT_EQ(a, 0.0);  // no correction while the pressure word is 0
}

TEST_F(GetterMechanism, GettersNeverExchange) {
  const uint64_t before = sim.ExchangeCount();
  for (const auto& [name, make] : Registry()) {
    Getter g = make(zq.lib, name.c_str());
    ASSERT_TRUE(g) << name;
    Args a;
    a.Set<int32_t>(3, 0);  // fsWXCheck's layer number
    g.call(a);
  }
  EXPECT_EQ(sim.ExchangeCount(), before);
  // Nor did they queue anything: the next poll carries reads only.
  ASSERT_EQ(zq.Poll(), 0);
  for (const std::string& r : Records(sim)) EXPECT_EQ(r[0], 'R') << r;
}

TEST_F(GetterMechanism, OneShotDemandIsServedByTheNextPollOnly) {
  auto throttles = zq.lib.fn<decltype(fsThrottles)>("fsThrottles");
  double a, b, c;
  sim.SeedValue<uint16_t>(0x0924, 100);
  throttles(&a, &b, &c);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_TRUE(Polled("R 0924/2"));
  sim.SeedValue<uint16_t>(0x0924, 200);
  ASSERT_EQ(zq.Poll(), 0);  // no call since: not fetched
  EXPECT_FALSE(Polled("R 0924/2"));
  throttles(&a, &b, &c);
  EXPECT_DOUBLE_EQ(a, 100 * kLever);  // one poll old
  ASSERT_EQ(zq.Poll(), 0);
  throttles(&a, &b, &c);
  EXPECT_DOUBLE_EQ(a, 200 * kLever);
}

TEST_F(GetterMechanism, StickyDemandStaysFresh) {
  auto engines = zq.lib.fn<decltype(fsEngines)>("fsEngines");
  std::array<double, 13> o{};
  auto call = [&] {
    return engines(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10],
                   &o[11], &o[12]);
  };
  sim.SeedValue<uint16_t>(0x0898, 8192);
  call();
  ASSERT_EQ(zq.Poll(), 0);
  sim.SeedValue<uint16_t>(0x0898, 16384);
  ASSERT_EQ(zq.Poll(), 0);  // no call since: fetched all the same
  EXPECT_TRUE(Polled("R 0898/2"));
  call();
  EXPECT_DOUBLE_EQ(o[0], 16384 * 0.006103888154029846);
  // A reconnection keeps the demand.
  ASSERT_EQ(zq.Connect(), 0);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_TRUE(Polled("R 0898/2"));
}

TEST_F(GetterMechanism, UnlinkedGettersRaiseTheirDemandsUnlessTheyTestTheLink) {
  const double zero = 0.0;
  zq.fsInitialize(&zero);
  double a = -1, b = -1, c = -1;
  auto throttles = zq.lib.fn<decltype(fsThrottles)>("fsThrottles");
  auto gears = zq.lib.fn<decltype(fsAllGears)>("fsAllGears");
  EXPECT_EQ(throttles(&a, &b, &c), 0);
  EXPECT_EQ(a, 0.0);
  a = -1;
  EXPECT_EQ(gears(&a, &b, &c), 2);
  EXPECT_EQ(a, -1);
  ASSERT_EQ(zq.Connect(), 0);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_TRUE(Polled("R 0924/2"));
  EXPECT_FALSE(Polled("R 0BEC/12"));
}

TEST_F(GetterMechanism, ClientMaskTakesEffectFromTheNextPoll) {
  auto progSet = zq.lib.fn<decltype(fsProgSet)>("fsProgSet");
  double slew, speed;
  const double withBit64 = 513 | 64, plain = 513;
  ASSERT_EQ(progSet(&withBit64, &slew, &speed), 0);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_TRUE(Polled("R 08C8/2"));
  EXPECT_TRUE(Polled("R 55B0/12"));  // its own one-shot group
  ASSERT_EQ(progSet(&plain, &slew, &speed), 0);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_FALSE(Polled("R 08C8/2"));
  // Low 16 bits of the integer part: 65536 + 513.5 is 513.
  const double wide = 66049.5;
  ASSERT_EQ(progSet(&wide, &slew, &speed), 0);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_TRUE(Polled("R 08B8/38"));
  EXPECT_FALSE(Polled("R 08C8/2"));
}

TEST_F(GetterMechanism, GpsDemandFollowsTheArgumentAndCanBeWithdrawn) {
  auto gps = zq.lib.fn<decltype(fsGPSData)>("fsGPSData");
  double o[7];
  const double ask = 1.0, withdraw = 0.0;
  gps(&o[0], &o[1], &o[2], &ask, &o[4], &o[5], &o[6]);
  gps(&o[0], &o[1], &o[2], &withdraw, &o[4], &o[5], &o[6]);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_FALSE(Polled("R 6004/4"));
  gps(&o[0], &o[1], &o[2], &ask, &o[4], &o[5], &o[6]);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_TRUE(Polled("R 6004/4"));
  EXPECT_EQ(ask, 1.0);  // the argument is only read
}

TEST_F(GetterMechanism, AdfCompositionLeavesTheCacheAsFetched) {
  sim.SeedValue<uint16_t>(0x02D4, 0x0123);
  sim.SeedValue<uint16_t>(0x02D6, 0x0105);
  auto adf2 = zq.lib.fn<decltype(fsAdf2)>("fsAdf2");
  double f, bearing;
  adf2(&f, &bearing);
  ASSERT_EQ(zq.Poll(), 0);
  for (int call = 0; call < 3; ++call) {
    ASSERT_EQ(adf2(&f, &bearing), 0);
    EXPECT_EQ(f, 70197.0) << "call " << call;
  }
}

TEST_F(GetterMechanism, IdentifierBytesComeBackBitForBit) {
  sim.Seed(0x3000, {'A', 'B', 'C', 0, 0, 0, 0, 0});
  sim.Seed(0x301F, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF7, 0x7F});  // a signalling NaN
  auto ids = zq.lib.fn<decltype(fsNavIDs)>("fsNavIDs");
  double id[3];
  ids(&id[0], &id[1], &id[2]);
  ASSERT_EQ(zq.Poll(), 0);
  ids(&id[0], &id[1], &id[2]);
  const uint8_t abc[8] = {'A', 'B', 'C', 0, 0, 0, 0, 0};
  const uint8_t nan[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF7, 0x7F};
  EXPECT_EQ(std::memcmp(&id[0], abc, 8), 0);
  EXPECT_EQ(std::memcmp(&id[1], nan, 8), 0);
}

}  // namespace
