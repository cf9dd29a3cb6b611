// The ENVIRONMENT page: its items carried out through IMenuOp, the values
// typed into the entries they open, and the weather they gather reaching
// the stand-in's weather area through the weather writer.
#include <functional>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/config_files_state.h"
#include "app/core/editor_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/link_wrappers.h"
#include "app/instructor/menu_ops/menu_ops_state.h"
#include "app/instructor/pages/page_sections.h"
#include "app/instructor/weather/weather_state.h"
#include "app/instructor/weather/weather_writer.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/entry_commands.h"
#include "app/ui/reference_state.h"
#include "app/ui/value_entry.h"
#include "platform/clock.h"
#include "platform/timers.h"
#include "tests/instructor/pages_fixture.h"

namespace {

using vt_test::Lines;

class Environment : public vt_test::PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    ConnectNow();
  }
  // A click on a cell labelled as given (the label matters to most items).
  void Click(int slot, const char* label = "") {
    PageSlot[slot] = label;
    IMenuOp("ENVIRONMENT", static_cast<int16_t>(slot));
  }
  // The page as it lays itself out, then a click on the cell showing `text`.
  int ClickShown(const std::string& text) {
    PageSlot = {};
    EnvironmentSection();
    for (int s = 0; s < kPageSlots; ++s) {
      if (PageSlot[s] != text) continue;
      IMenuOp("ENVIRONMENT", static_cast<int16_t>(s));
      return s;
    }
    ADD_FAILURE() << "no cell shows " << text;
    return -1;
  }
  // A value typed and submitted as the value entry runs it (two frames).
  void Type(const std::string& text) {
    EntryText = text;
    EntryEnter = true;
    SubmissionStep();
    SubmissionStep();
  }
};

TEST_F(Environment, ValueEntriesTheSlotsOpen) {
  AppliedCloudBase[2] = "1800";
  AppliedPrecip[1] = "900";
  struct Row {
    int slot;
    const char* command;
    const char* prompt;
    int16_t length;
    bool pending;
  };
  const Row rows[] = {
      {3, "SETTIME", "SET GMT HHMM#", 4, false},
      {25, "SETDATE", "SET DATE DDMMYYYY", 8, false},
      {6, "SETHPA", "SET QFE IN HPA#", 6, false},
      {28, "SETINHG", "SET QFE IN INHG#", 6, false},
      {68, "CLOUD11", "CLOUD BASE#", 5, true},
      {70, "CLOUD31", "CLOUD BASE#", 5, true},
      {91, "CLOUD22", "CLOUD TOP#", 5, true},
      {77, "PRECIP", "PRECIPITATION BASE#", 4, true},
      {79, "GROUNDTEMP", "GROUND TEMP#", 4, true},
      {101, "TEMPVAR", "TEMP VARIATION#", 4, true},
      {123, "TEMPDEW", "DEW POINT#", 4, true},
      {72, "WIND11", "WIND TOPS#", 5, true},
      {75, "WIND41", "WIND TOPS#", 5, true},
      {95, "WIND22", "WIND DIRECTION#", 3, true},
      {119, "WIND43", "WIND SPEED#", 3, true},
      {9, "VISTOPS", "VISIB. TOPS#", 5, true},
      {11, "VISBOTT", "VISIB. BASE#", 5, true},
      {31, "VISDIST", "VISIB. NM#", 5, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.command);
    EntryOpen = false;
    WeatherPending = false;
    Click(r.slot);
    EXPECT_TRUE(EntryOpen);
    EXPECT_EQ(EntryCommand, r.command);
    EXPECT_EQ(EntryPrompt, r.prompt);
    EXPECT_EQ(EntryMaxLen, r.length);
    EXPECT_EQ(WeatherPending, r.pending);
  }
  // A top asked for alone and the precipitation base start from what was sent.
  EXPECT_EQ(CloudBase[2], "1800");
  EXPECT_EQ(CloudPrecip[1], "900");
  // A base typed and not sent yet stays when the top is asked for.
  CloudBase[1] = "2500";
  AppliedCloudBase[1] = "1000";
  Click(90);
  EXPECT_EQ(CloudBase[1], "2500");
  EntryOpen = false;
  Click(71);  // the wind table's caption row: no entry
  EXPECT_FALSE(EntryOpen);
}

TEST_F(Environment, TypedWeatherValuesLandInThePendingSet) {
  struct Row {
    const char* name;
    const char* command;
    const char* typed;
    WeatherItem* field;
    const char* want;
  };
  const Row rows[] = {
      {"hectopascals", "SETHPA", "1020", &Pressure[1], "1020.0"},
      {"hectopascals in inches", "SETHPA", "1020", &Pressure[2], "30.12"},
      {"too low is standard", "SETHPA", "900", &Pressure[1], "1013.0"},
      {"too high is standard", "SETHPA", "1085", &Pressure[1], "1013.0"},
      {"nothing typed is standard", "SETHPA", "", &Pressure[1], "1013.0"},
      {"inches as hundredths", "SETINHG", "2992", &Pressure[1], "1013.2"},
      {"inches with a point", "SETINHG", "29.92", &Pressure[2], "29.92"},
      {"inches out of range", "SETINHG", "25", &Pressure[1], "1013.0"},
      {"cloud top", "CLOUD32", "9000", &CloudTop[3], "9000"},
      {"precipitation base", "PRECIP", "700", &CloudPrecip[1], "700"},
      {"ground temperature", "GROUNDTEMP", "-5", &TempValue[0], "-5"},
      {"variation", "TEMPVAR", "6", &TempVariation[0], "6"},
      {"dew point", "TEMPDEW", "3", &TempDew[0], "3"},
      {"visibility top", "VISTOPS", "3000", &VisTop[1], "3000"},
      {"visibility base", "VISBOTT", "100", &VisBase[1], "100"},
      {"visibility distance", "VISDIST", "0.5", &VisDist[1], "0.5"},
      // The wind entries ask for a value that nothing in the program uses.
      {"wind top is not stored", "WIND11", "5000", &WindTop[1], ""},
      {"wind direction is not stored", "WIND42", "270", &WindDir[4], ""},
      {"wind speed is not stored", "WIND33", "25", &WindSpeed[3], ""},
      {"no fourth cloud layer", "CLOUD41", "100", &CloudBase[3], ""},
      {"no fifth wind layer", "WIND51", "100", &WindTop[4], ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ResetProcessState();
    EntryCommand = r.command;
    Type(r.typed);
    EXPECT_EQ(*r.field, r.want);
    EXPECT_EQ(WeatherPending, *r.want != '\0');
    EXPECT_FALSE(EntryEnter);
  }
}

TEST_F(Environment, CloudBaseAsksForTheTopOfTheSameLayer) {
  Click(69);
  Type("2500");
  EXPECT_EQ(CloudBase[2], "2500");
  EXPECT_TRUE(EntryOpen);
  EXPECT_EQ(EntryCommand, "CLOUD22");
  EXPECT_EQ(EntryPrompt, "CLOUD TOP#");
  EXPECT_EQ(EntryText, "");
  EXPECT_EQ(EntryMaxLen, 5);
  Type("6000");
  EXPECT_EQ(CloudTop[2], "6000");
  EXPECT_EQ(CloudBase[2], "2500");  // the chain keeps the base just typed
  EXPECT_EQ(EntryCommand, "CLOUD22");
  EXPECT_FALSE(EntryEnter);
}

TEST_F(Environment, SteppingItemsWrapAndStartFromTheSentValue) {
  struct Row {
    const char* name;
    int slot;
    WeatherItem* field;
    WeatherItem* applied;
    const char* before;
    const char* sent;
    const char* want;
  };
  const Row rows[] = {
      {"cover 3 steps to 4", 112, &CloudCover[1], &AppliedCloudCover[1], "3", "", "4"},
      {"cover 8 wraps to 1", 112, &CloudCover[1], &AppliedCloudCover[1], "8", "", "1"},
      {"cover from nothing is 1", 112, &CloudCover[1], &AppliedCloudCover[1], "", "", "1"},
      {"cover starts one above the sent", 114, &CloudCover[3], &AppliedCloudCover[3], "", "3",
       "5"},
      {"cover that is no number is 1", 113, &CloudCover[2], &AppliedCloudCover[2], "4x", "", "1"},
      {"turbulence 2 steps to 3", 134, &CloudTurb[1], &AppliedCloudTurb[1], "2", "", "3"},
      {"turbulence from nothing stays empty", 135, &CloudTurb[2], &AppliedCloudTurb[2], "", "",
       ""},
      {"turbulence from a sent 4 wraps", 135, &CloudTurb[2], &AppliedCloudTurb[2], "", "4", "0"},
      {"turbulence that is no number is kept", 136, &CloudTurb[3], &AppliedCloudTurb[3], "x", "",
       "x"},
      {"icing 4 wraps to 0", 158, &CloudIcing[3], &AppliedCloudIcing[3], "4", "", "0"},
      {"icing from a sent 1", 156, &CloudIcing[1], &AppliedCloudIcing[1], "", "1", "2"},
      {"rate 5 wraps to 0", 99, &CloudPrecip[3], &AppliedPrecip[3], "5", "", "0"},
      {"rate from nothing is 1", 99, &CloudPrecip[3], &AppliedPrecip[3], "", "", "1"},
      {"rate reads the number at the start", 99, &CloudPrecip[3], &AppliedPrecip[3], "2 ", "",
       "3"},
      {"type 2 wraps to 0", 121, &CloudPrecip[2], &AppliedPrecip[2], "2", "", "0"},
      {"type from a sent 1", 121, &CloudPrecip[2], &AppliedPrecip[2], "", "1", "2"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ResetProcessState();
    *r.field = r.before;
    *r.applied = r.sent;
    Click(r.slot);
    EXPECT_EQ(*r.field, r.want);
    EXPECT_TRUE(WeatherPending);
    EXPECT_EQ(*r.applied, r.sent);
  }
  // The type runs 0, 1, 2 and round again.
  ResetProcessState();
  CloudPrecip[2] = "0";
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    Click(121);
    seen.push_back(CloudPrecip[2]);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "0", "1"}));
}

TEST_F(Environment, PresetCaptionsApplyEveryPresetTheyName) {
  struct Row {
    const char* label;
    bool applied;
    const char* visibility;  // of the preset applied
  };
  const Row rows[] = {
      {"SUMMER/?", true, "20"},   {"/SUMMER/?", true, "20"}, {"LOW/FOG?", true, "0.5"},
      {"LOW/FOG/?", false, ""},   {"/WINTER/?", true, "8"},  {"/SPRING/?", false, ""},
      {"//??", true, ""},  // the nameless preset names no visibility
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    ResetProcessState();
    WeatherLines = Lines({"SUMMER,TT25,VD20", "LOW/FOG,VD0.5,VB0,VT500", ",CB100",
                          "CAVOK,VD50", "WINTER,TTM5,VD8"});
    Click(200, r.label);
    EXPECT_EQ(VisDist[1], r.visibility);
    EXPECT_EQ(WeatherCommand, r.applied ? "CLEARSET" : "");
    EXPECT_EQ(WeatherPending, r.applied);
  }
  // The nameless line answers "//??" and "?" alone applies every line:
  // the last visibility and the winter temperature win.
  Click(200, "//??");
  EXPECT_EQ(CloudBase[1], "100");
  ResetProcessState();
  WeatherLines = Lines({"SUMMER,TT25,VD20", ",CB100", "WINTER,TTM5,VD8"});
  Click(200, "?");
  EXPECT_EQ(VisDist[1], "8");
  EXPECT_EQ(TempValue[0], "m5");
  EXPECT_EQ(CloudBase[1], "100");
  EXPECT_EQ(WeatherCommand, "CLEARSET");
  // A preset caption that also holds "CAVOK" applies it, then clears.
  ResetProcessState();
  WeatherLines = Lines({"CAVOK,VD50,CB9000,CC3"});
  Click(200, "/CAVOK/?");
  EXPECT_EQ(CloudCover[1], "3");  // the clearing keeps the cover
  EXPECT_TRUE(VisDist[1].empty() && CloudBase[1].empty());
  EXPECT_EQ(WeatherCommand, "CLEAR");
  EXPECT_FALSE(WeatherPending);
}

TEST_F(Environment, OtherSettingsListAndThePresetFile) {
  WeatherLines = Lines({"SUMMER,TT25", "[OTHER PRESETS]", "FOG,VD0.2", "[OTHER MORE]", "RAIN,PR3"});
  Click(187, "OTHER@");
  EXPECT_EQ(MessageId, "OTHER WEATHER SETTINGS");
  EXPECT_TRUE(MessageActive);
  EXPECT_EQ(MessageList[0], "FOG&[OTHER MORE]&RAIN&");
  // Without an "[OTHER" line nothing is shown, but the list id is set.
  MessageActive = false;
  MessageId.clear();
  WeatherLines = Lines({"SUMMER,TT25"});
  Click(187, "OTHER@");
  EXPECT_EQ(MessageId, "OTHER WEATHER SETTINGS");
  EXPECT_FALSE(MessageActive);
  // The label must be exactly "OTHER@".
  MessageId.clear();
  Click(187, "OTHER@^");
  EXPECT_TRUE(MessageId.empty());

  Click(189, "EDIT FILE@");
  EXPECT_TRUE(EditActive);
  EXPECT_EQ(EditFileName, ".\\configs\\weather.txt");
}

TEST_F(Environment, CommandAndClearingItems) {
  const auto fill = [] {
    for (size_t n = 1; n <= 3; ++n) {
      CloudBase[n] = CloudTop[n] = CloudCover[n] = CloudTurb[n] = CloudIcing[n] = "2";
      CloudPrecip[n] = "2";
    }
    for (size_t n = 1; n <= 4; ++n) WindTop[n] = WindDir[n] = WindSpeed[n] = "9";
    VisBase[1] = VisTop[1] = VisDist[1] = "5";
    Pressure[1] = "1000.0";
    Pressure[2] = "29.53";
    TempValue[0] = TempDew[0] = TempVariation[0] = "7";
    AppliedWindTop[4] = AppliedWindDir[4] = AppliedWindSpeed[4] = "4";
    AppliedWindTop[3] = "3";
  };

  fill();
  WeatherPending = true;
  Click(179, "UNDO CHANGES@");
  EXPECT_FALSE(WeatherPending);
  EXPECT_TRUE(CloudBase[3].empty() && CloudTop[1].empty() && WindSpeed[3].empty());
  EXPECT_EQ(WindTop[4], "9");  // the fourth wind layer is not undone
  EXPECT_TRUE(AppliedWindTop[4].empty() && AppliedWindDir[4].empty() &&
              AppliedWindSpeed[4].empty());
  EXPECT_EQ(AppliedWindTop[3], "3");
  EXPECT_TRUE(VisDist[1].empty() && Pressure[1].empty());
  EXPECT_EQ(Pressure[2], "29.53");
  EXPECT_EQ(CloudCover[1], "2");
  EXPECT_TRUE(WeatherCommand.empty());

  Click(177, "SET WEATHER@");
  EXPECT_EQ(WeatherCommand, "CLEARSET");

  ResetProcessState();
  fill();
  Click(181, "CLR CLOUDS@");
  EXPECT_TRUE(WeatherPending);
  EXPECT_EQ(CloudBase[3], "0");
  EXPECT_EQ(CloudTop[1], "0");
  EXPECT_EQ(CloudCover[1], "2");
  EXPECT_TRUE(WeatherCommand.empty());

  // "CLR WINDS" also holds "CLR W": the winds go to 0, then everything is
  // emptied and cleared.
  ResetProcessState();
  fill();
  Click(183, "CLR WINDS@");
  EXPECT_FALSE(WeatherPending);
  EXPECT_TRUE(WindTop[4].empty() && WindDir[1].empty());
  EXPECT_EQ(WeatherCommand, "CLEAR");

  for (const char* label : {"CLR WEATHER@", "CAVOK@"}) {
    SCOPED_TRACE(label);
    ResetProcessState();
    fill();
    WeatherPending = true;
    Click(185, label);
    EXPECT_FALSE(WeatherPending);
    EXPECT_EQ(WeatherCommand, "CLEAR");
    EXPECT_TRUE(CloudBase[1].empty() && CloudPrecip[3].empty() && CloudTurb[2].empty() &&
                CloudIcing[3].empty() && WindSpeed[4].empty() && VisTop[1].empty() &&
                Pressure[1].empty() && Pressure[2].empty() && TempValue[0].empty());
    // Cover, dew point and variation stay.
    EXPECT_EQ(CloudCover[2], "2");
    EXPECT_EQ(TempDew[0], "7");
    EXPECT_EQ(TempVariation[0], "7");
  }
}

TEST_F(Environment, ClockDateAndTrafficGoToTheSimulator) {
  struct Row {
    const char* name;
    const char* typed;
    double version;
    std::vector<uint8_t> hoursMinutes;
    bool clockWord;
  };
  const Row rows[] = {
      {"hours and minutes", "0930", 10, {9, 30}, false},
      {"hours only", "14", 10, {14, 0}, false},
      {"limited", "2575", 10, {23, 59}, false},
      {"older simulator takes the clock word too", "1200", 7.0, {12, 0}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    SimVersion = r.version;
    sim_.SeedValue<int16_t>(0x0248, 0);
    sim_.ClearLog();
    EntryCommand = "SETTIME";
    Type(r.typed);
    // Sent at once, no poll needed.
    EXPECT_EQ(sim_.ReadValue<uint8_t>(0x023B), r.hoursMinutes[0]);
    EXPECT_EQ(sim_.ReadValue<uint8_t>(0x023C), r.hoursMinutes[1]);
    EXPECT_EQ(sim_.ReadValue<int16_t>(0x0248), r.clockWord ? 3 : 0);
  }

  EntryCommand = "SETDATE";
  Type("01032024");
  PollNow();
  EXPECT_EQ(sim_.ReadValue<int16_t>(0x023E), 61);
  EXPECT_EQ(sim_.ReadValue<int16_t>(0x0240), 2024);

  // The density: 1009 and the value at once; 1008 and the value a second
  // later, from the UI timer, without holding the display meanwhile.
  sim_.ClearLog();
  Click(193, "TRAFFIC/DENSITY@");
  Type("40");
  EXPECT_EQ(TrafficOn, 1);
  EXPECT_EQ(WordsAt(0x3110), (std::vector<uint16_t>{1009, 40}));
  plat::SleepMs(500);
  plat::RunDueTimers();
  PollNow();
  EXPECT_EQ(WordsAt(0x3110).size(), 2u);
  plat::SleepMs(600);
  plat::RunDueTimers();
  PollNow();
  EXPECT_EQ(WordsAt(0x3110), (std::vector<uint16_t>{1009, 40, 1008, 40}));
  plat::SleepMs(2000);
  plat::RunDueTimers();
  PollNow();
  EXPECT_EQ(WordsAt(0x3110).size(), 4u);  // once per density

  sim_.ClearLog();
  TrafficOn = 0;
  EntryCommand = "SETTRAFFIC";
  Type("150");
  PollNow();
  EXPECT_TRUE(WordsAt(0x3110).empty());
  EXPECT_EQ(TrafficOn, 0);
}

// The whole road on the page as it lays itself out: a pressure and a cloud
// layer typed, SET WEATHER clicked, the writer run by the main cycle.
TEST_F(Environment, TypedWeatherReachesTheWeatherArea) {
  RefAlt = 500;
  SimVersion = 10;
  EXPECT_EQ(ClickShown("-@"), 6);  // the first value cell: QFE in hectopascals
  EXPECT_EQ(EntryCommand, "SETHPA");
  Type("1020");
  EXPECT_EQ(ClickShown("1020.0@*"), 6);  // the pending value is shown marked
  Type("1020");
  EXPECT_EQ(PageSlot[SlotAt(1, 6)], "30.12@*");

  PageSlot = {};
  EnvironmentSection();
  EXPECT_EQ(PageSlot[68], "-@");
  IMenuOp("ENVIRONMENT", 68);  // cloud layer 1 base, then its top
  Type("2000");
  Type("5000");
  for (int i = 0; i < 3; ++i) {
    PageSlot = {};
    EnvironmentSection();
    IMenuOp("ENVIRONMENT", 112);  // cover of layer 1: 1, 2, 3
  }
  ClickShown("SET WEATHER@");
  EXPECT_EQ(WeatherCommand, "CLEARSET");

  sim_.ClearLog();
  for (int i = 0; i < 12 && !WeatherCommand.empty(); ++i) WeatherProc();
  EXPECT_TRUE(WeatherCommand.empty());
  EXPECT_EQ(sim_.ReadValue<int16_t>(0xC800), 2);           // set
  EXPECT_EQ(sim_.ReadValue<int16_t>(0xC828), 1020 * 16);   // the pressure, in sixteenths
  EXPECT_EQ(sim_.ReadValue<int16_t>(0xCA7C), 1);           // one cloud layer
  EXPECT_EQ(sim_.ReadValue<int16_t>(0xCA82), 762);         // (2000 + 500) ft
  EXPECT_EQ(sim_.ReadValue<int16_t>(0xCA80), 1676);        // (5000 + 500) ft
  EXPECT_EQ(sim_.ReadValue<uint8_t>(0xCA86), 3);
  EXPECT_FALSE(WeatherPending);
  // Sent: the page now shows the applied values unmarked.
  PageSlot = {};
  EnvironmentSection();
  EXPECT_EQ(PageSlot[68], "2000@");
  EXPECT_EQ(PageSlot[112], "3@");
}

TEST_F(Environment, PageLaysOutPresetsBeforeTheOtherList) {
  WeatherLines = Lines({"SUMMER,TT25", "LOW/FOG,VD0.5", ",CB100", "A@B,VD1", "[OTHER]", "RAIN,PR3"});
  PageSlot = {};
  EnvironmentSection();
  // Every other row: each preset's button is two rows high.
  EXPECT_EQ(PageSlot[SlotAt(9, 1)], "/SUMMER/?");
  EXPECT_TRUE(PageSlot[SlotAt(9, 2)].empty());
  EXPECT_EQ(PageSlot[SlotAt(9, 3)], "LOW/FOG?");
  EXPECT_TRUE(PageSlot[SlotAt(9, 5)].empty());  // nameless, marked and "other" presets are not shown
  // A value from a file that holds grid markers or "?" is shown cut there.
  CloudBase[1] = "12?3";
  TrafficOn = 1;
  EnvironmentSection();
  EXPECT_EQ(PageSlot[68], "12@*");
  EXPECT_EQ(PageSlot[SlotAt(8, 15)], "TRAFFIC/TOGGLE@^");
  // The preset's own cell applies it.
  IMenuOp("ENVIRONMENT", static_cast<int16_t>(SlotAt(9, 3)));
  EXPECT_EQ(VisDist[1], "0.5");
  EXPECT_EQ(WeatherCommand, "CLEARSET");
}

}  // namespace
