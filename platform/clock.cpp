/*
 * Gives wall time, a millisecond tick and sleep, taken from the system's clocks or from a
 * simulated clock. The simulated state sits behind one mutex, and the readers test its active flag
 * under that lock before they fall through to the system clocks. It is kept as a start plus
 * elapsed milliseconds, and the calendar fields are worked out anew on each read.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

namespace plat {
namespace {

struct VirtualState {
  bool active = false;
  LocalTime start;
  uint64_t elapsedMs = 0;  // since start
};

std::mutex gMutex;  // the stand-in's server thread may read the clock too
VirtualState gVirtual;
std::atomic<bool> gSleepsOff{false};

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The caller holds gMutex, which is not recursive, so this must not lock it again. Each unit
// carries its overflow into the next: 23:59:59.900 plus 200 ms makes 1100 ms, so .100 and one
// second, which rolls on to 00:00:00.100 and one more day.
LocalTime VirtualNowLocked() {
  LocalTime t = gVirtual.start;
  uint64_t ms = uint64_t(t.millisecond) + gVirtual.elapsedMs;
  t.millisecond = int(ms % 1000);
  uint64_t s = uint64_t(t.second) + ms / 1000;
  t.second = int(s % 60);
  uint64_t m = uint64_t(t.minute) + s / 60;
  t.minute = int(m % 60);
  uint64_t h = uint64_t(t.hour) + m / 60;
  t.hour = int(h % 24);
  uint64_t days = h / 24;
  while (days > 0) {
    --days;
    if (++t.day > DaysInMonth(t.year, t.month)) {
      t.day = 1;
      if (++t.month > 12) {
        t.month = 1;
        ++t.year;
      }
    }
  }
  return t;
}

}  // namespace

LocalTime LocalNow() {
  {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gVirtual.active) return VirtualNowLocked();
  }
  auto now = std::chrono::system_clock::now();
  std::time_t tt = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &tt);
#else
  localtime_r(&tt, &tm);
#endif
  LocalTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                          now.time_since_epoch()).count() % 1000);
  return t;
}

float SecondsSinceMidnight() {
  LocalTime t = LocalNow();
  // Summed in double and rounded once, since late in the day a float moves in steps of 1/128 s.
  double s = t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
  return static_cast<float>(s);
}

uint32_t TickMs() {
  {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gVirtual.active) return static_cast<uint32_t>(gVirtual.elapsedMs);
  }
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SleepMs(uint32_t ms) {
  // Tested before the virtual clock, so with sleeps off virtual time stands still too.
  if (gSleepsOff.load()) return;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gVirtual.active) {
      gVirtual.elapsedMs += ms;
      return;
    }
  }
  // The lock is released by now, so a sleeping thread does not hold up others that read the clock.
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetVirtualClock(const LocalTime& startLocal) {
  std::lock_guard<std::mutex> lock(gMutex);
  gVirtual.active = true;
  gVirtual.start = startLocal;
  gVirtual.elapsedMs = 0;
}

void AdvanceVirtualMs(uint64_t ms) {
  std::lock_guard<std::mutex> lock(gMutex);
  gVirtual.elapsedMs += ms;
}

void SetRealClock() {
  std::lock_guard<std::mutex> lock(gMutex);
  gVirtual.active = false;
}

bool VirtualClockActive() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gVirtual.active;
}

void SetSleepsDisabled(bool off) { gSleepsOff.store(off); }

}  // namespace plat
