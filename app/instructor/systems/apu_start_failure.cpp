#include "app/instructor/systems/apu_start_failure.h"

#include <optional>

#include "app/core/fault_slots.h"
#include "app/core/sys_vars.h"
#include "app/instructor/systems/ata_rules.h"
#include "app/instructor/systems/systems_state.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kApuStartFailure = 4900030;
constexpr double kDecisionDelay = 2;    // s the failure is active before its state is decided
constexpr double kRunningDelay = 6;     // s a starting APU is seen running before the shutdown
constexpr double kShutdownDelay = 2;    // s from the decision to the shutdown of a running APU
constexpr double kStartedN = 47;        // APU N, percent, of a start that is under way
constexpr double kRunningMode = 1;      // APU modes above this: running, cooling, shutdown

void ShutDownApu() {
  SetFault("apumasterfault", 1, 1);
  // Held at 4, which the fault table turns into 0 (off) for a whole value.
  SetFault("apumode", 4, 1);
}

}  // namespace

void ApuStartFailureStep(int32_t code, int32_t lastCode) {
  const float now = plat::SecondsSinceMidnight();
  if (code != kApuStartFailure) {
    ApuFailSince = 0;
    if (ApuFailState != 0) SetVar("atamode", 0);
    ApuFailState = 0;
    return;
  }
  if (lastCode != kApuStartFailure) {
    ApuRunSince = 0;
    if (ApuFailSince == 0) ApuFailSince = now;
  }
  // The decisions below write from the APU's state of the moment; while it
  // cannot be read they wait.
  const std::optional<VarValue> mode = GetVarNow("APUMode");
  if (!mode) return;
  const bool running = *mode > kRunningMode;
  if (ApuFailState == 0 && AtaSecondsSince(ApuFailSince) > kDecisionDelay) {
    ApuFailState = running ? 2 : 1;
    ApuRunSince = running ? now : 0.0f;
    SetVar("atamode", ApuFailState);
  }
  if ((ApuFailState == 1 || ApuFailState == 3) && running) {
    if (ApuRunSince == 0) {
      ApuRunSince = now;
    } else if (AtaSecondsSince(ApuRunSince) > kRunningDelay &&
               GetVarNow("apun").value_or(VarValue{}) > kStartedN) {
      ApuFailState = 3;
      SetVar("atamode", 3);
      ShutDownApu();
    }
  }
  if (ApuFailState == 2) {
    SetFault("apumasterfault", 1, 1);
    if (AtaSecondsSince(ApuRunSince) > kShutdownDelay) SetFault("apumode", 4, 1);
  }
}
