// The position lists: the map's SETPOSITION list, the answer to "CONFIRM
// REPOSITION" and the choice of a saved position.
#include <cmath>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/housekeeping_state.h"
#include "app/core/link_api.h"
#include "app/core/map_centre.h"
#include "app/core/program_callbacks.h"
#include "app/core/run_log.h"
#include "app/core/status_line.h"
#include "app/core/step_guard.h"
#include "app/ui/list_choice_state.h"
#include "app/instructor/lists/instructor_lists.h"
#include "app/instructor/reposition.h"
#include "app/ui/reposition_request.h"
#include "app/ui/reposition_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/map/map_lists.h"
#include "app/gfx/overlay_state.h"
#include "app/ui/dialog_open.h"
#include "app/ui/keys/chain_steps.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/positions_file.h"
#include "platform/clock.h"

namespace {

constexpr double kOnGroundBelowFt = 100;  // radio altitude at or below: put on the ground
constexpr int32_t kSlowestAirborneKt = 10;

enum SetPositionOption {
  kReturnToFs = 1,
  kHere = 2,
  kHereWithAltitude = 3,
  kHereWithAll = 4,
  kMeasure = 5
};

void PositionHere() {
  // The altitude and heading go with the aircraft's state of the moment, a
  // poll now into the pair the main cycle's poll uses. Without it (no link,
  // or the poll failed) nothing is asked of the simulator.
  if (ProgramCallbacks().PollAircraftNow() != 0) {
    WriteLog("position pick not taken: the simulator's state could not be read");
    return;
  }
  PendingLat = MouseLat;
  PendingLon = MouseLon;
  RepositionRequest = 1;
  AcftAltCopy = AcftAlt;
  PendingAlt = AcftRadAlt > kOnGroundBelowFt ? CLngClamped(AcftAltCopy) : 0;
  PendingHdg = KeepNorth(AcftHdg);
  RepositionTarget = PendingAlt == 0 ? "GROUND" : "POSITION";
}

}  // namespace

bool ChooseMapPosition() {
  // A position picked on the map needs the simulator: to read the
  // aircraft's altitude and heading, and to take the move.
  const bool move =
      MessageItem == kHere || MessageItem == kHereWithAltitude || MessageItem == kHereWithAll;
  if (move && RefuseMoveWithoutSimulator("POSITION")) {
    MessageClick = false;
    return true;
  }
  switch (MessageItem) {
    case kReturnToFs:
      MapBackToAircraft();
      break;
    case kHere:
      PositionHere();
      break;
    case kHereWithAltitude:
    case kHereWithAll:
      PendingLat = MouseLat;
      PendingLon = MouseLon;
      AskForValue(MessageItem == kHereWithAltitude ? "SETALTITUDE" : "SETPAHI1", "SET ALTITUDE#",
                  5);
      break;
    case kMeasure:
      MeasureLine = !MeasureLine;
      MeasureLineTime = plat::SecondsSinceMidnight();
      break;
    default:
      break;
  }
  MessageClick = false;
  return true;
}

bool ChooseConfirmation() {
  const bool yes = MessageItem == 1, no = MessageItem == 2;
  if (!yes && !no) return false;
  if (no) {
    // The request or the direct pick is dropped, and the logbook does not
    // name it.
    DropAskedReposition();
    return false;
  }
  // YES with the link down: a ground move goes on waiting where the user
  // sees it and is asked about again once a simulator connects; a move in
  // the air (or a direct pick) is refused and dropped, never made later on
  // whatever simulator connects.
  if (!FsConnected) {
    if (RepositionRequest != 0 && IsGroundTarget(RepositionTarget)) {
      ConfirmYes = false;
      ConfirmPending = false;
      return false;
    }
    const std::string target =
        RepositionTarget.empty() ? std::string("POSITION") : RepositionTarget;
    DropAskedReposition();
    RefuseMoveWithoutSimulator(target);
    return false;
  }
  if (RepositionRequest != 0) {
    // Armed here and consumed: the next request asks again.
    RepositionArmed = 1;
    ConfirmYes = false;
    ConfirmPending = false;
    return false;
  }
  // A direct pick waits for the answer: YES lets it go.
  ConfirmYes = true;
  return false;
}

bool ChooseSavedPosition() {
  const std::string name = ChosenOption();
  const std::optional<PositionLine> p = FindSavedPosition(name);
  if (!p) return false;
  // A hand-edited file may hold anything: every field is checked before
  // any of the pending reposition changes.
  const bool valid = std::fabs(p->lat) <= 90 && std::fabs(p->lon) <= 180 && p->alt >= -1500 &&
                     p->alt <= 100000 && p->hdg >= -360 && p->hdg <= 720 && p->ias >= 0 &&
                     p->ias <= 2000;
  if (!valid) {
    WriteLog("position not loaded, a value is out of range: " + name);
    ShowStatus("POSITION NOT VALID");
    return false;
  }
  // In the air (flown on at its speed) it is refused without a simulator;
  // on the ground it waits for the link, as the ground presets do.
  const bool airborne = CLngClamped(p->ias) >= kSlowestAirborneKt;
  if (airborne && RefuseMoveWithoutSimulator("POSITION")) return false;
  RepositionRequest = 1;
  PendingLat = p->lat;
  PendingLon = p->lon;
  PendingAlt = CLngClamped(p->alt);
  PendingHdg = KeepNorth(p->hdg);
  MoveSpeed = CLngClamped(p->ias);
  if (MoveSpeed == 0) MoveSpeed = 1;
  RepositionTarget = MoveSpeed < kSlowestAirborneKt ? "GROUND" : "POSITION";
  return false;
}
