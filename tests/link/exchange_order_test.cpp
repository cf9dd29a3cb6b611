// One request block shared by every export: what each appends travels with
// the next exchange, whoever runs it, in append order; a failed exchange
// sends its records again, a damaged answer drops them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/link/zq_test_support.h"

namespace {

using zq_test::Records;
using zq_test::Zq;

class ExchangeOrderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(zq.ConnectEx(65536, 250), 0); }  // 250 ms: the time-out waited for is real
  vt_test::StandinFixture sim;
  Zq zq;
  const int32_t gear = 0x0BE8, brake = 0x0BC4, entry = 0;
  const int16_t down = 16383;
  const int32_t set = 1;
};

TEST_F(ExchangeOrderTest, RecordsOfSeveralExportsGoOutInAppendOrder) {
  int32_t id, hdg, spd, vs;
  double lat, lon, alt;
  ASSERT_EQ(zq.fsWriteI(&gear, &down), 0);
  ASSERT_EQ(zq.getTCAS(&entry, &id, &lat, &lon, &alt, &hdg, &spd, &vs), 0);
  ASSERT_EQ(zq.fsWriteL(&brake, &set), 0);
  ASSERT_EQ(zq.Poll(), 0);
  auto rec = Records(sim);
  ASSERT_GE(rec.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(rec.begin(), rec.begin() + 4),
            (std::vector<std::string>{"W 0BE8/2", "R F080/40", "W 0BC4/4", "R 5400/48"}));
}

TEST_F(ExchangeOrderTest, AfterAFailedExchangeTheOldRecordsGoAgainAheadOfTheNew) {
  int16_t value = 0;
  int32_t wide = 0;
  ASSERT_EQ(zq.fsWriteI(&gear, &down), 0);
  sim.Fault("timeout");
  EXPECT_EQ(zq.fsReadI(&gear, &value), 1);
  EXPECT_EQ(zq.fsReadL(&brake, &wide), 0);
  EXPECT_EQ(Records(sim), (std::vector<std::string>{"W 0BE8/2", "R 0BE8/2", "R 0BC4/4"}));
  EXPECT_EQ(value, 0);  // the caller of the failed read got nothing
}

TEST_F(ExchangeOrderTest, AnUnknownIdInTheAnswerEmptiesTheBlock) {
  int32_t unused = 0;
  ASSERT_EQ(zq.fsWriteI(&gear, &down), 0);
  sim.Fault("corrupt");
  EXPECT_EQ(zq.fsRequest(&unused), 1);
  EXPECT_EQ(zq.fsRequest(&unused), 0);
  EXPECT_EQ(Records(sim), std::vector<std::string>{"R 02C8/2"});
}

TEST_F(ExchangeOrderTest, LateReplyOfATimedOutExchangeIsNotTakenForTheNext) {
  int16_t value = 0;
  sim.SeedValue<int16_t>(0x0BE8, 123);
  sim.Fault("late");
  EXPECT_EQ(zq.fsReadI(&gear, &value), 1);
  sim.Fault("reply 0");
  EXPECT_EQ(zq.fsReadI(&gear, &value), 1);  // its own reply (0), not the late 1
  EXPECT_EQ(value, 0);
  EXPECT_EQ(zq.fsReadI(&gear, &value), 0);
  EXPECT_EQ(value, 123);
}

}  // namespace
