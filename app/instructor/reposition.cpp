// Index: the step log; the pick path; the confirmation; the steps 1, 2,
// 6, 7 and 8; giving up and cancelling.
#include "app/core/sim_control_state.h"
#include "app/core/status_line.h"
#include "app/instructor/reposition.h"

#include <cmath>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/map_centre.h"
#include "app/core/convert.h"
#include "app/core/hold_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/link_wrappers.h"
#include "app/core/link_work.h"
#include "app/core/run_log.h"
#include "app/core/setters.h"
#include "app/core/settings_state.h"
#include "app/core/sim_control.h"
#include "app/core/sim_status_state.h"
#include "app/core/wait.h"
#include "app/instructor/gear_lever.h"
#include "app/ui/reposition_request.h"
#include "app/ui/reposition_state.h"
#include "app/gfx/overlay_state.h"
#include "app/core/geodesy.h"
#include "app/ui/dialog_open.h"
#include "app/gfx/dialog_state.h"
#include "platform/clock.h"

namespace {

// Simulator offsets this procedure writes directly. The hold's words
// (pause, slew, the further disconnection bits 0x310B, flight freeze) go
// through the hold's writers (app/core/hold_state.h).
constexpr int32_t kAxesOff = 0x310A;    // control-axis disconnection bits, 1 byte
constexpr int32_t kControl = 0x3110;    // simulator control number, 4 bytes
constexpr int32_t kMoveSpeed = 0x0558;  // airspeed of a position write, knots, 4 bytes
constexpr uint8_t kAxesAll = 7;
constexpr int32_t kReleaseControl = 65562;

constexpr int16_t kSpeedWhenZero = 220, kSpeedMin = 100, kSpeedMax = 390;  // knots
constexpr float kSettleSeconds = 4;
constexpr float kFinishSeconds = 1;
constexpr double kPauseModeBlinkSeconds = 0.5;
constexpr double kOnTargetNm = 1;
// A simulator found holding the aircraft this close to the target after the
// link came back kept the position it was given (about 18 m: a quarter of
// the 0.045 NM between a runway and its holding points).
constexpr double kStillThereNm = 0.01;
constexpr const char* kNotSetLinkLost = "POSITION NOT SET: LINK LOST";

bool gInTick = false;  // a tick is running (its pumping wait runs the timers)

float Now() { return plat::SecondsSinceMidnight(); }

void GoToStep(int16_t step) {
  RepositionStep = step;
  RepositionStepTick = plat::TickMs();
}

void AskConfirmation() { OpenMessageList("CONFIRM REPOSITION", "YES&NO&"); }

// The request is over: the machine idles and asks again for the next one.
void EndRequest() {
  GoToStep(0);
  RepositionRequest = 0;
  RepositionArmed = 0;
  RepositionSettling = false;
  PendingIas = 0;
  ConfirmYes = false;
  GearDownWithMove = false;
}

// The hold the simulator is left in when a request ends, written in full by
// the freeze step: the move's own freeze and slew writes are still on.
void EndInHold(int16_t hold) {
  EndRepositionInHold(hold);
}

RepositionValues CarriedNow() {
  return {RepositionTarget, PendingLat, PendingLon,    PendingAlt,
          PendingHdg,       PendingIas, RepositionIAS, MoveSpeed};
}

void Carry(const RepositionValues& v) {
  RepositionTarget = v.Target;
  PendingLat = v.Lat;
  PendingLon = v.Lon;
  PendingAlt = v.Alt;
  PendingHdg = v.Hdg;
  PendingIas = v.Ias;
  RepositionIAS = v.Default;
  MoveSpeed = v.MoveSpeed;
  RepositionRequest = 1;
}

// A request stored over the one under way (by a list, an entry or any
// other requester that does not ask first) is refused: the move goes on
// to its own target, and neither "POSITION SET" nor the logbook names the
// other.
void KeepCarriedRequest() {
  const RepositionValues now = CarriedNow();
  if (now == RepositionCarried) return;
  const std::string refused = now.Target == RepositionCarried.Target ? "POSITION" : now.Target;
  Carry(RepositionCarried);
  ShowStatus(refused + ": " + std::string(kNotWhileSettingPosition), kRefusalSeconds);
  WriteLog("reposition to " + refused + " refused: " + RepositionCarried.Target + " under way");
}

// A position picked on the map while a move places the aircraft is not
// written under it.
void RefusePick() {
  if (!PickPending) return;
  PickPending = false;
  PickLat = PickLon = 0;
  PickAlt = 0;
  PickHdg = 0;
  ShowStatus("POSITION: " + std::string(kNotWhileSettingPosition), kRefusalSeconds);
  WriteLog("position pick refused: " + RepositionTarget + " under way");
}

// The progress line, unless a refusal is still being read.
void ShowSettingPosition() {
  if (StatusText.ends_with(kNotWhileSettingPosition)) return;
  ShowStatus("SETTING POSITION");
}

void StepLog() {
  if (RepositionStep == RepositionLoggedStep) return;
  WriteLog("Workstep " + std::to_string(RepositionStep));
  RepositionLoggedStep = RepositionStep;
}

void PickPath() {
  if (SimVersion > 1999) {
    // This simulator takes a position only through the step machine.
    PendingAlt = PickAlt;
    PendingLat = PickLat;
    PendingLon = PickLon;
    PendingHdg = PickHdg;
    PickPending = false;
    RepositionRequest = 1;
    PickAlt = 0;
    PickLat = PickLon = 0;
    PickHdg = 0;
    // A pick is made in the air: a ground kind left by an earlier request
    // would put it down on the ground.
    if (!OnGround && IsGroundTarget(RepositionTarget)) RepositionTarget = "POSITION";
  }
  bool mayGo = false;
  if (ConfirmReposition && ConfirmPending) {
    if (ConfirmYes) {
      ConfirmPending = false;
      ConfirmYes = false;
      mayGo = true;
    } else if (RepositionRequest < 1 && !MessageActive) {
      AskConfirmation();
    }
  } else {
    ConfirmPending = false;
    mayGo = true;
  }
  if (!mayGo || PickLat == 0) return;
  if (PickAlt == 0) PickAlt = CLngClamped(AcftTrueAlt);
  PauseForPick();  // left paused: FREEZE shows it and releases it
  WritePosition(PickLat, PickLon, PickAlt, PickHdg, AcftIAS, OnGround ? 0.0 : 99.0);
  LinkRequest();
  if (PickPending) {
    PickLat = PickLon = 0;
    PickAlt = 0;
    PickHdg = 0;
    PickPending = false;
  }
}

void Confirmation() {
  if (!ConfirmReposition) {
    RepositionArmed = RepositionRequest;
    return;
  }
  if (RepositionRequest != 1 || RepositionArmed != 0) return;
  if (ConfirmYes) {
    RepositionArmed = 1;
    ConfirmYes = false;  // consumed: the next request asks again
  } else if (!MessageActive) {
    ConfirmYes = false;
    AskConfirmation();
  }
}

void Freeze() {
  ShowStatus("SETTING POSITION");
  SetFreeze(1);
  LinkRequest();
  LinkWriteB(kAxesOff, kAxesAll);
  SetControlByte(true);
  SetFlightFreezeByte(false);
  if (!SimModeBit) SetPause(0);
  RefRunwayIdx = true;
  LinkRequest();
  // A ground move that asked first, or waited for a simulator, lowers the
  // gear now that it is made; not a move in the air that took its place
  // before it was made.
  if (GearDownWithMove && IsGroundTarget(RepositionTarget)) SetGear(1);
  GearDownWithMove = false;
  GoToStep(2);
}

int16_t ValidIas(int16_t v) {
  if (v == 0) return kSpeedWhenZero;
  if (v < kSpeedMin) return kSpeedMin;
  if (v > kSpeedMax) return kSpeedMax;
  return v;
}

void ReconnectAxes() {
  LinkWriteB(kAxesOff, 0);
  SetControlByte(false);
  LinkRequest();
}

void Write() {
  if (RepositionSettling) {
    // The settling wait, spread over the ticks so that the display, the
    // main cycle and the input keep running.
    if (std::fabs(Now() - StepTime) < kSettleSeconds) return;
    RepositionSettling = false;
    StepTime = Now();
    GoToStep(6);
    return;
  }
  RefRunwayIdx = true;
  if ((static_cast<int>(PauseState()) & 3) == 0) return;  // not frozen yet
  // No position given: the aircraft stays where the poll read it, wherever
  // the map looks.
  double acftLat = 0, acftLon = 0;
  AircraftAsRead(acftLat, acftLon);
  if (PendingLat == 0) PendingLat = acftLat;
  if (PendingLon == 0) PendingLon = acftLon;
  if (PendingAlt == 0) PendingAlt = CLngClamped(AcftAltCopy);
  if (PendingHdg == 0) PendingHdg = static_cast<float>(AcftHdg);
  RepositionIAS = ValidIas(RepositionIAS);
  const double heading = Norm360(static_cast<double>(PendingHdg));
  if (IsGroundTarget(RepositionTarget)) {
    WritePosition(PendingLat, PendingLon, PendingAlt, heading, 0.0, 1.0);
    MoveSpeed = 0;
  } else {
    if (PendingAlt < 0) PendingAlt = 0;
    // A speed typed for this position wins over the default airspeed.
    const int32_t speed = PendingIas > 0 ? PendingIas : RepositionIAS;
    WritePosition(PendingLat, PendingLon, PendingAlt, heading, speed, 0.0);
    MoveSpeed = speed;
  }
  RefRunwayIdx = true;
  LinkRequest();
  StepTime = Now();
  if (SimModeBit) {
    LevelAttitude();
    LinkRequest();
    EndRequest();
    EndInHold(0);
    RefRunwayIdx = false;
    // Only the reconnect step clears the axis bits: in pause mode it never
    // runs, so they are cleared here.
    ReconnectAxes();
    return;
  }
  RepositionSettling = true;
}

void Release() {
  SetPause(1);
  LinkRequest();
  LinkWriteB(kAxesOff, kAxesAll);
  SetControlByte(true);
  GoToStep(SimModeBit ? 8 : 7);
  if (SimVersion <= 7.0) LinkWriteL(kControl, kReleaseControl);
  LinkRequest();
  StepTime = Now();
}

void Reconnect() {
  LinkWriteB(kAxesOff, 0);
  SetControlByte(false);
  SetFreeze(1);
  SetFlightFreezeByte(false);
  SetPause(1);
  if (!OnGround) LinkWriteL(kMoveSpeed, MoveSpeed);
  GoToStep(8);
  LinkRequest();
}

void Finish() {
  const bool flightFreeze = ForceFlightFreeze && !OnGround;
  if (flightFreeze) {
    SetPause(0);
    SetFlightFreezeByte(true);
    LinkRequest();
    EndInHold(8);
  } else {
    if (SimModeBit) {
      SetPause(0);
      LinkRequest();
      double wait = kPauseModeBlinkSeconds;
      WaitMs(wait);
    }
    SetPause(1);
    LinkRequest();
    EndInHold(2);
  }
  EndRequest();
  StatusTime = Now();
  ShowStatus(flightFreeze ? "POSITION SET (FLIGHT FREEZE ON)" : "POSITION SET (FREEZE ON)");
}

// Leaves the simulator paused with its axes connected; the main cycle
// applies the hold. The target was not reached: the logbook, which names
// the last reposition, does not name it (its target is put back). The line
// stays as long as a refusal's, so that it can be read.
void Abandon(const char* status, const std::string& why) {
  const bool underWay = RepositionStep != 0;
  if (underWay) ReconnectAxes();
  RepositionTarget = LastRepositionTarget;
  EndRequest();
  if (underWay) EndInHold(2);
  ConfirmPending = false;
  ShowStatus(status, kRefusalSeconds);
  StatusTime = Now();
  WriteLog(why);
}

enum class LinkBack { kWaitForARead, kPositionKept, kLost };

// What the simulator connected since the link was lost holds. Only a move
// whose position block went out can have placed the aircraft; whether this
// simulator is the one that got it (a stall that recovered) or a new one
// (a restart) is told by where its aircraft stands, read on the link made
// now: at the target, it kept the position.
LinkBack AfterLinkLoss() {
  const bool positionWritten = RepositionSettling || RepositionStep >= 6;
  if (!positionWritten) return LinkBack::kLost;
  if (AircraftReadSession != LinkSession) return LinkBack::kWaitForARead;
  if (DistanceNM(PendingLat, PendingLon, AcftLat, AcftLon) > kStillThereNm) return LinkBack::kLost;
  return LinkBack::kPositionKept;
}

// The move goes on, on the link made now, from the release: the release,
// the reconnect and the finish write everything the simulator needs to be
// left as a move leaves it, whichever of them the lost link swallowed.
void GoOnAfterLinkLoss() {
  WriteLog("link to fs back during the reposition at workstep " + std::to_string(RepositionStep) +
           ": the aircraft stands at " + RepositionTarget + ", the move goes on");
  RepositionLinkSession = LinkSession;
  RepositionSettling = false;
  StepTime = Now();
  GoToStep(6);
}

void StepMachine() {
  if (RepositionArmed != 1) return;
  if (RepositionStep != 0) KeepCarriedRequest();
  if (RepositionTarget.find("RUNW") != std::string::npos || PendingAlt < 200) MoveSpeed = 0;
  if (RepositionStep == 0) {
    GoToStep(1);
    RepositionLinkSession = LinkSession;
  } else if (RepositionLinkSession != LinkSession) {
    // The link was lost since the move began (the simulator restarted, or
    // stalled, or went away and came back). A simulator that kept the
    // position written is taken on to the move's end; any other is not
    // given the position again: a new simulator may hold another flight.
    switch (AfterLinkLoss()) {
      case LinkBack::kWaitForARead:
        return;
      case LinkBack::kPositionKept:
        GoOnAfterLinkLoss();
        break;
      case LinkBack::kLost:
        // The give-up is for the simulator connected now, which may be
        // the one the move froze: its controls go back to it, and it is
        // left paused, whatever it is.
        RepositionLinkSession = LinkSession;
        Abandon(kNotSetLinkLost, "reposition given up at workstep " +
                                     std::to_string(RepositionStep) +
                                     ": link to fs lost during the move");
        return;
    }
  }
  if (plat::TickMs() - RepositionStepTick > kRepositionTimeoutMs) {
    Abandon("POSITION NOT SET", "reposition given up at workstep " +
                                    std::to_string(RepositionStep) + ": simulator not ready");
    return;
  }
  switch (RepositionStep) {
    case 1:
      Freeze();
      return;
    case 2:
      Write();
      return;
    default:
      break;
  }
  // On target is the aircraft's place, not the map's.
  double acftLat = 0, acftLon = 0;
  AircraftAsRead(acftLat, acftLon);
  if (DistanceNM(PendingLat, PendingLon, acftLat, acftLon) > kOnTargetNm) ShowSettingPosition();
  if (RefRunwayIdx) return;
  if (RepositionStep == 6) {
    Release();
    return;
  }
  if (RepositionStep == 7) Reconnect();
  if (RepositionStep == 8 && std::fabs(Now() - StepTime) > kFinishSeconds) Finish();
}

}  // namespace

void DropAirMoveOfLostLink() {
  const bool airMove = RepositionStep == 0 && (PickPending || (RepositionRequest != 0 &&
                                                               !IsGroundTarget(RepositionTarget)));
  if (!airMove) {
    RepositionAskedLink = WorkLinkNow();
    return;
  }
  if (WorkLinkHolds(RepositionAskedLink)) return;
  // The question stays while no simulator is connected; a new link counts
  // from its first read of the aircraft.
  const bool asking = MessageActive && MessageId == "CONFIRM REPOSITION";
  if (asking && !(FsConnected && AircraftReadSession == LinkSession)) return;
  if (asking) MessageActive = false;
  const std::string target = RepositionTarget.empty() ? "POSITION" : RepositionTarget;
  DropAskedReposition();
  DropWorkOfLostLink(target);
}

bool IsGroundTarget(std::string_view target) {
  for (const char* word : {"GROUND", "HOLD", "RUNWAY", "GATE"})
    if (target.find(word) != std::string_view::npos) return true;
  return false;
}

float KeepNorth(double heading) {
  if (std::fmod(heading, 360.0) == 0) return 360;
  return static_cast<float>(heading);
}

namespace {

// A move under way decides for itself when a link comes back: it reads
// where that simulator's aircraft stands (AfterLinkLoss).
void MoveDecidesAtTheNextLink() {}

VT_LINK_WORK(kReposition, "REPOSITION", MoveDecidesAtTheNextLink);
VT_LINK_WORK(kAirMove, "AIR MOVE", DropAirMoveOfLostLink);

}  // namespace

void RepositionProc() {
  if (gInTick) return;
  gInTick = true;
  struct Leave {
    ~Leave() { gInTick = false; }
  } leave;
  StepLog();
  if (RepositionStep != 0) {
    RefusePick();
  } else if (AltDragMode || PickPending) {
    LinkWorkWrites owner(kAirMove, RepositionAskedLink);
    PickPath();
  }
  Confirmation();
  LinkWorkWrites owner(kReposition, RepositionLinkSession);
  StepMachine();
  if (RepositionStep != 0) RepositionCarried = CarriedNow();
}

void CancelReposition() {
  if (RepositionRequest == 0 && RepositionStep == 0) return;
  Abandon("POSITION CANCELLED", "reposition cancelled at workstep " +
                                    std::to_string(RepositionStep));
}
