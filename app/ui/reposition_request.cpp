/*
 * Records which move is asked for and decides whether it may be stored, must wait, or is dropped.
 * RepositionStep separates a move under way from one merely asked for: once it is non-zero,
 * dropping does nothing. With no simulator connected, a request of 1 that has not started counts
 * as waiting, is announced on the status line and can be cancelled.
 */
#include "app/ui/reposition_request.h"

#include "app/core/aircraft_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/core/setters_state.h"
#include "app/core/status_line.h"
#include "app/gfx/overlay_state.h"
#include "app/ui/reposition_state.h"

// Overwrites target and flag without any check, so callers ask RefuseRepositionUnderWay first.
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
  // RepositionTarget still names the running move here, because the refused one was never stored.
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
  GearDownWithMove = false;
  RepositionTarget = LastRepositionTarget;
}

bool GearDownNow() {
  if (!ConfirmReposition && FsConnected) return true;
  GearDownWithMove = true;
  return false;
}

namespace {

constexpr std::string_view kWaiting = ": WAITING FOR SIMULATOR";
// Longer than a Track tick (1 s), so that the line shown anew on every
// tick never goes in between.
constexpr int kWaitingSeconds = 2;

std::string WaitingTarget() {
  return RepositionTarget.empty() ? std::string("POSITION") : RepositionTarget;
}

}  // namespace

bool MoveWaitsForSimulator() {
  return !FsConnected && RepositionRequest == 1 && !RepositionUnderWay();
}

void ShowMoveWaiting() {
  if (!MoveWaitsForSimulator()) return;
  // A refusal or another message is read to its end first.
  if (!StatusText.empty() && !StatusText.ends_with(kWaiting)) return;
  const std::string line = WaitingTarget() + std::string(kWaiting);
  // The text differs only when the line is first shown or has lapsed, so repeated ticks add no
  // further log lines.
  if (StatusText != line) WriteLog("reposition to " + WaitingTarget() + " waits for a simulator");
  ShowStatus(line, kWaitingSeconds);
  StatusTime = 0;  // timed anew from the next frame
}

bool DropWaitingMove() {
  if (!MoveWaitsForSimulator()) return false;
  // Copied before the drop, which puts RepositionTarget back to the last target; read afterwards,
  // it would name the wrong move.
  const std::string target = WaitingTarget();
  DropAskedReposition();
  ShowStatus(target + ": CANCELLED", kRefusalSeconds);
  WriteLog("reposition to " + target + " dropped while waiting for a simulator");
  return true;
}

bool RefuseWithoutSimulator(std::string_view what) {
  if (FsConnected) return false;
  ShowStatus(std::string(what) + ": NO SIMULATOR", kRefusalSeconds);
  WriteLog(std::string(what) + " refused: no simulator");
  return true;
}

bool RefuseMoveWithoutSimulator(std::string_view target) {
  if (FsConnected) return false;
  ShowStatus(std::string(target) + ": NO SIMULATOR", kRefusalSeconds);
  // Only this log wording differs from RefuseWithoutSimulator; the status line is the same.
  WriteLog("reposition to " + std::string(target) + " refused: no simulator");
  return true;
}
