/*
 * Builds the window's two periodic timers on first use and starts or stops them as a pair.
 */
#include "app/ui/input_timers.h"

#include "app/core/program_callbacks.h"
#include "app/ui/wheel_actions.h"
#include "platform/timers.h"

namespace {

constexpr uint32_t kBlinkMs = 500;
constexpr uint32_t kTrackMs = 1000;

}  // namespace

plat::UiTimer& BlinkTimer() {
  static plat::UiTimer timer("Blink", kBlinkMs, false, [] { Blink_Timer(); });
  return timer;
}

plat::UiTimer& TrackTimer() {
  // The callback is looked up at each tick, so a Track_Timer installed after this timer was built
  // still gets called.
  static plat::UiTimer timer("Track", kTrackMs, false, [] { ProgramCallbacks().Track_Timer(); });
  return timer;
}

void StartInputTimers() {
  BlinkTimer().SetInterval(kBlinkMs);
  BlinkTimer().SetEnabled(true);
  TrackTimer().SetInterval(kTrackMs);
  TrackTimer().SetEnabled(true);
}

void StopInputTimers() {
  BlinkTimer().SetEnabled(false);
  TrackTimer().SetEnabled(false);
}
