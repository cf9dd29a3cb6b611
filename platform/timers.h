// UI-thread timers, as the main window's timer controls behave: each has a
// name, an interval in milliseconds and an enabled flag, and fires on the
// UI thread from the event loop (PumpEventsOnce / RunEventLoop) when due.
//   - Setting the interval restarts the count, even to the same value;
//     an interval of 0 stops the timer until it is set again.
//   - Enabling a disabled timer restarts the count; enabling an enabled
//     one changes nothing.
//   - Ticks are periodic from the last restart; ticks missed while the UI
//     thread was busy are not made up (at most one tick per pass).
//   - A timer whose handler is still running (the handler pumps events)
//     does not fire again inside it.
// Time comes from plat::TickMs, so tests run timers on virtual time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace plat {

class UiTimer {
 public:
  UiTimer(std::string name, uint32_t intervalMs, bool enabled, std::function<void()> onTick);
  ~UiTimer();
  UiTimer(const UiTimer&) = delete;
  UiTimer& operator=(const UiTimer&) = delete;

  void SetInterval(uint32_t ms);
  uint32_t Interval() const;
  void SetEnabled(bool on);
  bool Enabled() const;
  // Replaces the handler (the window wires its handlers after creation).
  void SetHandler(std::function<void()> onTick);
  const std::string& Name() const;

 private:
  uint32_t id_;
};

// Every timer back to the interval and the enabled flag it was made with,
// its count restarted (the program's timers live as long as the process;
// a program started again in one process finds them as at its first start).
void ResetTimers();

// Runs the handler of every due timer once, in the order the timers were
// created. Returns how many fired.
int RunDueTimers();
// Milliseconds until the next enabled timer is due (0 when one is due now);
// nullopt when no timer runs.
std::optional<uint32_t> MsUntilNextTimer();

}  // namespace plat
