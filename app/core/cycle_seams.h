// Procedures the main cycle's sub-tasks call whose owners are upper layers:
// the simulated-systems tick (AtaSystemsTick, instructor/systems) and the
// logger page's extremes (LoggerMinMax, instructor/logger). Each call goes
// through one named hook here, installed by program/core_hooks.cpp, so that
// the core's sub-tasks do not reach up. An unset hook does nothing.
#pragma once

#include <cstdint>
#include <functional>

struct CycleSeams {
  std::function<void()> AtaSystemsTick;
  // The simulated systems still have a failure to undo (their last pass saw
  // a code that has not returned to 0): the tick goes on past its 3 s
  // run-on until it has, so that a slow cache cannot lose the reset.
  std::function<bool()> AtaSystemsPending;
  // The start-up procedures and the engine values (ProtocolProc), once per
  // cycle after the flight-logger sample.
  std::function<void()> ProtocolProc;
  // The failure pages of the aircraft type rebuilt from their table when
  // the table is newer, before the configuration check reloads them.
  std::function<void()> AtaPagesCheck;
  std::function<void(int16_t mode)> LoggerMinMax;
};

// The installed hooks (tests install recorders and reset them to {}).
CycleSeams& Seams();

void CallAtaSystemsTick();
bool AtaSystemsPendingNow();
void CallProtocolProc();
void CallAtaPagesCheck();
void CallLoggerMinMax(int16_t mode);
