// The traffic reader: heading and label rules; against the stand-in through
// libzq.so, with the link's one-request lag: the header's change key, a
// slot count of 0, the identifier range, the slot each entry is attributed
// to, entry reuse and growth, the second channel, the sort after a walk and
// the rebuild on every fourth call.
#include "app/map/traffic_reader.h"

#include <GL/gl.h>

#include <string>
#include <vector>

#include "app/gfx/list_numbers.h"
#include "platform/clock.h"
#include "tests/map/traffic_test_support.h"

namespace {

using traffictest::Entry;
using traffictest::LinkedTrafficTest;
using traffictest::Slot;

TEST(TrafficRules, HeadingWordIsASigned16BitFractionOfACircle) {
  const struct {
    const char* name;
    int32_t word;
    float degrees;
  } rows[] = {
      {"west", 49152, -90},
      {"east", 16384, 90},
      {"south", 32768, -180},
      {"north", 0, 0},
      {"just left of north", 65535, 0},
      {"half degree to even, down", 4096, 22},  // 22.5
      {"half degree to even, up", 12288, 68},   // 67.5
      {"high bits ignored", 0x1C000, -90},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(TrafficHeading(r.word), r.degrees);
  }
}

TEST(TrafficRules, LabelIsUpperCasedUpToItsZeroAndPaddedTo18) {
  const struct {
    const char* name;
    std::string label;
    std::string callsign;
  } rows[] = {
      {"zero ends it", std::string("ab\0xyz", 6), "AB" + std::string(16, ' ')},
      {"18 without zero kept whole", "abcdefghijklmnopqr", "ABCDEFGHIJKLMNOPQR"},
      {"longer cut", "abcdefghijklmnopqrstu", "ABCDEFGHIJKLMNOPQR"},
      {"Windows-1252 letters", "\xE9t\xE9", "\xC9T\xC9" + std::string(15, ' ')},
      {"empty", "", std::string(18, ' ')},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(TrafficCallsign(r.label), r.callsign);
  }
}

class TrafficReader : public LinkedTrafficTest {
 protected:
  static float Now() { return plat::SecondsSinceMidnight(); }
  // Every read record of the stand-in's log for the traffic table, as
  // "F080/40" texts, in order.
  std::vector<std::string> TableReads() const {
    std::vector<std::string> out;
    for (const auto& x : sim_.Log())
      for (const auto& r : vt_test::StandinFixture::Records(x))
        if (r.rfind("R ", 0) == 0 && std::stoul(r.substr(2, 4), nullptr, 16) >= 0xF080)
          out.push_back(r.substr(2));
    return out;
  }
};

TEST_F(TrafficReader, FirstChangeWordIsOnlyRecordedLaterOnesGiveOneKeyEach) {
  static std::vector<std::pair<int16_t, int16_t>> keys;
  keys.clear();
  TrafficCallbacks().Form_KeyDown = [](int16_t key, int16_t shift) {
    keys.emplace_back(key, shift);
  };
  const uint16_t words[] = {5, 5, 6, 6, 6, 7, 5};
  for (uint16_t w : words) {
    Header(0, w);
    Cycle();
  }
  EXPECT_EQ(TcasChanges, 5);
  ASSERT_EQ(keys.size(), 3u);  // 5 -> 6, 6 -> 7, 7 -> 5
  for (const auto& k : keys) EXPECT_EQ(k, std::make_pair(int16_t{99}, int16_t{2}));
}

// Every header change reaches the key handler, whose stamp asks for a full
// map rebuild 2 s later; a stamp already pending is never pushed back, so a
// header changing faster than every 2 s cannot hold the rebuild off.
TEST_F(TrafficReader, HeaderKeyArmsARebuildButNeverPostponesOne) {
  const struct {
    const char* name;
    bool hooked;       // the key handler wired (it stamps), or the reader alone
    float pendingAgo;  // seconds since the pending stamp; < 0: none pending
  } rows[] = {
      {"no handler, none pending", false, -1},
      {"no handler, pending", false, 1.5f},
      {"handler, none pending", true, -1},
      {"handler, pending", true, 1.5f},
  };
  Header(0, 1);
  Cycle();  // the first word is only recorded
  uint16_t word = 1;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    TrafficCallbacks().Form_KeyDown = nullptr;
    if (r.hooked)
      TrafficCallbacks().Form_KeyDown = [](int16_t, int16_t) {
        LastInputTime = plat::SecondsSinceMidnight();
      };
    const float pending = r.pendingAgo < 0 ? 0 : Now() - r.pendingAgo;
    LastInputTime = pending;
    Header(0, ++word);
    Cycle();
    EXPECT_EQ(LastInputTime, r.pendingAgo < 0 ? Now() : pending);
  }
}

TEST_F(TrafficReader, SlotCountZeroLeavesTableListAndLinkAlone) {
  Traffic.push_back(Entry(7, 0.1, 0.1, 5000, 250, Now()));
  PutSlot(0, {42, 0.2f, 0.2f, 3000, 0, 200, 0, "NEW"});
  maptest::MarkerLists({kTrafficList});
  Header(0, 1);
  sim_.ClearLog();
  Cycles(8);
  ASSERT_EQ(Traffic.size(), 2u);
  EXPECT_EQ(Traffic[1].Id, 7);
  EXPECT_EQ(TcasSlot, 0);
  EXPECT_TRUE(TableReads().empty());
  EXPECT_EQ(maptest::Markers(Replay(kTrafficList)), std::vector<int>{int(kTrafficList)});
}

TEST_F(TrafficReader, IdentifiersFromMinus63999To63999AreAircraft) {
  const struct {
    const char* name;
    int32_t id;
    bool taken;
  } rows[] = {{"63999", 63999, true},
              {"-63999", -63999, true},
              {"64000", 64000, false},
              {"-64000", -64000, false},
              {"0", 0, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ResetTrafficState();
    Header(1, 1);
    PutSlot(0, {static_cast<uint32_t>(r.id), 0.2f, 0.3f, 4000, 0, 200, 0, "X"});
    Cycles(2);  // the second call brings slot 0
    EXPECT_EQ(Traffic.size(), r.taken ? 2u : 1u);
    if (r.taken) {
      EXPECT_EQ(Traffic[1].Id, r.id);
    }
  }
}

// Each call asks for the next slot and gets the one asked for before: the
// entries carry the slot their data came from, the slot one beyond the
// count (asked for last in a walk) included, and are refreshed in place.
TEST_F(TrafficReader, EntriesCarryTheSlotTheirDataCameFrom) {
  Header(3, 1);
  PutSlot(0, {11, 0.5f, 0.25f, 5000.5f, 16384, 250, -1200, "aa11"});
  PutSlot(1, {12, -0.5f, 0.5f, 5001.5f, 49152, 180, 800, "bb12"});
  PutSlot(2, {13, 0.75f, -0.5f, 12000, 32768, 300, 0, "cc13"});
  PutSlot(3, {14, 0.25f, 0.75f, 9000, 0, 150, 0, "dd14"});
  Cycles(5);  // slots 0..3 asked for, then 0 again: slot 3's data arrives
  const int32_t wantSlot[] = {0, 1, 2, 3};
  for (int32_t id = 11; id <= 14; ++id) {
    SCOPED_TRACE(id);
    const TrafficRecord* e = Find(id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Slot, wantSlot[id - 11]);
    EXPECT_EQ(e->LastSeen, Now());
    EXPECT_EQ(e->PrevLat, 0);
  }
  const TrafficRecord& a = *Find(11);
  EXPECT_EQ(a.Lat, 0.5);
  EXPECT_EQ(a.Lon, 0.25);
  EXPECT_EQ(a.Alt, 5000);  // 5000.5 to even
  EXPECT_EQ(a.Heading, 90);
  EXPECT_EQ(a.GroundSpeed, 250);
  EXPECT_EQ(a.VerticalSpeed, -1200);
  EXPECT_EQ(a.Callsign, "AA11" + std::string(14, ' '));
  EXPECT_EQ(Find(12)->Alt, 5002);  // 5001.5 to even
  EXPECT_EQ(Find(12)->Heading, -90);
  EXPECT_EQ(Find(13)->Heading, -180);

  // Moved and renamed: the same entry is refreshed; its slot and previous
  // position stay.
  plat::AdvanceVirtualMs(3000);
  PutSlot(0, {11, 0.6f, 0.25f, 5100, 16384, 250, 0, "zz99"});
  Cycles(4);
  ASSERT_NE(Find(11), nullptr);
  EXPECT_FLOAT_EQ(static_cast<float>(Find(11)->Lat), 0.6f);
  EXPECT_EQ(Find(11)->Callsign, "ZZ99" + std::string(14, ' '));
  EXPECT_EQ(Find(11)->Slot, 0);
  EXPECT_EQ(Find(11)->PrevLat, 0);
  EXPECT_EQ(Find(11)->LastSeen, Now());
  EXPECT_EQ(Traffic.size(), 5u);
}

TEST_F(TrafficReader, NewAircraftTakeTheHighestFreeEntryThenTheTableGrows) {
  for (int i = 1; i <= 8; ++i) Traffic.push_back(Entry(100 + i, 0.1 * i, 0.2, 5000, 250, Now()));
  Traffic[3].Id = 0;
  Traffic[7].Id = 0;
  Header(3, 1);
  PutSlot(0, {200, 1.5f, 1.25f, 3000, 0, 200, 0, "N200"});
  PutSlot(1, {201, 1.75f, 1.5f, 3000, 0, 200, 0, "N201"});
  PutSlot(2, {202, 1.25f, 1.75f, 3000, 0, 200, 0, "N202"});
  Cycles(4);
  ASSERT_EQ(Traffic.size(), 10u);
  EXPECT_EQ(Traffic[7].Id, 200);
  EXPECT_DOUBLE_EQ(Traffic[7].PrevLat, 0.7);  // the freed entry's old position
  EXPECT_DOUBLE_EQ(Traffic[7].PrevLon, 0.2);
  EXPECT_EQ(Traffic[3].Id, 201);
  EXPECT_EQ(Traffic[9].Id, 202);
  EXPECT_EQ(Traffic[9].PrevLat, 0);
}

// The second channel starts with 18 entries: it asks first for the slot of
// table position 0, then cycles over positions 1 to 10 (52-byte reads at
// the slots those entries came from), and a fetched aircraft found among
// positions 1 to 15 is moved there, keeping its call sign and slot.
TEST_F(TrafficReader, SecondChannelRefreshesTheNearestFromEighteenEntries) {
  const auto fill = [](int n) {
    Traffic.assign(1, TrafficRecord{});
    for (int i = 1; i <= n; ++i) {
      TrafficRecord e = Entry(500 + i, 0.01 * i, 0.3, 5000, 250, Now(), "NEAR");
      e.Slot = 20 + i;
      Traffic.push_back(e);
    }
  };
  Header(200, 1);
  fill(17);
  sim_.ClearLog();
  Cycles(6);
  for (const auto& r : TableReads()) EXPECT_EQ(r.substr(r.find('/')), "/40") << r;

  ResetTrafficState();
  TcasChanges = 1;
  fill(18);
  PutSlot(21, {501, 1.5f, 0.5f, 8000, 16384, 300, 0, "OTHER"});
  sim_.ClearLog();
  Cycles(13);
  std::vector<std::string> close;
  for (const auto& r : TableReads())
    if (r.substr(r.find('/')) == "/52") close.push_back(r);
  std::vector<std::string> want = {"F080/52"};
  // The 13th request goes out with the next poll.
  for (int pos : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X/52", 0xF080 + 40 * (20 + pos));
    want.push_back(buf);
  }
  EXPECT_EQ(close, want);
  const TrafficRecord* e = Find(501);
  ASSERT_NE(e, nullptr);
  EXPECT_FLOAT_EQ(static_cast<float>(e->Lat), 1.5f);
  EXPECT_DOUBLE_EQ(e->PrevLat, 0.01);
  EXPECT_EQ(e->Alt, 8000);
  EXPECT_EQ(e->Heading, 90);
  EXPECT_EQ(e->GroundSpeed, 300);
  EXPECT_EQ(e->Callsign, TrafficCallsign("NEAR"));
  EXPECT_EQ(e->Slot, 21);
}

TEST_F(TrafficReader, CompleteWalkSortsByRangeKeepingEqualRangesInOrder) {
  const int32_t ranges[] = {30, 10, 20, 10};
  for (int i = 0; i < 4; ++i) {
    TrafficRecord e = Entry(301 + i, 0.1, 0.1, 5000, 0, Now());  // standing: ranges stay
    e.Range = ranges[i];
    Traffic.push_back(e);
  }
  Header(1, 1);
  Cycles(2);  // slots 0 and 1: the walk is complete
  EXPECT_EQ(TcasSlot, 0);
  std::vector<int32_t> ids;
  for (size_t i = 1; i < Traffic.size(); ++i) ids.push_back(Traffic[i].Id);
  EXPECT_EQ(ids, (std::vector<int32_t>{302, 304, 303, 301}));
}

TEST_F(TrafficReader, ListIsRebuiltOnEveryFourthCall) {
  Header(200, 1);
  for (int call = 1; call <= 8; ++call) {
    SCOPED_TRACE(call);
    glDeleteLists(kTrafficList, 1);
    Cycle();
    EXPECT_EQ(glIsList(kTrafficList) == GL_TRUE, call % 4 == 0);
  }
}

TEST_F(TrafficReader, NothingWhileTheLinkIsDown) {
  Header(3, 9);
  PutSlot(0, {11, 0.5f, 0.25f, 5000, 0, 250, 0, "A"});
  FsConnected = false;
  sim_.ClearLog();
  for (int i = 0; i < 5; ++i) ReadTraffic();
  EXPECT_EQ(TcasChanges, -1);
  EXPECT_EQ(TcasSlot, 0);
  EXPECT_EQ(Traffic.size(), 1u);
  EXPECT_TRUE(sim_.Log().empty());
}

}  // namespace
