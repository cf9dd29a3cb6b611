// The exact items of the item selection: a table from item text to its
// action. The first entry whose text equals the item runs.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/core/approach_state.h"
#include "app/core/cache_state.h"
#include "app/core/control_pages.h"
#include "app/core/fail_pages.h"
#include "app/core/hold_state.h"
#include "app/core/link_wrappers.h"
#include "app/core/map_frame_state.h"
#include "app/core/page_change.h"
#include "app/core/sessions_file.h"
#include "app/core/setters_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/status_line.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/menu_state.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/plot_trace_state.h"
#include "app/instructor/gear_lever.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/selection/item_steps.h"
#include "app/instructor/selection/saved_positions.h"
#include "app/instructor/selection/selection_state.h"
#include "app/instructor/training/approach_report.h"
#include "app/map/map_lists.h"
#include "app/map/route_state.h"
#include "app/ui/dialog_open.h"
#include "app/ui/keys/dialog_keys.h"
#include "app/ui/reposition_state.h"

namespace {

constexpr int32_t kFlapsOffset = 0x0BDC;  // flaps lever, 0 up to 16383 full
constexpr double kVPathFullSpan = 50000;  // feet; VPathAlt 0 stands for it

// A pushback command: the same command again asks the main cycle to stop.
void Pushback(int32_t command) {
  TurnCount = TurnCount == command ? -1 : command;
}

void ShowPage(std::string_view page) {
  GoToPage(std::string(page));
}

// MAIN on the SCRATCHPAD page cancels the open entry as ESC does (nothing
// is executed): the page is the entry itself, which would otherwise come
// straight back over the main page.
void GoToMain() {
  if (CurrentPage == "SCRATCHPAD" && EntryOpen) {
    int16_t key = 27, shift = 0;
    ValueEntryKey(key, shift);
  }
  ShowPage(DAVAzedede ? "FSC CONNECT" : "");
}

void VPathRangeBy(double nm) {
  VPathRange = std::max(0.0, VPathRange + nm);
}

void Exit() {
  if (DisableExit || FullScreenMode) {
    AskSimShutdown();
  } else {
    InstructorVisible = false;
  }
}

// Written and opened; a report that cannot be says why in the status line.
void Report() {
  if (InstructorStation) ApproachReportItem();
}

void ResetData() {
  ApproachPoints.assign(1, ApproachPoint{});
  PlotIndex = 0;
  PlotLat.assign(1, 0);
  PlotLon.assign(1, 0);
  PlotAlt.assign(1, 0);
}

struct ExactItemEntry {
  std::string_view item;
  void (*action)();
};

// Pages whose item is the page's own name.
constexpr std::array<std::string_view, 24> kPageItems{
    "ATTITUDE",    "MAP",         "INSTRUMENTS",     "HUD",          "TEST",     "CONFLICT",
    "APPROACH",    "UDP",         "HARDWARE",        "OBJECTS",      "CAN BUS",  "DEPT",
    "PROJECTORS",  "FSC CONNECT", "VIDEO",           "HTTP SERVER",  "FLIGHT CONTROLS",
    "FLIGHT MODEL", "POSITION",   "CHECK SYSTEM",    "VPATH",        "LOAD/FUEL", "LOGGER",
    "ENVIRONMENT"};

const ExactItemEntry kExactItems[] = {
    // Simulator, display and option items.
    {"SET FLAPS UP", [] { LinkWriteL(kFlapsOffset, 0); }},
    {"SET FLAPS FULL", [] { LinkWriteL(kFlapsOffset, 16383); }},
    {"SET GEAR UP", [] { SetGear(0); }},
    {"SET GEAR DOWN", [] { SetGear(1); }},
    {"FUEL PAGE",
     [] {
       PageChanged = true;
       LoadPageShown = false;
     }},
    {"LOAD PAGE",
     [] {
       PageChanged = true;
       LoadPageShown = true;
     }},
    {"WEIGHT KG", [] { WeightKG = false; }},  // the label shown while in kilograms
    {"WEIGHT LB", [] { WeightKG = true; }},
    {"BLACK DISPLAY", [] { InstBlack = true; }},
    {"BLUE DISPLAY", [] { InstBlack = false; }},
    {"MAP SCREEN MODE", [] { FullScreenMode = false; }},
    {"INSTRUCTOR - FULL SCREEN MODE", [] { FullScreenMode = true; }},
    {"DISABLE MAP", [] { AltKeyDown = !AltKeyDown; }},
    {"DISABLE TCAS", [] { DisableTCAS = !DisableTCAS; }},
    {"REDUCED INFO", [] { PhaseMonitor = false; }},
    {"FULL INFO", [] { PhaseMonitor = true; }},
    {"FLT FREEZE", [] { PressHold(kHoldFlightFreeze, "FLT FREEZE"); }},
    {"FREEZE", [] { PressHold(kHoldPaused, "FREEZE"); }},
    {"SLEW", [] { PressHold(kHoldSlew, "SLEW"); }},
    {"START SCAN", [] { ScanRunning = true; }},
    {"STOP SCAN", [] { ScanRunning = false; }},
    {"SCAN RESET", [] { ScanList.fill(""); }},
    {"RESET DATA", ResetData},
    {"REPORT", Report},
    // Pages with more to do than showing themselves.
    {"AUTOMATIC SCAN", [] { ShowPage("SCAN"); }},
    {"CONTROL",
     [] {
       ShowPage("CONTROL");
       LoadControl();
     }},
    {"SESSIONS",
     [] {
       ShowPage("SESSIONS");
       LoadSessions();
     }},
    {"FAIL",
     [] {
       ShowPage("FAIL");
       LoadFail();
     }},
    {"MALFUNCTIONS",
     [] {
       ShowPage("FAIL");
       LoadFail();
     }},
    {"VIEW",
     [] {
       glData(2);
       ShowPage("VIEW");
     }},
    {"MAIN", GoToMain},
    // Window, menu and file items.
    {"EXIT", Exit},
    {"MENU",
     [] {
       if (DisableMenu)
         ShowStatus("MENU ACCESS DISABLED");
       else
         MenuOpen = true;
     }},
    {"SAVE POSITION", [] { AskForValue("SAVEPOS", "SAVE POSITION NAME", 20); }},
    {"LOAD POSITION", OpenLoadPositionList},
    // The vertical-profile window.
    {"CLIMB", [] { VPathRange = 0; }},
    // A route shorter than the window starts it at 0, not before the route.
    {"DESCENT", [] { VPathRange = std::max(0.0, std::floor((VPathTop - 100) / 100) * 100); }},
    {"+100 NM", [] { VPathRange += 100; }},
    {"-100 NM", [] { VPathRangeBy(-100); }},
    {"+10 NM", [] { VPathRange += 10; }},
    {"-10 NM", [] { VPathRangeBy(-10); }},
    {"+5000 FT", [] { VPathAlt = std::min(kVPathFullSpan, VPathAlt + 5000); }},
    {"-5000 FT", [] { VPathAlt = VPathAlt - 5000 < 5000 ? 0 : VPathAlt - 5000; }},
    // Pushback: 1 left, 2 straight, 3 right.
    {"PUSHBACK", [] { Pushback(2); }},
    {"LEFT^", [] { Pushback(1); }},
    {"    LEFT^", [] { Pushback(1); }},
    {"RIGHT^", [] { Pushback(3); }},
    {"CENTER^", [] { Pushback(2); }},
    {" CENTER^", [] { Pushback(2); }},
    // The 3-D model's view direction.
    {"SIDE^", [] { DxfView = 0; }},
    {"FRONT^", [] { DxfView = 1; }},
    {"REAR^", [] { DxfView = 2; }},
    {"TOP^", [] { DxfView = 3; }},
};

}  // namespace

void AskSimShutdown() {
  if (DisableExit) {
    ShowStatus("PROGRAM EXIT DISABLED");
    return;
  }
  OpenMessageList("SHUTDOWN SIM",
                  "NO - RETURN TO PROGRAM&QUIT - PROGRAM ONLY&YES - PROCEED WITH SIM SHUTDOWN&");
}

bool ExactItem(std::string_view item) {
  for (std::string_view page : kPageItems) {
    if (ItemIs(item, page)) {
      ShowPage(page);
      return true;
    }
  }
  for (const ExactItemEntry& e : kExactItems) {
    if (ItemIs(item, e.item)) {
      e.action();
      return true;
    }
  }
  return false;
}
