#include "app/ui/reposition_request.h"

#include "app/core/aircraft_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/run_log.h"
#include "app/core/status_line.h"
#include "app/gfx/overlay_state.h"
#include "app/ui/reposition_state.h"

void RequestReposition(std::string target) {
  RepositionTarget = std::move(target);
  RepositionRequest = 1;
}

bool RepositionUnderWay() {
  return RepositionStep != 0;
}

bool RefuseRepositionUnderWay(std::string_view target) {
  if (!RepositionUnderWay()) return false;
  ShowStatus(std::string(target) + ": " + std::string(kNotWhileSettingPosition), kRefusalSeconds);
  WriteLog("reposition to " + std::string(target) + " refused: " + RepositionTarget + " under way");
  return true;
}

void DropAskedReposition() {
  if (RepositionUnderWay()) return;
  RepositionRequest = 0;
  RepositionArmed = 0;
  ConfirmPending = false;
  ConfirmYes = false;
  PickPending = false;
  PickLat = PickLon = 0;
  PickAlt = 0;
  PickHdg = 0;
  RepositionTarget = LastRepositionTarget;
}

bool RefuseMoveWithoutSimulator(std::string_view target) {
  if (FsConnected) return false;
  ShowStatus(std::string(target) + ": NO SIMULATOR", kRefusalSeconds);
  WriteLog("reposition to " + std::string(target) + " refused: no simulator");
  return true;
}
