// Home and End on the LOGGER page while the logger is paused: the log is
// cut at the sample under the page's cursor line. Samples are elements 1
// to LogCursor of LogData (element 0 holds the log's start time of day).
#include <algorithm>
#include <optional>

#include "app/core/flight_logger_state.h"
#include "app/core/startup_state.h"
#include "app/ui/keys/chain_steps.h"
#include "app/ui/keys/key_codes.h"
#include "app/ui/keys/key_callbacks.h"
#include "app/ui/keys/logger_trim.h"

using namespace vk;

void TrimLogEnd(double mark) {
  int32_t keep = 0;
  for (int32_t i = 1; i <= LogCursor && i < static_cast<int32_t>(LogData.size()); ++i)
    if (LogData[i].LogTime < mark) keep = i;
  LogData.resize(static_cast<size_t>(keep) + 1);
  LogCursor = keep;
}

void TrimLogStart(double mark) {
  const auto last = std::min<int32_t>(LogCursor, static_cast<int32_t>(LogData.size()) - 1);
  int32_t first = 0;
  for (int32_t i = 1; i <= last && first == 0; ++i)
    if (LogData[i].LogTime > mark) first = i;
  if (first == 0) {
    LogData.resize(1);
    LogCursor = 0;
    return;
  }
  // The first sample after the mark becomes time 0; the log's start time
  // of day moves with it.
  const float base = LogData[first].LogTime;
  int32_t to = 1;
  for (int32_t from = first; from <= last; ++from, ++to) {
    LogData[to] = LogData[from];
    LogData[to].LogTime -= base;
  }
  LogData.resize(static_cast<size_t>(to));
  LogData[0].LogTime += base;
  LogCursor = to - 1;
}

bool LoggerTrimKeys(int16_t& key, int16_t&) {
  if (CurrentPage != "LOGGER" || LoggerActive != 0) return false;
  if (key != kHome && key != kEnd) return false;
  // Only once the page has put its cursor on a sample: before that there is
  // no mark, and cutting at time 0 would throw the whole log away.
  const auto& markHook = KeyCallbacks().LogMarkTime;
  const std::optional<double> mark = markHook ? markHook() : std::nullopt;
  if (!mark || LogCursor < 1) return false;
  if (key == kHome) {
    TrimLogStart(*mark);
  } else {
    TrimLogEnd(*mark);
  }
  return false;
}
