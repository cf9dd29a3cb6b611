// Traffic slots through the loaded library: entries pipelined one exchange
// late, two slots that never mix, the label copy and the header words.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/link/zq_test_support.h"

namespace {

using zq_test::Records;
using zq_test::Zq;

// One traffic entry as the tests seed it. The fields add up to 40 bytes, 16 for id and floats, 6
// for the three words and 18 for the label, and a label of 18 characters leaves no room for a
// terminator.
struct Entry {
  uint32_t id;
  float lat, lon, alt;
  uint16_t heading, speed;
  int16_t vs;
  char label[18];
};

// Packs the fields one by one at fixed offsets, so compiler padding in Entry can't shift them.
// Entries lie 40 bytes apart: k = 2 lands at 0xF080 + 80 = 0xF0D0.
void SeedEntry(vt_test::StandinFixture& sim, int k, const Entry& e) {
  uint8_t b[40] = {};
  std::memcpy(b, &e.id, 4);
  std::memcpy(b + 4, &e.lat, 4);
  std::memcpy(b + 8, &e.lon, 4);
  std::memcpy(b + 12, &e.alt, 4);
  std::memcpy(b + 16, &e.heading, 2);
  std::memcpy(b + 18, &e.speed, 2);
  std::memcpy(b + 20, &e.vs, 2);
  std::memcpy(b + 22, e.label, 18);
  sim.Seed(0xF080 + 40 * k, std::vector<uint8_t>(b, b + 40));
}

// Every output starts at -1, so a zero written by the library can be told from an output it left
// alone.
struct Got {
  int32_t id = -1, heading = -1, speed = -1, vs = -1;
  double lat = -1, lon = -1, alt = -1;
};

class TrafficTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeedEntry(sim, 0, {101, 47.5f, 8.25f, 3500.f, 0xC000, 250, int16_t(0xFF38), "SWR123"});
    SeedEntry(sim, 1, {102, -33.75f, 151.0f, 12000.f, 0x4000, 480, 1500, "ABCDEFGHIJKLMN"});
    Entry unterminated{103, 0, 0, 0, 0, 0, 0, {}};
    // Copied by hand because the literal is 19 bytes with its terminator and can't initialise an
    // 18-byte array.
    std::memcpy(unterminated.label, "ABCDEFGHIJKLMNOPQR", 18);
    SeedEntry(sim, 2, unterminated);
    ASSERT_EQ(zq.Connect(), 0);
  }
  // Asks for entry k and returns what the slot already holds, so the values belong to an earlier
  // request and k only matters after the next exchange.
  int32_t Fetch(int k, Got* g, bool close = false) {
    const int32_t off = 40 * k;
    auto fn = close ? zq.getTCASclose : zq.getTCAS;
    return fn(&off, &g->id, &g->lat, &g->lon, &g->alt, &g->heading, &g->speed, &g->vs);
  }
  // Declared before zq, so it is constructed first and outlives the loaded library.
  vt_test::StandinFixture sim;
  Zq zq;
};

TEST_F(TrafficTest, EntryArrivesOneExchangeLateWithItsFieldsWidened) {
  Got g;
  ASSERT_EQ(Fetch(0, &g), 0);
  EXPECT_EQ(g.id, 0);  // nothing fetched yet
  EXPECT_EQ(g.lat, 0.0);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_EQ(Records(sim).front(), "R F080/40");
  ASSERT_EQ(Fetch(1, &g), 0);
  EXPECT_EQ(g.id, 101);
  EXPECT_EQ(g.lat, 47.5);
  EXPECT_EQ(g.lon, 8.25);
  EXPECT_EQ(g.alt, 3500.0);
  EXPECT_EQ(g.heading, 49152);  // unsigned
  EXPECT_EQ(g.speed, 250);
  EXPECT_EQ(g.vs, -200);        // signed
}

TEST_F(TrafficTest, LastEntryAskedBeforeAnExchangeWinsAndSlotsNeverMix) {
  Got g, c;
  ASSERT_EQ(Fetch(0, &g), 0);
  ASSERT_EQ(Fetch(1, &g), 0);
  ASSERT_EQ(Fetch(2, &c, /*close=*/true), 0);
  ASSERT_EQ(zq.Poll(), 0);
  auto rec = Records(sim);
  // Both requests for the first slot go out in the order asked; the later reply is the one that
  // stays.
  EXPECT_EQ(std::vector<std::string>(rec.begin(), rec.begin() + 3),
            (std::vector<std::string>{"R F080/40", "R F0A8/40", "R F0D0/52"}));
  ASSERT_EQ(Fetch(0, &g), 0);
  ASSERT_EQ(Fetch(0, &c, true), 0);
  EXPECT_EQ(g.id, 102);
  EXPECT_EQ(g.lat, -33.75);
  EXPECT_EQ(c.id, 103);
}

TEST_F(TrafficTest, LabelIsCopiedWithItsTerminatorAndNeverBeyondTheSlot) {
  struct Case {
    int entry;
    const char* expect;
    size_t written;  // bytes written, terminator included
  };
  const Case cases[] = {{0, "SWR123", 7}, {1, "ABCDEFGHIJKLMN", 15}, {2, "ABCDEFGHIJKLMNOPQR", 19}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.expect);
    Got g;
    ASSERT_EQ(Fetch(t.entry, &g), 0);
    ASSERT_EQ(zq.Poll(), 0);
    char buf[32];
    std::memset(buf, '#', sizeof buf);
    ASSERT_EQ(zq.getTCASLabel(buf), 0);
    EXPECT_STREQ(buf, t.expect);
    // The '#' fill exposes an overrun: 18 characters plus terminator use indexes 0 to 18, and
    // index 19 must be untouched.
    EXPECT_EQ(buf[t.written], '#');
  }
}

TEST_F(TrafficTest, HeaderWordsStayZeroWhileNoPollFetchesThem) {
  // Seeded non-zero, so the zeros below can't have come from the simulator.
  sim.SeedValue<uint16_t>(0xF004, 3);
  ASSERT_EQ(zq.Poll(), 0);  // client mask 0: the header record is not read
  int32_t count = -1, second = -1;
  ASSERT_EQ(zq.getTCASHeader(&count, &second), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(second, 0);
}

TEST_F(TrafficTest, UnlinkedAnswersTwoAndAppendsNothingButTheLabelStillCopies) {
  Got g;
  ASSERT_EQ(Fetch(0, &g), 0);
  ASSERT_EQ(zq.Poll(), 0);  // the slot now holds entry 0
  const double zero = 0.0;
  ASSERT_EQ(zq.fsInitialize(&zero), 0);
  Got untouched;
  int32_t count = -1, second = -1;
  EXPECT_EQ(Fetch(1, &untouched), 2);
  EXPECT_EQ(Fetch(1, &untouched, true), 2);
  EXPECT_EQ(zq.getTCASHeader(&count, &second), 2);
  EXPECT_EQ(untouched.id, -1);
  EXPECT_EQ(count, -1);
  char buf[20] = {};
  EXPECT_EQ(zq.getTCASLabel(buf), 0);
  EXPECT_STREQ(buf, "SWR123");
  ASSERT_EQ(zq.Connect(), 0);
  ASSERT_EQ(zq.Poll(), 0);
  // The poll's own read comes first, so the refused fetches left no F0A8 request queued ahead of
  // it.
  EXPECT_EQ(Records(sim).front(), "R 5400/48");
}

}  // namespace
