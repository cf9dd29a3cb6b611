// The instructor item selection: each item's effect on the program's state
// and the writes it sends, the fuel freeze on fetched and unfetched levels,
// the saved-positions list and the report.
#include "app/instructor/item_selection.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/approach_state.h"
#include "app/core/cache_state.h"
#include "app/core/config_files_state.h"
#include "app/core/hold_state.h"
#include "app/core/link_wrappers.h"
#include "app/core/map_frame_state.h"
#include "app/core/setters_state.h"
#include "app/core/settings_state.h"
#include "app/core/sim_status_state.h"
#include "app/core/startup_state.h"
#include "app/core/value_cache.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/menu_state.h"
#include "app/gfx/objects_state.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/plot_trace_state.h"
#include "app/instructor/selection/selection_state.h"
#include "app/instructor/training/sessions_state.h"
#include "app/map/route_state.h"
#include "app/ui/reposition_state.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "tests/instructor/instructor_fixture.h"

namespace {

using instest::Wr;

class ItemSelection : public instest::InstructorTest {
 protected:
  // The recorder holds a pointer to a vector local to the report test, so it is taken away here,
  // where it also happens after a failed assertion.
  void TearDown() override {
    plat::SetShellOpenRecorder(nullptr);
    InstructorTest::TearDown();
  }
  // Selects the item and sends what it queued, so that Writes() sees it.
  void Select(std::string item, int32_t slot = 0) {
    // The log is emptied before the item runs, so Writes() holds this item's records and none from
    // seeding or an earlier item.
    sim_.ClearLog();
    // IMenuSel takes the item by reference and may rewrite it, which is why Select has its own
    // copy by value. The empty text leaves the item as given.
    IMenuSel(item, slot, "");
    LinkRequest();
  }
};

// One item with its set-up and its check. The lambdas capture nothing and work on the program's
// globals, so a row depends on the state being reset before it runs.
struct ItemRow {
  const char* name;
  // Runs after the reset and after FsConnected is set, so it can override both.
  std::function<void()> before;
  const char* item;
  std::function<bool()> after;
};

// The simulator connected and read in a hold (its pause state's bits).
void SimulatorReadIn(int16_t hold) {
  // The pause state has to be in place before ReadHoldStep, which takes it over as the hold that
  // the buttons then reverse.
  FsConnected = true;
  SimPauseState = hold;
  ReadHoldStep();
}

// The hold rows read FreezeFlags as bits: SLEW from nothing gives 1, and a freeze added to that
// slew gives 9, so the freeze contributes 8. Taking the freeze off again leaves 1.
TEST_F(ItemSelection, ExactItemsChangeTheirState) {
  const ItemRow rows[] = {
      {"weight label shown in kg switches to lb", [] { WeightKG = true; }, "WEIGHT KG",
       [] { return !WeightKG; }},
      {"weight lb", [] {}, "WEIGHT LB", [] { return WeightKG; }},
      {"black display", [] {}, "BLACK DISPLAY", [] { return InstBlack; }},
      {"full screen", [] {}, "INSTRUCTOR - FULL SCREEN MODE", [] { return FullScreenMode; }},
      {"disable map toggles", [] { AltKeyDown = true; }, "DISABLE MAP", [] { return !AltKeyDown; }},
      {"disable tcas toggles", [] {}, "DISABLE TCAS", [] { return DisableTCAS; }},
      {"full info", [] {}, "FULL INFO", [] { return PhaseMonitor; }},
      // The hold buttons reverse the hold the simulator was read in.
      {"flight freeze added to a slew", [] { SimulatorReadIn(kHoldSlew); }, "FLT FREEZE",
       [] { return FreezeFlags == 9 && HoldChangeWaiting(); }},
      {"freeze off again", [] { SimulatorReadIn(kHoldSlew | kHoldPaused); }, "FREEZE",
       [] { return FreezeFlags == 1 && HoldChangeWaiting(); }},
      {"slew", [] { SimulatorReadIn(0); }, "SLEW", [] { return FreezeFlags == 1; }},
      {"no slew on a simulator that pauses to slew",
       [] {
         SimModeBit = true;
         SimulatorReadIn(0);
       },
       "SLEW",
       [] {
         // A refused slew must leave no trace: no flag set and no change waiting to be sent, just
         // the status text.
         return FreezeFlags == 0 && !HoldChangeWaiting() &&
                StatusText == "SLEW: SIMULATOR PAUSES TO SLEW";
       }},
      {"its own slew is let go",
       [] {
         // Here the slew bit is already set, so the same button that is refused in the row above
         // is accepted. It removes the slew bit alone and the pause bit stays.
         SimModeBit = true;
         SimulatorReadIn(kHoldSlew | kHoldPaused);
       },
       "SLEW", [] { return FreezeFlags == kHoldPaused && HoldChangeWaiting(); }},
      {"no hold without a simulator", [] { FsConnected = false; }, "FREEZE",
       [] {
         return FreezeFlags == 0 && !HoldChangeWaiting() && StatusText == "FREEZE: NO SIMULATOR";
       }},
      {"start scan", [] {}, "START SCAN", [] { return ScanRunning; }},
      {"scan reset", [] { ScanList[200] = "ABC"; }, "SCAN RESET",
       [] { return ScanList[200].empty(); }},
      {"load page", [] {}, "LOAD PAGE", [] { return LoadPageShown && PageChanged; }},
      {"page item", [] {}, "HUD", [] { return CurrentPage == "HUD"; }},
      {"automatic scan shows SCAN", [] {}, "AUTOMATIC SCAN", [] { return CurrentPage == "SCAN"; }},
      {"malfunctions shows FAIL", [] {}, "MALFUNCTIONS", [] { return CurrentPage == "FAIL"; }},
      {"main", [] { CurrentPage = "HUD"; }, "MAIN", [] { return CurrentPage.empty(); }},
      {"main of the connector edition", [] { DAVAzedede = true; }, "MAIN",
       [] { return CurrentPage == "FSC CONNECT"; }},
      {"lower case does nothing", [] { CurrentPage = "HUD"; }, "map",
       [] { return CurrentPage == "HUD"; }},
      {"menu", [] {}, "MENU", [] { return MenuOpen; }},
      {"menu disabled", [] { DisableMenu = true; }, "MENU",
       [] { return !MenuOpen && StatusText == "MENU ACCESS DISABLED"; }},
      {"exit hides the pages", [] { InstructorVisible = true; }, "EXIT",
       [] { return !InstructorVisible && !MessageActive; }},
      {"exit in full screen asks", [] { FullScreenMode = true; }, "EXIT",
       [] {
         return MessageActive && MessageId == "SHUTDOWN SIM" &&
                MessageList[0] ==
                    "NO - RETURN TO PROGRAM&QUIT - PROGRAM ONLY&YES - PROCEED WITH SIM SHUTDOWN&";
       }},
      {"exit disabled, also in full screen",
       [] { DisableExit = FullScreenMode = InstructorVisible = true; }, "EXIT",
       [] { return InstructorVisible && !MessageActive && StatusText == "PROGRAM EXIT DISABLED"; }},
      {"save position asks for the name", [] { EntryText = "KEPT"; }, "SAVE POSITION",
       [] {
         // The name entry keeps the text already typed, whereas the speed entry in the next row
         // starts empty.
         return EntryOpen && EntryCommand == "SAVEPOS" && EntryPrompt == "SAVE POSITION NAME" &&
                EntryMaxLen == 20 && EntryText == "KEPT";
       }},
      {"force ias entry", [] { EntryText = "12"; }, "FORCE IAS 150",
       [] {
         return EntryOpen && EntryCommand == "SETIASNOW" && EntryPrompt == "FORCE SPEED#" &&
                EntryMaxLen == 3 && EntryText.empty();
       }},
      {"default ias entry", [] {}, "DEFAULT IAS 200",
       [] { return EntryCommand == "SETIAS" && EntryPrompt == "SET DEFAULT SPEED#"; }},
      {"receiver entry on the INSTRUMENTS page", [] { CurrentPage = "INSTRUMENTS"; }, "ANY",
       [] {
         return EntryOpen && EntryPrompt == "FREQ/ID ADF1" && EntryCommand == "FRQINPUT" &&
                EntryMaxLen == 6;
       }},
      {"position target from part of a name", [] { CurrentPage = "POSITION"; }, " NM",
       [] { return RepositionTarget == " NM"; }},
      {"model view", [] {}, "REAR^", [] { return DxfView == 2; }},
      {"sim rate ends the call", [] {}, "SIM RATE 4 X",
       [] {
         // The 4 X in the item does not pick a rate. The item opens the whole list, and a rate is
         // set when an option of that list is chosen.
         return MessageActive && MessageId == "SIM RATE" &&
                MessageList[0] == "NORMAL FLIGHT&SIM RATE 2 X&SIM RATE 4 X&SIM RATE 8 X&";
       }},
      {"reset data",
       [] {
         // Filled with more than one element each, so the check can see them shrink. They end at
         // size 1 rather than empty, which keeps index 0 valid.
         PlotIndex = 7;
         PlotLat.assign(5, 1.0);
         ApproachPoints.resize(4);
       },
       "RESET DATA",
       [] { return PlotIndex == 0 && PlotLat.size() == 1 && ApproachPoints.size() == 1; }},
  };
  for (const ItemRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The order matters: the reset wipes what the previous row left, the link is then marked as
    // connected, and the row's own set-up comes last. The "no hold without a simulator" row relies
    // on this to switch the link off again.
    ResetProcessState();
    FsConnected = true;
    row.before();
    Select(row.item, 25);
    EXPECT_TRUE(row.after());
  }
}

// Calls IMenuSel directly because Select would hide the change in its own copy. The replacement
// text is also what gets acted on, as the page becomes MAP.
TEST_F(ItemSelection, TextReplacesTheCallersItem) {
  std::string item = "SOMETHING";
  IMenuSel(item, 0, "MAP");
  EXPECT_EQ(item, "MAP");
  EXPECT_EQ(CurrentPage, "MAP");
}

TEST_F(ItemSelection, SpeedAndFlapItemsWriteAtOnce) {
  const std::tuple<const char*, int16_t, std::vector<std::string>> rows[] = {
      {"IAS 2500", 250, {Wr(0x0558, 2, 250)}},  // begins with "IAS 250"
      {"IAS 150^", 150, {Wr(0x0558, 2, 150)}},
      {"IAS2500", 0, {}},
      {"SET FLAPS FULL", 0, {Wr(0x0BDC, 4, 16383)}},
      {"SET FLAPS UP", 0, {Wr(0x0BDC, 4, 0)}},
  };
  for (const auto& [item, ias, writes] : rows) {
    SCOPED_TRACE(item);
    // Cleared for each row, otherwise "IAS2500", which must not match for want of the space, would
    // still show the 150 of the row before.
    RepositionIAS = 0;
    Select(item);
    EXPECT_EQ(RepositionIAS, ias);
    EXPECT_EQ(Writes(), writes);
  }
}

// Steps are limited at both ends: 48000 + 5000 would be 53000 but stops at 50000, and 50 - 100 NM
// stops at 0. The lower altitude end is not a plain limit at zero, since 7000 - 5000 would leave
// 2000 and yet 0 is expected.
TEST_F(ItemSelection, VerticalProfileWindow) {
  struct Row {
    const char* item;
    double range, alt, top;
    double wantRange, wantAlt;
  };
  const Row rows[] = {
      {"-5000 FT", 0, 10000, 0, 0, 5000},   {"-5000 FT", 0, 7000, 0, 0, 0},
      {"-5000 FT", 0, 5000, 0, 0, 0},       {"+5000 FT", 0, 48000, 0, 0, 50000},
      {"+5000 FT", 0, 0, 0, 0, 5000},       {"DESCENT", 30, 0, 347, 200, 0},
      {"DESCENT", 30, 0, 50, 0, 0},  // a short route starts the window at its start
      {"-100 NM", 50, 0, 0, 0, 0},          {"+100 NM", 50, 0, 0, 150, 0},
      {"-10 NM", 15, 0, 0, 5, 0},           {"CLIMB", 300, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.item) + " " + std::to_string(r.alt) + " " + std::to_string(r.top));
    // All three inputs are set for every row, so the rows do not depend on their order although
    // the state is not reset between them.
    VPathRange = r.range;
    VPathAlt = r.alt;
    VPathTop = r.top;
    Select(r.item);
    EXPECT_EQ(VPathRange, r.wantRange);
    EXPECT_EQ(VPathAlt, r.wantAlt);
  }
}

// The steps form one sequence and must keep their order, as each starts from the TurnCount the
// last one left. Repeating a command ends it with -1, while a different direction replaces the
// current one, as RIGHT (3) followed by CENTER (2). Leading spaces in the item make no difference.
TEST_F(ItemSelection, PushbackCommands) {
  const std::pair<const char*, int32_t> steps[] = {
      {"PUSHBACK", 2}, {"PUSHBACK", -1}, {"LEFT^", 1}, {"    LEFT^", -1},
      {"RIGHT^", 3},   {" CENTER^", 2},  {"CENTER^", -1}};
  for (auto [item, want] : steps) {
    SCOPED_TRACE(item);
    Select(item);
    EXPECT_EQ(TurnCount, want);
  }
}

TEST_F(ItemSelection, FuelFreezeCapturesTheSimulatorsLevels) {
  for (int tank = 1; tank <= 11; ++tank) {
    // The tanks lie in two blocks with 8 bytes per tank: tank 3 is at 0x0B74 + 16 = 0x0B84, tank 9
    // at 0x1244 + 8 = 0x124C.
    const int32_t at = tank <= 7 ? 0x0B74 + 8 * (tank - 1) : 0x1244 + 8 * (tank - 8);
    // Full scale is 8388608, so 4194304 reads as 50 percent and 6291456 as 75. The two blocks get
    // different levels so that a tank read from the wrong block shows up.
    sim_.SeedValue<int32_t>(static_cast<uint32_t>(at), tank <= 7 ? 4194304 : 6291456);
  }
  // No link: the levels cannot be read, and 0s would empty the tanks.
  FsConnected = false;
  Select("FUEL/FREEZE@$");
  EXPECT_FALSE(LoadPageMode);
  EXPECT_EQ(StatusText, "FUEL LEVELS NOT READ YET");
  EXPECT_EQ(FrozenFuel[1], 0);

  // Linked, from a cold cache: the levels of the moment.
  FsConnected = true;
  Select("FUEL/FREEZE@$");
  EXPECT_TRUE(LoadPageMode);
  for (int tank = 1; tank <= 7; ++tank) EXPECT_EQ(FrozenFuel[tank], 50) << tank;
  for (int tank = 8; tank <= 11; ++tank) EXPECT_EQ(FrozenFuel[tank], 75) << tank;

  // Off keeps the captured levels.
  sim_.SeedValue<int32_t>(0x0B74, 0);
  // The first tank was just emptied in the simulator, so a 50 afterwards can only be the captured
  // level and not a new reading.
  Select("FUEL/FREEZE@");
  EXPECT_FALSE(LoadPageMode);
  EXPECT_EQ(FrozenFuel[1], 50);
}

TEST_F(ItemSelection, LoadPositionListsTheSavedNames) {
  // A leftover entry from an earlier list, which opening this one has to clear.
  FindList[3] = "OLD";
  // The name is what stands before the "#". The middle line has none and is skipped, and the last
  // line ends without a carriage return, so both line endings are covered.
  folder_.write("positions.txt",
                "EGLL 27R#, 051.4775000000, -000.4614000000, 00083.0, 00270.0, 00000.0\r\n"
                "no name here\r\n"
                "LSZH#, 047.4, 008.5, 1400.0, 00160.0, 00000.0\n");
  Select("LOAD POSITION");
  EXPECT_TRUE(ConfirmPending);
  EXPECT_TRUE(MessageActive);
  EXPECT_EQ(MessageId, "LOAD POSITION");
  EXPECT_EQ(MessageList[0], "EGLL 27R&LSZH&");
  EXPECT_EQ(MenuName, "LOAD POSITION");
  EXPECT_TRUE(FindList[3].empty());

  for (const char* content : {"", "no saved line\r\n"}) {
    SCOPED_TRACE(content);
    // The list opened above would still be active without this reset, and the check that no list
    // opens would fail.
    ResetProcessState();
    folder_.write("positions.txt", content);
    Select("LOAD POSITION");
    EXPECT_FALSE(MessageActive);
    EXPECT_EQ(StatusText, "NOT FOUND");
  }
}

TEST_F(ItemSelection, ReportOnlyInTheInstructorEditionAndSaysWhenItFails) {
  std::vector<std::vector<std::string>> opened;
  // Shell opens are recorded in this vector, which lets the test count them.
  plat::SetShellOpenRecorder(&opened);
  InstructorStation = false;
  // The folder exists before the first try, so the missing file there is due to the edition and
  // not to a failed write.
  plat::MakeDir(folder_.path() + "/reports");
  Select("REPORT");
  EXPECT_EQ(folder_.read("reports/output.svg"), "<missing>");

  InstructorStation = true;
  Select("REPORT");
  EXPECT_NE(folder_.read("reports/output.svg"), "<missing>");
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(StatusText, "");

  // Without the reports folder nothing is written, and the status says so.
  std::filesystem::remove_all(folder_.path() + "/reports");
  Select("REPORT");
  EXPECT_NE(StatusText, "");
  // Still 1: a report that could not be written is not opened either.
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ItemSelection, PageItemsActOnTheirPageOnly) {
  struct Row {
    const char* name;
    const char* page;
    bool acts;
  } rows[] = {
      {"the objects page closes the object", "OBJECTS", true},
      {"another page does not", "HUD", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Set again for each row, because the first row closes the object and the second needs one
    // that could be closed.
    ObjectFile = "TOWER.OBJ";
    CurrentPage = r.page;
    Select("CLOSE OBJECT");
    EXPECT_EQ(ObjectFile.empty(), r.acts);
  }
  // The SESSIONS page with a session chosen takes its starting state.
  SessionsLoaded = "CIRCUITS";
  SessionStartState.clear();
  // A session is already chosen at this point, so the page alone decides that the item does
  // nothing here. On SESSIONS the same item is stored without its slash.
  CurrentPage = "HUD";
  Select("COLD/DARK");
  EXPECT_EQ(SessionStartState, "");
  CurrentPage = "SESSIONS";
  Select("COLD/DARK");
  EXPECT_EQ(SessionStartState, "COLDDARK");
}

}  // namespace
