#include "app/instructor/selection/map_buttons.h"

#include <string>

#include "app/core/editor_file.h"
#include "app/core/file_checks.h"
#include "app/core/map_centre.h"
#include "app/core/program_callbacks.h"
#include "app/core/reference_airport_state.h"
#include "app/core/run_log.h"
#include "app/core/settings_record.h"
#include "app/core/settings_state.h"
#include "app/core/simulator_files.h"
#include "app/core/startup_state.h"
#include "app/core/text_case.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/ui/list_choice_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/reference_lists.h"
#include "app/instructor/selection/selection_state.h"
#include "app/map/map_lists.h"
#include "app/ui/input_handlers.h"
#include "app/ui/keys/chain_steps.h"
#include "app/ui/keyboard_help.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

bool Contains(std::string_view text, std::string_view part) {
  return ItemHas(text, part);
}

void Toggle(Flag16& f) {
  f = !f;
}
void ToggleRebuild(Flag16& f) {
  f = !f;
  glData(2);
}

// Zoom is negative; -1.0 is the nearest the map goes.
void ZoomBy(double factor) {
  Settings.Zoom *= factor;
  if (Settings.Zoom > -1.0) Settings.Zoom = -1.0;
  ProgramCallbacks().GPS_Timer();
}

struct MapButton {
  std::string_view keyword;
  void (*action)();
};

const MapButton kMapButtons[] = {
    {"FONT +", [] {
       Settings.FontSize += 0.1f;
       if (Settings.FontSize > 2.0f) Settings.FontSize = 0.6f;  // starts again at the small end
     }},
    {"FONT -", [] {
       Settings.FontSize -= 0.1f;
       if (Settings.FontSize < 0.6f) Settings.FontSize = 0.6f;
     }},
    {"TRAFFIC", [] {
       DisableTCAS = !DisableTCAS;
       ProgramCallbacks().GPS_Timer();
     }},
    {"CTR AIRCR", MapBackToAircraft},
    {"ZOOM IN", [] { ZoomBy(0.9); }},
    {"ZOOM OUT", [] { ZoomBy(1 / 0.9); }},
    {"MEASURE", [] {
       MeasureActive = !MeasureActive;
       MeasureLineTime = plat::SecondsSinceMidnight();
     }},
    {"REF AIRP", [] {
       RefAirportShown = !RefAirportShown;
       glData(2);
     }},
    {"REF APT/SELECT", OpenReferenceAirportList},
    {"REF RWY/SELECT", OpenReferenceRunwayList},
    {"GATE/SELECT", OpenSelectGateList},
    {"PAN MODE", [] { MapSelectMode = false; }},
    {"SELECT MODE", [] { MapSelectMode = true; }},
    // Off whatever non-zero value the switch holds (a -1 saved by an
    // earlier run reads as on, so one press must turn it off); on is 1.
    {"ATC RINGS", [] { Settings.AirportCircle = !Settings.AirportCircle; }},
    {"TAXIWAYS", [] {
       TaxiwaysShown = !TaxiwaysShown;
       ApdKey.clear();
       if (TaxiwaysShown) glData(2);
     }},
    {"NORTH UP", [] { Toggle(Settings.AircraftHeading); }},
    {"PLOT", [] { ToggleRebuild(Settings.ShowTrace); }},
    {"FLIGHTPLAN", [] {
       Toggle(Settings.PlanMode);
       if (Settings.PlanMode) glData(2);
     }},
    {"INFO", [] { Toggle(Settings.ShowInfo); }},
    {"MAP", [] { ToggleRebuild(Settings.ShowMap); }},
    {"FREQ", [] { ToggleRebuild(Settings.ShowFreq); }},
    {"ID", [] { ToggleRebuild(Settings.ShowID); }},
    {"NAME", [] { ToggleRebuild(Settings.ShowName); }},
    {"FIXES", [] { ToggleRebuild(Settings.ShowFIX); }},
    {"HELP", [] { ToggleKeyboardHelp(); }},
    {"FIND", [] {
       FeedKeyDown(70, 2);  // Ctrl+F
     }},
    {"ROSE", [] { ToggleRebuild(Settings.ShowRose); }},
    {"RUNWAY", [] { ToggleRebuild(Settings.ShowRwy); }},
    {"AIRPORT", [] { ToggleRebuild(Settings.ShowAirp); }},
    {"VOR", [] { ToggleRebuild(Settings.ShowVOR); }},
    {"NDB", [] { ToggleRebuild(Settings.ShowNDB); }},
    {"ILS", [] { ToggleRebuild(Settings.ShowILS); }},
};

// Whether a Windows name's last part, after its last "\" or "/", is
// aircraft.cfg (in any case, as Windows finds it).
bool IsAircraftCfgName(std::string_view path) {
  const size_t sep = path.find_last_of("\\/");
  return LowerCaseText(sep == std::string_view::npos ? path : path.substr(sep + 1)) ==
         "aircraft.cfg";
}

// The aircraft's file opens only inside the simulator's folder as the mount
// points map it: its path comes from the offset space, which any program
// connected to the simulator can write, and the editor would show whatever
// file of this computer it named. Only a file named aircraft.cfg opens: a
// model path the configuration's name could not be put into (no folder in
// it) names the flight-model file itself, binary, which a save would
// rewrite as text.
void EditAircraftCfg() {
  std::string_view why;
  if (!IsAircraftCfgName(AircraftCfgPath))
    why = "not an aircraft.cfg";
  else if (FsPath.empty())
    why = "simulator folder not known yet";
  else
    why = SimulatorFileRefusal(AircraftCfgPath, FsPath);
  if (!why.empty()) {
    ShowNotOpened(AircraftCfgPath, why);
    return;
  }
  LoadTextFile(AircraftCfgPath);
}

}  // namespace

void FileViewButtons(std::string_view label) {
  if (Contains(label, "VIEW APPLOG")) LoadTextFile(RunLogFileName());
  if (Contains(label, "VIEW LOGBOOK")) LoadTextFile("logbook.txt");
  if (Contains(label, "VIEW FLIGHTS")) LoadTextFile("flights.txt");
  if (CurrentPage == "FLIGHT MODEL" && Contains(label, "EDIT AIRCRAFT.CFG")) {
    // The simulator has not named its aircraft's model yet (the stand-in's
    // demo flight names none).
    if (AircraftCfgPath.empty())
      ShowNotOpened("aircraft.cfg", "aircraft folder not known yet");
    else
      EditAircraftCfg();
  }
}

void MapPageInput(int32_t slot) {
  const std::string label = SlotText(slot);  // an action may rewrite the grid
  FileViewButtons(label);
  if (CurrentPage != "MAP") return;
  MapButtonSlot = static_cast<int16_t>(slot);
  for (const MapButton& b : kMapButtons) {
    if (Contains(label, b.keyword)) b.action();
  }
}

