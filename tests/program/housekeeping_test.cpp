// The housekeeping steps at the start of every main cycle: what each one
// writes or calls, its throttle, and the page rules.
#include <gtest/gtest.h>

#include <array>
#include <sys/stat.h>
#include <utime.h>

#include "app/program/housekeeping.h"
#include "app/core/fault_slots_state.h"
#include "app/program/main_cycle.h"
#include "app/core/page_lines_state.h"
#include "tests/support/absorbed.h"
#include "tests/core/core_tasks_env.h"

namespace {

using vt_test::CoreTasks;

// Entries left out of an expected block are zero, so {5, 7} also demands fourteen zeros behind the
// codes: a slot whose code moved forward must be emptied, or the same fault would stand twice.
TEST(FaultBlockCompaction, CodesMoveToTheFrontInTheirOrder) {
  using Block = std::array<uint32_t, 16>;
  struct Row {
    const char* name;
    Block before, after;
  } rows[] = {
      {"0, 5, 0, 7", {0, 5, 0, 7}, {5, 7}},
      {"all free", {}, {}},
      {"last entry only", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}, {9}},
      {"full", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {"codes with the top bit set", {0xFFFFFFFD, 0, 0, 8, 0, 0x80006501},
       {0xFFFFFFFD, 8, 0x80006501}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    FaultBlock = r.before;
    CompactFaultBlock();
    EXPECT_EQ(FaultBlock, r.after);
  }
  // The block is a global that outlives the test, so it is emptied again for whatever runs next.
  FaultBlock = {};
}

// The match ignores case and takes the page name anywhere in the list, even inside a longer word:
// MAP is found in "sim rate maps" and gives way to MAIN.
TEST(PageRules, InhibitedPagesGoBackToThePreviousPage) {
  struct Row {
    const char* name;
    const char* inhibit;
    const char* page;
    const char* result;
  } rows[] = {
      {"listed page", "fail map", "MAP", "MAIN"},
      {"a listed word that merely contains it", "sim rate maps", "MAP", "MAIN"},
      {"two-word page name", "SIM RATE flt freeze", "FLT FREEZE", "MAIN"},
      {"not listed", "fail map", "LOGGER", "LOGGER"},
      {"no page", "fail map", "", ""},
      {"nothing inhibited", "", "MAP", "MAP"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    InhibitMenus = r.inhibit;
    PreviousPage = "MAIN";
    CurrentPage = r.page;
    InhibitedPageStep();
    EXPECT_EQ(CurrentPage, r.result);
  }
  InhibitMenus.clear();
  PreviousPage.clear();
  CurrentPage.clear();
}

// The command line's page is put in upper case and overrides the current page each time the step
// runs. Once it is cleared, the same step leaves MAP alone.
TEST(PageRules, ACommandLinePageCannotBeLeft) {
  CommandLinePage = "flight model";
  CurrentPage = "MAP";
  CommandLinePageStep();
  EXPECT_EQ(CurrentPage, "FLIGHT MODEL");
  CommandLinePage.clear();
  CurrentPage = "MAP";
  CommandLinePageStep();
  EXPECT_EQ(CurrentPage, "MAP");
  CurrentPage.clear();
}

// Case decides here: "veltrane", with or without .exe, turns on the view, while "Veltrane" turns
// on the keys.
TEST(PageRules, CommandKeysFollowTheExecutablesExactName) {
  struct Row {
    const char* exe;
    bool keys, view;
  } rows[] = {{"/opt/v/veltrane", false, true},
              {"/opt/v/Veltrane", true, false},
              {"/opt/v/zqInst", true, false},
              {"/opt/v/veltrane.exe", false, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.exe);
    plat::SetExePathOverride(r.exe);
    // Starts from the opposite of the expected value, so a step that leaves the flag untouched
    // fails the row.
    CommandKeys = !r.keys;
    CommandView = false;
    CommandKeysStep();
    EXPECT_EQ(CommandKeys, r.keys);
    EXPECT_EQ(CommandView, r.view);
  }
  plat::SetExePathOverride("");
  CommandKeys = CommandView = false;
}

// The log is cleared after connecting, so the counts of writes and exchanges in the tests cover
// just what the steps themselves send.
class Housekeeping : public CoreTasks {
 protected:
  void SetUp() override {
    CoreTasks::SetUp();
    ConnectNow();
    sim_.ClearLog();
  }
};

// Of the four calls only the first two may write: the third finds the simulator paused, the fourth
// finds the lock off. 1516 is 0x05EC, which goes out low byte first as EC050000.
TEST_F(Housekeeping, AltitudeLockWritesThePolledAltitudeLess27FeetWhileRunning) {
  AltitudeLock = true;
  AcftAltCopy = 5000;
  AcftAlt = 5000;
  AcftRadAlt = 5000;
  AltitudeLockStep();
  AltitudeLockStep();
  SimPauseState = 2;  // paused
  AltitudeLockStep();
  SimPauseState = 0;
  AltitudeLock = false;
  AltitudeLockStep();
  // 4973 ft in whole metres (1516), sent at once each time.
  EXPECT_EQ(Writes(), (std::vector<std::string>{"W 0574/4=EC050000", "W 0574/4=EC050000"}));
  EXPECT_EQ(Exchanges().size(), 2u);
}

TEST_F(Housekeeping, SystemsTickRunsWhileWantedAndThreeSecondsAfter) {
  int ticks = 0;
  CycleCallbacks().AtaSystemsTick = [&] { ++ticks; };
  SystemsTickStep();
  EXPECT_EQ(ticks, 0) << "never wanted";
  SystemsWanted = true;
  for (int i = 0; i < 10; ++i) {
    SystemsTickStep();
    Advance(100);
  }
  EXPECT_EQ(ticks, 10);
  SystemsWanted = false;
  ticks = 0;
  // Thirty steps of 100 ms make the 3 s, which is 31 calls with both ends counted. The bounds
  // below leave room for one more call right at the limit.
  for (int i = 0; i < 50; ++i) {  // 5 s in 100 ms steps
    SystemsTickStep();
    Advance(100);
  }
  EXPECT_GE(ticks, 31);
  EXPECT_LE(ticks, 32);
  // Zero means that no run-on is pending; the step clears its own stamp when the time is up.
  EXPECT_EQ(SystemsSince, 0.0f);
}

TEST_F(Housekeeping, FlightLogLinesGoToTheLogbookWhenTargetOrTitleChange) {
  RepositionTarget = "RUNWAY";
  RefAirport = "EGLL";
  RefRunway = "27L";
  AircraftTitle = "ACME JET 800";
  FlightLogLinesStep();
  FlightLogLinesStep();  // unchanged: nothing more
  AircraftTitle = "";    // a change to empty counts too
  FlightLogLinesStep();
  FsConnected = false;
  RepositionTarget = "10 NM";
  FlightLogLinesStep();  // not while the link is down
  std::string book = folder_.read("logbook.txt");
  std::vector<std::string> lines;
  // Each line ends in CRLF and opens with 8 characters of date, a space, 8 of time and a space,
  // hence the 18 that are cut off.
  for (size_t pos = 0; pos < book.size();) {
    size_t end = book.find("\r\n", pos);
    lines.push_back(book.substr(pos + 18, end - pos - 18));  // after "DD/MM/YY HH:MM:SS "
    pos = end + 2;
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Positioning: RUNWAY EGLL 27L",
                                             "Aircraft: ACME JET 800", "Aircraft: "}));
  EXPECT_EQ(folder_.read("flights.txt"), "<missing>");
}

TEST_F(Housekeeping, TankLevelsEveryTwoSecondsWhileTheLoadPageModeIsOn) {
  TankPercent[1] = 50;
  TankPercent[3] = 30000;  // beyond 32 bits once scaled: not written
  TankPercent[8] = 100;
  TankPercent[11] = 7;
  TankLevelsStep();
  EXPECT_TRUE(Writes().empty()) << "load page mode off";
  LoadPageMode = true;
  {
    ExpectAbsorbed overflow(1);
    TankLevelsStep();
  }
  // The levels travel with the next exchange, unlike the altitude lock's write, so a poll has to
  // come before the simulator's values are read.
  Poll();
  EXPECT_EQ(sim_.ReadValue<int32_t>(0x0B74), 4194304);
  EXPECT_EQ(sim_.ReadValue<int32_t>(0x1244), 8388608);
  EXPECT_EQ(sim_.ReadValue<int32_t>(0x125C), 587203);  // 7 x 83886.08, rounded
  auto writes = Writes();
  ASSERT_EQ(writes.size(), 10u);
  EXPECT_EQ(writes[0], "W 0B74/4=00004000");
  EXPECT_EQ(writes[1], "W 0B7C/4=00000000");
  EXPECT_EQ(writes[2].substr(0, 6), "W 0B8C") << "the overflowing tank is left out";
  sim_.ClearLog();
  Advance(1500);
  TankLevelsStep();
  Poll();
  EXPECT_TRUE(Writes().empty()) << "not due yet";
  // 1500 and 600 ms make 2.1 s since the last write, just past the two-second throttle.
  Advance(600);
  {
    ExpectAbsorbed overflow(1);
    TankLevelsStep();
  }
  Poll();
  EXPECT_EQ(Writes().size(), 10u);
}

TEST_F(Housekeeping, PauseWhileSlewingIsSentAtOnce) {
  const std::vector<std::string> pause = {"W 0262/2=0100", "W 0264/2=0100"};
  SimModeBit = true;
  SimPauseState = 2;  // paused, not slewing
  PauseWhileSlewingStep();
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(Exchanges().size(), 0u);
  SimPauseState = 9;  // slew and frozen
  PauseWhileSlewingStep();
  EXPECT_EQ(Writes(), pause);
  EXPECT_EQ(Exchanges().size(), 1u) << "one exchange at once";
  // The log is not cleared here, so finding the same two writes again shows that the step added
  // none with the rule off.
  SimModeBit = false;
  PauseWhileSlewingStep();
  EXPECT_EQ(Writes(), pause);
}

// Counts the loads of a line array: a load replaces the whole array, so a
// marker line added after each count is gone exactly when it reloaded.
struct LoadCounter {
  explicit LoadCounter(std::vector<std::string>& l) : lines(l) { lines.push_back("MARK"); }
  // Counting puts the marker back, so it changes the array. Several loads between two counts show
  // up as one, which is why the tests count after every step.
  int operator()() {
    // back() needs an entry to look at; a loaded array has one even before its first line, as it
    // keeps a blank entry 0.
    if (lines.back() != "MARK") {
      ++loads;
      lines.push_back("MARK");
    }
    return loads;
  }
  std::vector<std::string>& lines;
  int loads = 0;
};

TEST_F(Housekeeping, ConfigurationFilesReloadOnceForEachChangeOfTheirDate) {
  LoadCounter countControl{ControlLines}, countFail{FailLines};
  int control = 0, fail = 0;
  auto count = [&] {
    control = countControl();
    fail = countFail();
  };
  folder_.write("configs/control.txt", "page,MAIN\r\n");
  folder_.write("configs/fail.txt", "page,FAIL\r\n");
  // Sets fixed dates far apart, so a change is seen however quickly the test writes its files.
  auto setDate = [&](const char* rel, time_t t) {
    utimbuf times{t, t};
    ASSERT_EQ(utime(folder_.at(rel).c_str(), &times), 0);
  };
  setDate("configs/control.txt", 1000000);
  ConfigReloadStep();
  count();
  EXPECT_EQ(control, 1) << "the first check loads";
  EXPECT_EQ(fail, 1);
  setDate("configs/control.txt", 2000000);  // saved again (or only touched)
  Advance(50000);
  ConfigReloadStep();
  count();
  EXPECT_EQ(control, 1) << "next check only after 100 s";
  // 50 s and 51 s make 101 s since the first check, past the 100 s wait, so the new date is
  // noticed now.
  Advance(51000);
  ConfigReloadStep();
  count();
  EXPECT_EQ(control, 2);
  EXPECT_EQ(fail, 1) << "unchanged";
  Advance(101000);
  ConfigReloadStep();
  count();
  EXPECT_EQ(control, 2) << "one reload per change";
  // The failure definitions from the ATA file are watched in its place.
  AtaMode = true;
  // Only the watched file differs now: ata.txt has a date not seen before, which gives one more
  // load of the failure lines and then no further one.
  folder_.write("configs/ata.txt", "page,ATA\r\n");
  Advance(101000);
  ConfigReloadStep();
  count();
  EXPECT_EQ(fail, 2);
  Advance(101000);
  ConfigReloadStep();
  count();
  EXPECT_EQ(fail, 2);
}

TEST_F(Housekeeping, AMissingConfigurationFileIsCheckedAgainLater) {
  LoadCounter countControl{ControlLines};
  int control = 0;
  auto count = [&] { control = countControl(); };
  ConfigReloadStep();
  count();
  EXPECT_EQ(control, 0);
  // A check that finds no file still stamps its time, so the next look also waits out the 100 s.
  EXPECT_NE(LastConfigCheck, 0.0f);
  folder_.write("configs/control.txt", "page,MAIN\r\n");
  Advance(101000);
  ConfigReloadStep();
  count();
  EXPECT_EQ(control, 1);
}

TEST_F(Housekeeping, DeferredMapRebuildComesTwoSecondsAfterTheLastRequest) {
  LogoDone = true;
  MapLat = 51.5;
  // The request is just a time stamp, and zero stands for none. The step leaves it at 1.5 s, then
  // at 2.1 s rebuilds and clears it.
  MapRebuildAt = plat::SecondsSinceMidnight();
  Advance(1500);
  DeferredMapRebuildStep();
  EXPECT_NE(MapRebuildAt, 0.0f);
  EXPECT_TRUE(LogLinesEnding("opt done 2").empty());
  Advance(600);
  DeferredMapRebuildStep();
  EXPECT_EQ(MapRebuildAt, 0.0f);
  EXPECT_EQ(LogLinesEnding("opt done 2").size(), 1u);
  LogoDone = false;
}

// Starts the clock one second before midnight, where seconds counted since midnight fall from
// about 86399 back to 0.
class HousekeepingAtMidnight : public Housekeeping {
  plat::LocalTime StartTime() override { return {2026, 3, 2, 23, 59, 59, 0}; }
};

TEST_F(HousekeepingAtMidnight, TheSystemsRunOnLastsThreeSecondsAcrossMidnight) {
  int ticks = 0;
  CycleCallbacks().AtaSystemsTick = [&] { ++ticks; };
  SystemsWanted = true;
  SystemsTickStep();
  SystemsWanted = false;
  // Twenty steps of 100 ms stay within the three-second run-on, so each call must tick: 1 while
  // wanted and 20 after make 21. A plain difference of the two times would turn hugely negative at
  // midnight.
  for (int i = 0; i < 20; ++i) {  // 23:59:59 to 00:00:01, then on
    Advance(100);
    SystemsTickStep();
  }
  EXPECT_EQ(ticks, 21) << "the run-on does not end when the clock passes 0";
}

// The whole row runs in every cycle, also before set-up is done.
TEST_F(Housekeeping, TheCycleRunsTheRowBeforeItsSetUpCheck) {
  // What the systems tick finds tells the order: the altitude lock has sent
  // its write, the control definitions are not loaded yet.
  std::vector<std::string> calls;
  // The callback serves as a probe in the middle of the row: "altitude" missing would mean the
  // lock ran too late, and "control" present would mean the files were loaded too early.
  CycleCallbacks().AtaSystemsTick = [&] {
    if (!Writes().empty()) calls.push_back("altitude");
    calls.push_back("systems");
    if (ControlLines.size() > 1) calls.push_back("control");
  };
  folder_.write("configs/control.txt", "page,MAIN\r\n");
  // With set-up marked as not done, everything checked below must have happened ahead of the
  // cycle's set-up check.
  SetupDone = false;
  AltitudeLock = true;
  AcftAltCopy = AcftAlt = AcftRadAlt = 5000;
  SystemsWanted = true;
  Settings.FontSmooth = 0;
  FaultBlock = {0, 5, 0, 7};
  GPS_Timer();
  EXPECT_EQ(calls, (std::vector<std::string>{"altitude", "systems"}));
  EXPECT_EQ(Writes(), (std::vector<std::string>{"W 0574/4=EC050000"}));  // no pause: no slew
  EXPECT_EQ(ControlLines, (std::vector<std::string>{"", "PAGE,MAIN"}));
  EXPECT_EQ(Settings.FontSmooth, 1);
  EXPECT_EQ(FaultBlock[0], 5u);
  EXPECT_EQ(FaultBlock[1], 7u);
  EXPECT_NE(MagVarUpdateTime, 0.0f);
  // Both globals were changed by the test and the cycle, so they go back to their defaults.
  FaultBlock = {};
  Settings = SettingsRecord{};
}

}  // namespace
