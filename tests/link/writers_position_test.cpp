// Position, flight-state and engine writers through the loaded library: the
// records the next exchange carries, with the simulator's fixed-point words
// worked by hand; what the poll then reads back; and the values fsWriteData
// and fsWriteEngines show to getters before the next poll.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tests/link/commands_test_support.h"

namespace {

using zq_test::Le;
using zq_test::Writes;
using zq_test::ZqCommands;

class WriterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(zq.Connect(), 0); }
  int32_t Send() {
    int32_t unused = 0;
    return zq.fsRequest(&unused);
  }
  vt_test::StandinFixture sim;
  ZqCommands zq;
};

// Words worked by hand:
//   latitude 51.5: 5723223.611111112 units -> high 5723223, low 2624702240
//   longitude -0.5: -5965232.355555556 units -> high -5965233, low 2767867812
//   altitude 1000 ft: 304.785135876431 m -> high 304, low 3372132912
//   heading 90 -> 1073741824; pitch 10 -> -119304647; bank -5 -> 59652323
const std::string kLatLon = Le(uint32_t(2624702240u), int32_t(5723223), uint32_t(2767867812u), int32_t(-5965233));
const std::string kAlt1000 = Le(uint32_t(3372132912u), int32_t(304));
const std::string kLevelEast = Le(int32_t(0), int32_t(0), int32_t(1073741824));

struct Written {
  const char* name;
  std::function<int32_t(ZqCommands&)> call;
  std::vector<std::string> writes;
};

int32_t WriteData(ZqCommands& z, double ias, double tas) {
  const double lat = 51.5, lon = -0.5, alt = 1000, hdg = 90, pitch = 10, bank = -5, gs = 300,
               vs = -1000, ra = 1000, mach = 0.8;
  return z.fsWriteData(&lat, &lon, &alt, &hdg, &pitch, &bank, &ias, &tas, &gs, &vs, &ra, &mach, 0, 0);
}

int32_t WritePos(ZqCommands& z, double speed, double selector) {
  const double lat = 51.5, lon = -0.5, alt = 1000, hdg = 90;
  return z.fsWritePos(&lat, &lon, &alt, &hdg, &speed, &selector);
}

const std::vector<Written> kWritten = {
    {"fsWriteLatLon", [](ZqCommands& z) { double a = 51.5, b = -0.5; return z.fsWriteLatLon(&a, &b); },
     {"W 0560/16=" + kLatLon}},
    {"fsWriteLatLon twice: both records, the second last",
     [](ZqCommands& z) {
       double a = 51.5, b = -0.5, zero = 0;
       return z.fsWriteLatLon(&zero, &zero) + z.fsWriteLatLon(&a, &b);
     },
     {"W 0560/16=" + Le(0, 0, 0, 0), "W 0560/16=" + kLatLon}},
    {"fsWritePos selector 99: knots shifted left by 7 to 0x02BC", [](ZqCommands& z) { return WritePos(z, 250, 99); },
     {"W 0560/36=" + kLatLon + kAlt1000 + kLevelEast, "W 02BC/4=" + Le(uint32_t(32000))}},
    {"fsWritePos other selector: both whole numbers at 0x0558", [](ZqCommands& z) { return WritePos(z, 250.7, 2); },
     {"W 0558/44=" + Le(uint32_t(250), uint32_t(2)) + kLatLon + kAlt1000 + kLevelEast}},
    {"fsWritePos selector near 99 is not 99", [](ZqCommands& z) { return WritePos(z, 250, 99.00000000000001); },
     {"W 0558/44=" + Le(uint32_t(250), uint32_t(99)) + kLatLon + kAlt1000 + kLevelEast}},
    {"fsWriteData", [](ZqCommands& z) { return WriteData(z, 250, 300); },
     {"W 0560/36=" + kLatLon + kAlt1000 + Le(int32_t(-119304647), int32_t(59652323), int32_t(1073741824)),
      // ground speed 300 kt, true airspeed 300 kt x 128, low bytes of 250 kt -> 31999
      "W 02B4/10=" + Le(uint32_t(10113703), uint32_t(38400), uint16_t(31999)),
      "W 02C8/2=" + Le(int16_t(-1300)), "W 31A0/8=" + Le(-1000 * 0.016666666666666666),
      "W 11C6/2=" + Le(uint16_t(16384)), "W 31E4/4=" + Le(uint32_t(19974398))}},
    {"fsWriteData airspeeds 128 and 100 kt", [](ZqCommands& z) { return WriteData(z, 128, 100); },
     {"W 0560/36=" + kLatLon + kAlt1000 + Le(int32_t(-119304647), int32_t(59652323), int32_t(1073741824)),
      "W 02B4/10=" + Le(uint32_t(10113703), uint32_t(12800), uint16_t(16383)),
      "W 02C8/2=" + Le(int16_t(-1300)), "W 31A0/8=" + Le(-1000 * 0.016666666666666666),
      "W 11C6/2=" + Le(uint16_t(16384)), "W 31E4/4=" + Le(uint32_t(19974398))}},
    {"fsWriteEngines",
     [](ZqCommands& z) {
       const double n1a = 100, n2a = 50, n1b = 95.5, n2b = 88, x = 12345, flowA = 1234.5, egtA = 600,
                    flowB = -1, egtB = 455.5, tat = -12.5;
       return z.fsWriteEngines(&n1a, &n2a, &n1b, &n2b, &x, &x, &flowA, &egtA, &x, &x, &flowB, &egtB, &tat);
     },
     {"W 0896/2=" + Le(uint16_t(8191)), "W 0898/2=" + Le(uint16_t(16383)), "W 092E/2=" + Le(uint16_t(14417)),
      "W 0930/2=" + Le(uint16_t(15645)), "W 0918/8=" + Le(1234.5), "W 09B0/8=" + Le(-1.0),
      "W 08BE/2=" + Le(uint16_t(11435)), "W 0956/2=" + Le(uint16_t(8681)), "W 11D0/2=" + Le(int16_t(-3200))}},
    {"fsWriteEngines34",
     [](ZqCommands& z) {
       const double n1c = 100, n2c = 50, n1d = 95.5, n2d = 88, x = 12345, egtC = 600, egtD = 455.5;
       return z.fsWriteEngines34(&n1c, &n2c, &n1d, &n2d, &x, &x, &x, &egtC, &x, &x, &x, &egtD, &x);
     },
     {"W 09C6/2=" + Le(uint16_t(8191)), "W 09C8/2=" + Le(uint16_t(16383)), "W 0A5E/2=" + Le(uint16_t(14417)),
      "W 0A60/2=" + Le(uint16_t(15645)), "W 09EE/2=" + Le(uint16_t(11435)), "W 0A86/2=" + Le(uint16_t(8681))}},
};

TEST_F(WriterTest, EachWriterQueuesItsRecordsInOrder) {
  for (const Written& t : kWritten) {
    SCOPED_TRACE(t.name);
    const uint64_t before = sim.ExchangeCount();
    EXPECT_EQ(t.call(zq), 0);
    EXPECT_EQ(sim.ExchangeCount(), before);
    ASSERT_EQ(Send(), 0);
    EXPECT_EQ(Writes(sim), t.writes);
  }
}

// Written, then read back by the poll (queued writes go ahead of its reads).
TEST_F(WriterTest, ThePollReadsBackWhatTheWritersPut) {
  struct Case {
    const char* name;
    double lat, lon, altFeet;
    double expectLat, expectLon;
  };
  const Case cases[] = {
      {"north and west", 51.5, -122.25, 1000, 51.5, -122.25},
      // -33.9 deg: high -3767326, low 715827884, a fraction never negative.
      {"south and east", -33.9, 151.2, 1000, -33.9, 151.2},
      {"longitude 180 wraps to the same meridian", 0, 180, 1000, 0, -180},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    const double hdg = 90, pitch = 10, bank = -5, ias = 250, tas = 300, gs = 300, vs = -1000, ra = 1000,
                 mach = 0.8;
    ASSERT_EQ(zq.fsWriteData(&t.lat, &t.lon, &t.altFeet, &hdg, &pitch, &bank, &ias, &tas, &gs, &vs, &ra, &mach,
                             0, 0),
              0);
    std::array<double, 13> out{};
    ASSERT_EQ(zq.Poll(out), 0);
    EXPECT_NEAR(out[0], t.expectLat, 1e-9);
    EXPECT_NEAR(out[1], t.expectLon, 1e-9);
    EXPECT_NEAR(out[2], 1000, 1e-6);
    EXPECT_NEAR(out[3], 90, 1e-9);
    EXPECT_NEAR(out[4], 10, 1e-7);
    EXPECT_NEAR(out[5], -5, 1e-7);
    EXPECT_NEAR(out[6], 31999 / 128.0, 1e-9);  // one below 250 x 128
    EXPECT_NEAR(out[7], 300, 1e-9);
    EXPECT_NEAR(out[8], -1000, 1e-9);
    EXPECT_NEAR(out[9], 304 * 3.2809998989105225, 1e-9);  // whole metres
    EXPECT_NEAR(out[10], 16384 / 20478.0, 1e-12);
  }
}

// fsWriteData and fsWriteEngines put what they send into the cache: getters
// show it before any exchange; the next poll that fetches those records
// brings the simulator's values back.
TEST_F(WriterTest, WrittenValuesShowInGettersUntilTheNextPollFetchesThem) {
  const double lat = 51.5, lon = -0.5, alt = 1000, hdg = 90, pitch = 0, bank = 0, ias = 250, tas = 300, gs = 300,
               vs = -1000, ra = 1000, mach = 0.8, x = 1, tat = -12.5;
  ASSERT_EQ(zq.fsWriteData(&lat, &lon, &alt, &hdg, &pitch, &bank, &ias, &tas, &gs, &vs, &ra, &mach, 0, 0), 0);
  ASSERT_EQ(zq.fsWriteEngines(&x, &x, &x, &x, &x, &x, &x, &x, &x, &x, &x, &x, &tat), 0);
  auto show = [&] {
    std::array<double, 4> extras{};
    std::array<double, 13> engines{};
    double slewPause = 0, knots = 0, mask = 0;
    EXPECT_EQ(zq.fsExtras(&extras[0], &extras[1], &extras[2], &extras[3]), 0);
    EXPECT_EQ(zq.fsProgSet(&mask, &slewPause, &knots), 0);
    double* e = engines.data();
    EXPECT_EQ(zq.fsEngines(e, e + 1, e + 2, e + 3, e + 4, e + 5, e + 6, e + 7, e + 8, e + 9, e + 10, e + 11, e + 12),
              0);
    return std::array<double, 3>{extras[0], knots, engines[12]};
  };
  auto shown = show();
  EXPECT_EQ(sim.ExchangeCount(), 0u);
  EXPECT_DOUBLE_EQ(shown[0], 304 * 3.2809998989105225);                              // altitude, whole metres
  EXPECT_DOUBLE_EQ(shown[1], 10113703 * 1.52587890625e-05 * 0.0005399934000840228 * 3600);  // ground speed
  EXPECT_DOUBLE_EQ(shown[2], -12.5);                                                  // air temperature
  // Dropped before any exchange: a connect request empties the block, and the
  // poll after it fetches the simulator's (zero) values.
  ASSERT_EQ(zq.Connect(), 0);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_TRUE(Writes(sim).empty());
  EXPECT_EQ(show(), (std::array<double, 3>{0, 0, 0}));
}

}  // namespace
