// The automatic radio scan against the stand-in: what one step records from
// the radios the simulator reports, the retune sequence of a running scan
// on virtual time, and the layout of the "SCAN" page.
#include "app/navdata/radio_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/state_registry.h"
#include "app/navdata/page_slot_state.h"
#include "app/navdata/scan_state.h"
#include "platform/clock.h"
#include "tests/program/main_cycle_env.h"
#include "tests/navdata/radio_test_env.h"

namespace {

using vt_test::kNav1At;
using vt_test::kNav2At;
using vt_test::NavSeed;

class RadioScan : public vt_test::RadioLink {
 protected:
  // One step, then a poll that sends its writes and fetches the radios.
  void Step() {
    UpdateRadios();
    EXPECT_EQ(Poll(), 0);
  }
  // From a fresh start of the scan, keeps the receivers on the seeded
  // frequencies (no retune within the 4 s dwell) while a station is heard
  // for a little over 3 s.
  void ListenFor(uint32_t ms) {
    ScanTuned1 = ScanTuned2 = plat::SecondsSinceMidnight();
    Step();  // the first step asks for the radios
    for (uint32_t t = 0; t < ms; t += 100) {
      Step();
      plat::AdvanceVirtualMs(100);
    }
    Step();
  }
  std::vector<int> RecordedIndexes() const {
    std::vector<int> out;
    for (int k = 0; k < kScanEntries; ++k) {
      if (!ScanTable[k].empty()) out.push_back(k);
    }
    return out;
  }
};

TEST_F(RadioScan, AStationHeardForMoreThanThreeSecondsIsRecorded) {
  struct Row {
    const char* name;
    NavSeed nav1, nav2;
    uint16_t status;
    int k;              // entry expected, -1 for none
    const char* entry;  // its text
  } rows[] = {
      {"VOR with DME on NAV1",
       {0x1310, true, "ABC", "23.4", 123.4},
       {},
       vt_test::kNav1Works | vt_test::kNav1Dme,
       102,
       "113.10 ABC   D23.4 R123.4"},
      {"ILS with DME on NAV1: no radial",
       {0x1130, true, "IKLO", "12.3", 77},
       {},
       vt_test::kNav1Works | vt_test::kNav1Dme | vt_test::kNav1Ils,
       66,
       "111.30 IKLO  ILS D12.3"},
      {"DME reading 0.0 shows no distance",
       {0x1310, true, "ABC", "0.0", 123.4},
       {},
       vt_test::kNav1Dme,
       102,
       "113.10 ABC   D--- R123.4"},
      {"DME reading starting with ';'",
       {0x1310, true, "ABC", ";12", 5},
       {},
       vt_test::kNav1Dme,
       102,
       "113.10 ABC   D--- R005.0"},
      {"an 8-byte identifier without NUL is recorded, cut to 5",
       {0x1200, true, "ABCDEFGH", "", 90},
       {},
       0,
       80,
       "112.00 ABCDE R090.0"},
      {"NAV2 without DME",
       {0x1310, false, "ABC", "", 0},
       {0x1160, true, "XYZ", "", 90},
       vt_test::kNav2Works,
       72,
       "111.60 XYZ   R090.0"},
      {"NAV2 on an ILS",
       {},
       {0x0910, true, "IXX", "4.5", 0},
       vt_test::kNav2Ils | vt_test::kNav2Dme,
       22,
       "109.10 IXX   ILS D4.5"},
      {"tuned outside the band: nothing recorded", {0x1850, true, "OUT", "", 0}, {}, 0, -1, ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ResetProcessState();
    FsConnected = true;
    ScanActive = true;
    vt_test::SeedNav(sim_, kNav1At, r.nav1);
    vt_test::SeedNav(sim_, kNav2At, r.nav2);
    sim_.SeedValue<uint16_t>(0x3300, r.status);
    ListenFor(3100);
    if (r.k < 0) {
      EXPECT_TRUE(RecordedIndexes().empty());
    } else {
      EXPECT_EQ(RecordedIndexes(), std::vector<int>{r.k});
      EXPECT_EQ(ScanTable[r.k], r.entry);
    }
    // Recorded or not, the hold has restarted: the scan goes on.
    EXPECT_EQ(ScanHold1, 0.0f);
    EXPECT_EQ(ScanHold2, 0.0f);
  }
}

TEST_F(RadioScan, AStationIsRecordedOnlyAfterThreeSeconds) {
  ScanActive = true;
  vt_test::SeedNav(sim_, kNav1At, {0x1310, true, "ABC", "", 0});
  ListenFor(2900);
  EXPECT_TRUE(RecordedIndexes().empty());
  EXPECT_NE(ScanHold1, 0.0f);
  plat::AdvanceVirtualMs(200);
  Step();
  EXPECT_EQ(RecordedIndexes(), std::vector<int>{102});
}

TEST_F(RadioScan, AStoppedScanChangesNothing) {
  vt_test::SeedNav(sim_, kNav1At, {0x1310, true, "ABC", "23.4", 10});
  sim_.SeedValue<uint16_t>(0x3300, vt_test::kNav1Works);
  sim_.ClearLog();
  for (int i = 0; i < 50; ++i) {
    Step();
    plat::AdvanceVirtualMs(100);
  }
  EXPECT_TRUE(RecordedIndexes().empty());
  EXPECT_EQ(PageSlot[1], "");
  EXPECT_EQ(NavsOut2, 0.0);  // the radios were not even read
  EXPECT_EQ(ScanFreq1, 11000);
  EXPECT_EQ(ScanFreq2, 11500);
  EXPECT_TRUE(WordsWritten(0x0350).empty());
  EXPECT_TRUE(WordsWritten(0x0388).empty());
}

TEST_F(RadioScan, RetunesStepAndWrapAtTheBandEdges) {
  struct Row {
    const char* name;
    int32_t freq1, freq2;
    std::vector<uint16_t> nav1, nav2;  // words written by successive retunes
  } rows[] = {
      {"from the start values", 11000, 11500, {0x1005, 0x1010}, {0x1510, 0x1520}},
      {"118.00 wraps to 108.00", 11795, 11790, {0x1800, 0x0800, 0x0805}, {0x1800, 0x0800, 0x0810}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ResetProcessState();
    FsConnected = true;
    ScanActive = true;
    ScanFreq1 = r.freq1;
    ScanFreq2 = r.freq2;
    sim_.ClearLog();
    for (size_t n = 0; n < r.nav1.size(); ++n) {
      Step();
      plat::AdvanceVirtualMs(4100);  // past the 4 s dwell
    }
    EXPECT_EQ(WordsWritten(0x0350), r.nav1);
    EXPECT_EQ(WordsWritten(0x0352), r.nav2);
    EXPECT_EQ(WordsWritten(0x0388), std::vector<uint16_t>(2 * r.nav1.size(), 1023));
    EXPECT_EQ(sim_.ReadValue<uint16_t>(0x0350), r.nav1.back());
  }
}

// A running scan in the main cycle, on virtual time: the stand-in's NAV1
// hears one VOR on 113.10 MHz while tuned to it.
class RadioScanCycle : public vt_test::MainCycle {
 protected:
  void SetUp() override {
    ResetProcessState();
    MainCycle::SetUp();
  }
  void TearDown() override {
    MainCycle::TearDown();
    ResetProcessState();
  }
  // Runs the cycle for ms, letting the stand-in's NAV1 receive the station
  // exactly while it is tuned to it; notes each NAV1 frequency with the
  // virtual time it was first seen.
  void RunWithStation(uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 15) {
      RunFor(15);
      const uint16_t tuned = sim_.ReadValue<uint16_t>(0x0350);
      sim_.SeedValue<uint8_t>(0x0C4B, tuned == 0x1310 ? 1 : 0);
      if (seen_.empty() || seen_.back().first != tuned) seen_.push_back({tuned, plat::TickMs()});
    }
  }
  std::vector<std::pair<uint16_t, uint32_t>> seen_;
};

TEST_F(RadioScanCycle, ScansHoldsOnTheStationRecordsItAndMovesOn) {
  // Somewhere away from 0/0, which would count as no link.
  sim_.SeedValue<int64_t>(0x0560, int64_t(4294967296.0 * 5000000));
  sim_.SeedValue<int64_t>(0x0568, int64_t(4294967296.0 * 200000000));
  // The simulator's folder is there from the start: its reads (immediate
  // exchanges, which would carry the scan's writes early) end with the
  // first connected cycle.
  sim_.Seed(0x3E00, {'C', ':', '\\', 'F', 'S', '\\', 0, 0});
  ASSERT_TRUE(RunUntilConnected(1, 12000));
  vt_test::SeedNav(sim_, vt_test::kNav1At, {0x1295, false, "ABC", "23.4", 123.4});
  sim_.SeedValue<uint16_t>(0x3300, vt_test::kNav1Works | vt_test::kNav1Dme);
  ScanFreq1 = 11300;
  ScanFreq2 = 11780;
  ScanActive = true;
  sim_.ClearLog();
  RunWithStation(20000);

  std::vector<uint16_t> nav1;
  for (const auto& s : seen_) nav1.push_back(s.first);
  ASSERT_GE(nav1.size(), 4u);
  EXPECT_EQ(std::vector<uint16_t>(nav1.begin() + 1, nav1.begin() + 4),
            (std::vector<uint16_t>{0x1305, 0x1310, 0x1315}));
  // 113.05: the 4 s dwell. 113.10: the station is heard, recorded after
  // 3 s, and as it is still heard the hold restarts once more before the
  // scan moves on.
  const double dwell = (seen_[2].second - seen_[1].second) / 1000.0;
  const double held = (seen_[3].second - seen_[2].second) / 1000.0;
  EXPECT_GT(dwell, 3.95);
  EXPECT_LT(dwell, 4.2);
  EXPECT_GT(held, 6.0);
  EXPECT_LT(held, 6.4);
  EXPECT_EQ(ScanTable[102], "113.10 ABC   D23.4 R123.4");
  EXPECT_EQ(std::count_if(ScanTable.begin(), ScanTable.end(),
                          [](const std::string& e) { return !e.empty(); }),
            1);
  // NAV2 never heard anything: 0.10 MHz steps, over the top back to 108.
  const auto nav2 = vt_test::WordsWritten(sim_, 0x0352);
  ASSERT_GE(nav2.size(), 4u);
  EXPECT_EQ(std::vector<uint16_t>(nav2.begin(), nav2.begin() + 4),
            (std::vector<uint16_t>{0x1790, 0x1800, 0x0800, 0x0810}));
  EXPECT_EQ(vt_test::WordsWritten(sim_, 0x0388).size(),
            vt_test::WordsWritten(sim_, 0x0350).size() + nav2.size());

  // The page lists it; stopping leaves the radios and the table as they are.
  ScanLines();
  EXPECT_EQ(PageSlot[SlotAt(1, 1)], "113.10 ABC   D23.4 R123.4");
  ScanActive = false;
  const uint16_t last = sim_.ReadValue<uint16_t>(0x0350);
  sim_.ClearLog();
  RunWithStation(10000);
  EXPECT_TRUE(vt_test::WordsWritten(sim_, 0x0350).empty());
  EXPECT_EQ(sim_.ReadValue<uint16_t>(0x0350), last);
  EXPECT_EQ(ScanTable[102], "113.10 ABC   D23.4 R123.4");
}

// ---- The "SCAN" page --------------------------------------------------------

class ScanPage : public ::testing::Test {
 protected:
  void SetUp() override { ResetProcessState(); }
  void TearDown() override { ResetProcessState(); }
  // Records n entries at every other frequency from 108.00 up.
  static void Record(int n) {
    for (int i = 0; i < n; ++i) ScanTable[2 * i] = "entry " + std::to_string(i + 1);
  }
};

TEST_F(ScanPage, LabelsFrequenciesAndEntriesDownTheOddColumns) {
  ScanFreq1 = 11305;
  ScanFreq2 = 10810;
  Record(19);
  ScanLines();
  EXPECT_EQ(PageSlot[1], "113.05");
  EXPECT_EQ(PageSlot[2], "108.10");
  EXPECT_EQ(PageSlot[15], "START SCAN");
  EXPECT_EQ(PageSlot[18], "SCAN RESET");
  EXPECT_EQ(PageSlot[SlotAt(1, 1)], "entry 1");
  EXPECT_EQ(PageSlot[SlotAt(1, 18)], "entry 18");
  EXPECT_EQ(PageSlot[SlotAt(3, 1)], "entry 19");  // the 19th opens column 3
  EXPECT_EQ(PageSlot[SlotAt(3, 2)], "");
  EXPECT_EQ(PageSlot[SlotAt(2, 1)], "");
  EXPECT_EQ(ScanDwell, 3.0f);
  ScanActive = true;
  ScanLines();
  EXPECT_EQ(PageSlot[15], "STOP SCAN");
}

TEST_F(ScanPage, MoreEntriesThanThePageHoldsStayInTheTable) {
  Record(95);
  ScanLines();
  EXPECT_EQ(PageSlot[SlotAt(9, 18)], "entry 90");  // the last place, slot 216
  std::vector<int> written;
  for (int s = 0; s < kPageSlots; ++s) {
    if (!PageSlot[s].empty()) written.push_back(s);
  }
  EXPECT_EQ(written.size(), 4u + 90u);  // slots 1, 2, 15, 18 and the 90 places
  for (int s : written) {
    const int column = s / kPageRows, row = s % kPageRows;
    if (column == 0) {
      EXPECT_TRUE(row == 1 || row == 2 || row == 15 || row == 18) << s;
    } else {
      EXPECT_TRUE(column % 2 == 1 && column <= 9 && row >= 1 && row <= 18) << s;
    }
  }
  for (int i = 91; i <= 95; ++i) {
    EXPECT_EQ(std::find(PageSlot.begin(), PageSlot.end(), "entry " + std::to_string(i)),
              PageSlot.end());
    EXPECT_EQ(ScanTable[2 * (i - 1)], "entry " + std::to_string(i));
  }
}

TEST_F(ScanPage, AfterAResetThePageShowsNoEntriesButTheSameFrequencies) {
  Record(30);
  ScanLines();
  ScanTable = {};  // "SCAN RESET"
  ScanLines();
  for (int column : {1, 3, 5, 7, 9}) {
    for (int row = 1; row <= 18; ++row) EXPECT_EQ(PageSlot[SlotAt(column, row)], "");
  }
  EXPECT_EQ(PageSlot[1], "110.00");
  EXPECT_EQ(PageSlot[2], "115.00");
}

}  // namespace
