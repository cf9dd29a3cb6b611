#include "app/core/sim_control.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/core/action_callbacks.h"
#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/cycle_panel_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/link_api.h"
#include "app/core/link_work.h"
#include "app/core/link_wrappers.h"
#include "app/core/remote_requests_state.h"
#include "app/core/setters.h"
#include "app/core/setters_state.h"
#include "app/core/sim_control_state.h"
#include "app/core/sim_status_state.h"
#include "app/core/step_guard.h"
#include "app/core/text_utils.h"
#include "app/core/value_cache.h"
#include "app/core/wait.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kPushbackStatus = 0x31F0;
constexpr int32_t kPushbackCommand = 0x31F4;
constexpr int32_t kEngineFailBits = 0x0B6B;
constexpr int32_t kPushbackOff = 3;
constexpr double kParkingBrakeSet = 32767;

float Now() { return plat::SecondsSinceMidnight(); }

void ReadPushbackStatus() {
  CacheValue v;
  PushbackStatus = StepValue(CLngChecked(fsReadGen(kPushbackStatus, 4, v)), "pushback status");
}

// The pushback command for a request state; none for state 0 (no request):
// a pushback the simulator runs on its own is not this program's to stop.
std::optional<int32_t> PushbackCommand(int32_t turn) {
  switch (turn) {
    case -1: return kPushbackOff;  // stop requested
    case 1: return 1;              // tail to the left
    case 2: return 0;              // straight back
    case 3: return 2;              // tail to the right
    default: return std::nullopt;
  }
}

// A pushback asked for on one simulator pushes no other back.
void DropPushbackOfLostLink() {
  if (!WorkLostItsLink(TurnCount != 0, PushbackLink)) return;
  TurnCount = 0;
  DropWorkOfLostLink("PUSHBACK");
}

VT_LINK_WORK(kPushback, "PUSHBACK", DropPushbackOfLostLink);

}  // namespace

void FailureTriggerStep() {
  int count = 0, met = 0;
  // A condition that holds: one more met with ALL CONDITIONS, else the
  // malfunction starts at once.
  auto holds = [&] {
    if (FailAllConditions) {
      ++met;
    } else {
      SystemsWanted = true;
    }
  };
  if (FailSeconds != 0) {
    count = 1;
    const double elapsed = std::trunc(std::fabs(Now() - FailStartTime));
    if (FailSeconds - elapsed < 0) holds();
  }
  if (SimPauseState != 0) return;  // only the time runs while paused
  if (FailSpeed != 0) {
    ++count;
    if (AcftIAS > FailSpeed) holds();
  }
  if (FailAltMsl != 0) {
    ++count;
    const bool climbing = LastAlt < FailAltMsl && AcftAlt > FailAltMsl;
    const bool descending = LastAlt > FailAltMsl && AcftAlt < FailAltMsl;
    if (climbing || descending) holds();
  }
  if (FailAltAgl != 0) {
    ++count;
    const bool crossed = LastRadAlt < FailAltAgl ? AcftRadAlt > FailAltAgl
                                                 : AcftRadAlt < FailAltAgl;
    if (crossed) holds();
  }
  if (FailAllConditions && count != 0 && met >= count) SystemsWanted = true;
  LastRadAlt = AcftRadAlt;
  LastAlt = AcftAlt;
}

void MalfunctionStep() {
  if (SystemsWanted) CallRunPageAction();
}

void FailureResetStep() {
  if (!FailResetPending) return;
  LinkWorkWrites owner(FailuresWork, FailuresLink);
  RunStep([] { LinkWriteB(kEngineFailBits, 0); });
  // The entries as they stand now: each take-back removes its own entry
  // from ItemStates, so counting through the live string would skip every
  // second one.
  const std::string armed = ItemStates;
  for (int i = 1;; ++i) {
    const std::string item = FieldHash(armed, i);
    if (item.empty()) break;
    RunStep([&] { CallBuildPageLines(item); });
  }
  ItemStates.clear();
  FailResetPending = false;
}

bool PushbackStep() {
  if (!FsConnected) return false;
  DropPushbackOfLostLink();
  LinkWorkWrites owner(kPushback, PushbackLink);
  RunStep([] {
    if (Control8 == kParkingBrakeSet) {
      TurnCount = 0;
      LinkWriteL(kPushbackCommand, kPushbackOff);
    }
  });
  if (!OnGround) TurnCount = -1;
  RunStep([] {
    if (OnGround && std::fabs(Now() - PushbackReadTime) > 5) {
      PushbackReadTime = Now();
      ReadPushbackStatus();
    }
  });
  if (!(TurnCount == 0 && PushbackStatus == kPushbackOff)) {
    RunStep(ReadPushbackStatus);
    RunStep([] {
      if (const std::optional<int32_t> command = PushbackCommand(TurnCount))
        LinkWriteL(kPushbackCommand, *command);
      if (TurnCount == -1) TurnCount = 0;
    });
  }
  return true;
}

void ProgramSettingsStep() {
  // The client mask 513 has every poll fetch the traffic header too.
  zq::fsProgSet(513, SimPauseState, AcftGS);
  ReadHoldStep();
}

void MenuWordStep() {
  RunStep([] { zq::fsTickMenu(TickMenu, MenuWord); });
  if (RefRunwayIdx && MenuWord != 0) BusySince = Now();
  if (SimModeBit) MenuWord = 0;  // that simulator's menu word means nothing
  if (MenuWord != 0) {
    RefRunwayIdx = true;
  } else if (std::fabs(Now() - BusySince) > 2) {
    RefRunwayIdx = false;
  }
}

void SimControlSubTask() {
  RunStep(FailureTriggerStep);
  RunStep(MalfunctionStep);
  RunStep(FailureResetStep);
  RunStep(FreezeStep);
  bool linked = true;
  RunStep([&] { linked = PushbackStep(); });
  if (!linked) {
    RefRunwayIdx = true;
    return;
  }
  RunStep(ProgramSettingsStep);
  RunStep(MenuWordStep);
}
