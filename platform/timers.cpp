/*
 * Keeps the UI timers in one map keyed by id; a UiTimer object holds just the id of its entry,
 * which its constructor adds and its destructor erases. Restarts set the due time, RunDueTimers
 * fires what has come due and moves it on, and MsUntilNextTimer tells how long a caller may sleep.
 * Nothing here locks, so all calls belong on one thread.
 */
#include "platform/timers.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/clock.h"

namespace plat {
namespace {

struct TimerState {
  std::string name;
  uint32_t interval = 0;
  bool enabled = false;
  uint32_t madeInterval = 0;  // as made, for ResetTimers
  bool madeEnabled = false;
  uint32_t due = 0;  // TickMs value of the next tick
  bool running = false;
  std::shared_ptr<std::function<void()>> onTick;
};

// Ids grow, so a map in id order is the creation order.
std::map<uint32_t, TimerState>& Timers() {
  static std::map<uint32_t, TimerState> timers;
  return timers;
}
uint32_t gNextId = 1;

bool Active(const TimerState& t) { return t.enabled && t.interval > 0; }

// Signed difference on the wrapping millisecond clock.
int32_t Diff(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b); }

void Restart(TimerState& t) { t.due = TickMs() + t.interval; }

}  // namespace

UiTimer::UiTimer(std::string name, uint32_t intervalMs, bool enabled,
                 std::function<void()> onTick)
    : id_(gNextId++) {
  TimerState& t = Timers()[id_];
  t.name = std::move(name);
  t.interval = intervalMs;
  t.enabled = enabled;
  t.madeInterval = intervalMs;
  t.madeEnabled = enabled;
  t.onTick = std::make_shared<std::function<void()>>(std::move(onTick));
  Restart(t);
}

UiTimer::~UiTimer() { Timers().erase(id_); }

void UiTimer::SetInterval(uint32_t ms) {
  TimerState& t = Timers()[id_];
  t.interval = ms;
  Restart(t);
}

uint32_t UiTimer::Interval() const { return Timers()[id_].interval; }

void UiTimer::SetEnabled(bool on) {
  TimerState& t = Timers()[id_];
  if (on && !t.enabled) Restart(t);
  t.enabled = on;
}

bool UiTimer::Enabled() const { return Timers()[id_].enabled; }

void UiTimer::SetHandler(std::function<void()> onTick) {
  Timers()[id_].onTick = std::make_shared<std::function<void()>>(std::move(onTick));
}

const std::string& UiTimer::Name() const { return Timers()[id_].name; }

void ResetTimers() {
  for (auto& [id, t] : Timers()) {
    t.interval = t.madeInterval;
    t.enabled = t.madeEnabled;
    Restart(t);
  }
}

int RunDueTimers() {
  // The ids are copied first because handlers may add or destroy timers; one added during the pass
  // waits for the next.
  std::vector<uint32_t> ids;
  for (auto& [id, t] : Timers()) ids.push_back(id);
  int fired = 0;
  for (uint32_t id : ids) {
    auto it = Timers().find(id);  // an earlier handler may have removed it
    if (it == Timers().end()) continue;
    TimerState& t = it->second;
    uint32_t now = TickMs();
    if (!Active(t) || t.running || Diff(now, t.due) < 0) continue;
    // Next tick on the period grid after now; missed ticks are dropped.
    uint32_t late = static_cast<uint32_t>(Diff(now, t.due));
    // With interval 100, due 1000 and now 1250, late is 250 and due moves by 3 x 100 to 1300. This
    // precedes the handler, so a restart made inside it stands.
    t.due += (late / t.interval + 1) * t.interval;
    auto handler = t.onTick;  // stays alive if the handler replaces itself
    t.running = true;
    ++fired;
    if (handler && *handler) (*handler)();
    // Looked up again, since the handler may have destroyed this timer and left t dangling.
    it = Timers().find(id);
    if (it != Timers().end()) it->second.running = false;
  }
  return fired;
}

std::optional<uint32_t> MsUntilNextTimer() {
  std::optional<uint32_t> best;
  uint32_t now = TickMs();
  for (auto& [id, t] : Timers()) {
    // A running timer cannot fire again yet, so counting it could give a wait of 0 over and over.
    if (!Active(t) || t.running) continue;
    int32_t d = Diff(t.due, now);
    uint32_t wait = d > 0 ? static_cast<uint32_t>(d) : 0;
    if (!best || wait < *best) best = wait;
  }
  return best;
}

}  // namespace plat
