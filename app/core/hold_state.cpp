// Index: the state; what the buttons show; the presses and the other
// writers; the freeze step; the read of the simulator's hold; the writers
// of the hold's words.
#include "app/core/hold_state.h"

#include <cmath>
#include <string>

#include "app/core/action_callbacks.h"
#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/link_work.h"
#include "app/core/link_wrappers.h"
#include "app/core/run_log.h"
#include "app/core/sim_status_state.h"
#include "app/core/state_registry.h"
#include "app/core/status_line.h"
#include "app/core/step_guard.h"
#include "app/core/wait.h"
#include "platform/clock.h"

VT_STATE(FreezeFlags);
VT_STATE(FreezeFlagsSent);
VT_STATE(HoldSeen);
VT_STATE(HoldExpected, -1);
VT_STATE(HoldExpectedTick);
VT_STATE(HoldReadStale);
VT_STATE(HoldJustWritten);

namespace {

// The hold's words in the simulator: their only names.
constexpr int32_t kPauseControl = 0x0262;    // 16-bit
constexpr int32_t kPauseIndicator = 0x0264;  // 16-bit
constexpr int32_t kSlewWord = 0x05DC;        // 16-bit
constexpr int32_t kControlByte = 0x310B;     // further control disconnection bits
constexpr int32_t kFlightFreezeByte = 0x3541;
constexpr uint8_t kControlsOff = 0x3F;  // every control disconnected
constexpr uint8_t kFlightFreezeOn = 0xFF;

int16_t HoldWord(double value, const char* what) {
  return StepValue(CIntChecked(value), what);
}

// The pause state the simulator shows once the freeze step has written
// hold. A simulator that pauses to slew (SimModeBit) is frozen by its
// pause: the step's release clears its slew word, and so does its freeze.
int16_t ShownAfterWriting(int16_t hold) {
  const int16_t kept = SimModeBit ? (kHoldPaused | kHoldFlightFreeze) : kHoldBits;
  return static_cast<int16_t>(hold & kept);
}

void Expect(int16_t shown) {
  HoldExpected = shown;
  HoldExpectedTick = plat::TickMs();
}

// A change of the station's, written by the next pass of the freeze step.
void Want(int16_t hold) {
  FreezeFlags = static_cast<int16_t>(hold & kHoldBits);
  FreezeFlagsSent = kHoldForceApply;
}

// Why a change of the hold cannot be made now; empty when it can.
std::string RefusedBecause(int16_t bit, int16_t shown) {
  if (!FsConnected) return "NO SIMULATOR";
  if (RepositionRunningNow()) return std::string(kNotWhileSettingPosition);
  // Such a simulator is paused while it slews: slew cannot be shown.
  if (SimModeBit && bit == kHoldSlew && (shown & kHoldSlew) == 0) return "SIMULATOR PAUSES TO SLEW";
  return {};
}

bool Refused(int16_t bit, std::string_view name, const char* by) {
  const std::string why = RefusedBecause(bit, HoldShown());
  if (why.empty()) return false;
  ShowStatus(std::string(name) + ": " + why, kRefusalSeconds);
  WriteLog(std::string(name) + " " + by + " refused: " + why);
  return true;
}

void WriteFlightFreeze(bool on) {
  if (on) {
    SetFlightFreezeByte(true);
    return;
  }
  // Off takes three writes around a pause: the simulator may set the
  // freeze again while it settles. The window stays alive.
  SetFlightFreezeByte(false);
  LinkRequest();
  double halfSecond = 500;
  WaitMs(halfSecond);
  SetFlightFreezeByte(false);
  LinkRequest();
  SetFlightFreezeByte(false);
}

// A pause (paused true) or resume written to the simulator by a step of
// the station's own: the freeze bit of the hold, kept and shown. A change
// still waiting for the freeze step keeps waiting. Nothing while the link
// is down (the write was dropped).
void RecordPauseWritten(bool paused) {
  if (!FsConnected) return;
  auto withPause = [paused](int16_t hold) {
    return static_cast<int16_t>(paused ? (hold | kHoldPaused) : (hold & ~kHoldPaused));
  };
  if (HoldChangeWaiting()) {
    FreezeFlags = withPause(FreezeFlags);
    return;
  }
  const int16_t shown = withPause(HoldShown());
  Expect(shown);
  FreezeFlags = FreezeFlagsSent = shown;
}

}  // namespace

bool HoldChangeWaiting() {
  return FreezeFlagsSent == kHoldForceApply;
}

int16_t HoldShown() {
  if (!FsConnected) return 0;
  if (HoldChangeWaiting()) return ShownAfterWriting(FreezeFlags);
  if (HoldExpected >= 0) return HoldExpected;
  return HoldSeen;
}

bool HoldLit(int16_t bit) {
  return (HoldShown() & bit) != 0;
}

bool PressHold(int16_t bit, std::string_view name) {
  if (Refused(bit, name, "press")) return false;
  Want(static_cast<int16_t>(HoldShown() ^ bit));
  return true;
}

bool RemoteFlightFreeze(bool alone) {
  if (Refused(kHoldFlightFreeze, "FLT FREEZE", "request")) return false;
  const int16_t shown = HoldShown();
  if (alone) {
    Want((shown & kHoldFlightFreeze) ? 0 : kHoldFlightFreeze);
  } else {
    Want(static_cast<int16_t>(shown ^ kHoldFlightFreeze));
  }
  return true;
}

void EndRepositionInHold(int16_t hold) {
  Want(hold);
}

void PauseForPick() {
  SetPause(1);
  LinkRequest();
  RecordPauseWritten(true);
}

void PauseWhileSlewing() {
  RunStep([] { SetPause(1); });
  RunStep([] { LinkRequest(0); });
  // A press still waiting for the freeze step is left to it: that step,
  // later in this cycle, clears the slew that would otherwise pause the
  // simulator again.
  if (!HoldChangeWaiting()) RecordPauseWritten(true);
}

void ReapplyHoldOnConnect() {
  HoldSeen = 0;
  HoldExpected = -1;
  HoldReadStale = true;
  if (FreezeFlags != 0) FreezeFlagsSent = kHoldForceApply;
}

namespace {
// The hold the station keeps (its FREEZE cells) goes to whatever simulator
// is connected, a new one too (ReapplyHoldOnConnect): it is the station's.
VT_LINK_WORK(kHold, "HOLD", nullptr);
}  // namespace

void FreezeStep() {
  LinkWorkWrites owner(kHold);
  HoldJustWritten = false;
  if (!RepositionRunningNow() && FreezeFlagsSent != FreezeFlags) {
    HoldJustWritten = true;
    const int16_t hold = FreezeFlags;
    RunStep([hold] { WriteFlightFreeze((hold & kHoldFlightFreeze) != 0); });
    RunStep([hold] {
      const int16_t bit = SimModeBit ? kHoldPaused : kHoldSlew;
      if (hold & bit) {
        SetControlByte(true);
        SetFreeze(1);
      } else {
        SetFreeze(0);
        SetControlByte(false);
      }
    });
    RunStep([hold] { SetPause((hold & kHoldPaused) ? 1 : 0); });
    RunStep([] { LinkRequest(); });
    Expect(ShownAfterWriting(hold));
  }
  // Also while a reposition runs: a change waiting then is not written
  // behind its back (the reposition's end sets the hold it leaves).
  FreezeFlagsSent = FreezeFlags;
}

void ReadHoldStep() {
  const int16_t read =
      static_cast<int16_t>(static_cast<int32_t>(std::lround(SimPauseState)) & kHoldBits);
  if (HoldReadStale) {
    HoldReadStale = false;
    return;
  }
  if (HoldExpected >= 0) {
    const bool settling = plat::TickMs() - HoldExpectedTick < kHoldSettleMs;
    if (read != HoldExpected && (HoldJustWritten || settling)) return;
    if (read != HoldExpected)
      WriteLog("hold " + std::to_string(HoldExpected) +
               " not taken by the simulator, which shows " + std::to_string(read));
    HoldExpected = -1;
  }
  HoldSeen = read;
  // The simulator's own change is the station's from now on: nothing is
  // written back.
  if (!HoldChangeWaiting()) FreezeFlags = FreezeFlagsSent = read;
}

void SetFreeze(double value) {
  const int16_t v = HoldWord(value, "freeze value");
  if (SimModeBit) {
    LinkWriteI(kPauseControl, v);
    LinkWriteI(kPauseIndicator, v);
    LinkWriteI(kSlewWord, 0);
  } else {
    LinkWriteI(kSlewWord, v);
  }
}

void SetPause(double value) {
  const int16_t v = HoldWord(value, "pause value");
  LinkWriteI(kPauseControl, v);
  LinkWriteI(kPauseIndicator, v);
}

void SetControlByte(bool disconnected) {
  LinkWriteB(kControlByte, disconnected ? kControlsOff : 0);
}

void SetFlightFreezeByte(bool on) {
  LinkWriteB(kFlightFreezeByte, on ? kFlightFreezeOn : 0);
}

double PauseState() {
  if (SimModeBit) return SimPauseState == 2 ? 3 : SimPauseState;
  return StepValue(CLngChecked(SimPauseState), "pause state") & 3;
}
