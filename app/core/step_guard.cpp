/*
 * Numbers absorbed failures and keeps the latest in a queue; the debug switch, settled at first
 * use, decides whether they also go to the run log.
 */
#include "app/core/step_guard.h"

#include <cstdlib>
#include <cstring>
#include <deque>

#include "app/core/run_log.h"

namespace {

constexpr size_t kKeptFailures = 64;

uint64_t g_count = 0;
std::deque<AbsorbedFailure> g_recent;
int g_debugLog = -1;  // -1: not decided yet (read from the environment)

bool DebugLogOn() {
  if (g_debugLog < 0) {
    const char* v = std::getenv("VELTRANE_DEBUG_STEPS");
    // Unset, empty and exactly "0" mean off; other text, even "no", means on.
    g_debugLog = (v && std::strcmp(v, "0") != 0 && *v) ? 1 : 0;
  }
  return g_debugLog == 1;
}

}  // namespace

void RecordAbsorbedFailure(std::string message, const CodePlace& where) noexcept {
  try {
    AbsorbedFailure f;
    f.sequence = ++g_count;
    f.message = std::move(message);
    f.file = where.file;
    f.line = where.line;
    if (DebugLogOn())
      WriteLog("step failed: " + f.message + " (" + f.file + ":" + std::to_string(f.line) + ")");
    g_recent.push_back(std::move(f));
    // After 65 stored failures, number 1 is dropped and 2 to 65 remain.
    if (g_recent.size() > kKeptFailures) g_recent.pop_front();
  } catch (...) {
    // Out of memory while recording: the count above still tells.
  }
}

uint64_t AbsorbedFailureCount() noexcept {
  return g_count;
}

std::vector<AbsorbedFailure> RecentAbsorbedFailures() {
  return {g_recent.begin(), g_recent.end()};
}

void SetStepDebugLog(bool on) noexcept {
  // Either value is non-negative, so DebugLogOn no longer consults the environment after this.
  g_debugLog = on ? 1 : 0;
}
