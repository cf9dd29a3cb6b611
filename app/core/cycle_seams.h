// Procedures the main cycle's sub-tasks call whose owners are other parts
// of the program, not built yet: the simulated-systems tick
// (AtaSystemsTick) and the logger page's extremes (LoggerMinMax). Each call
// goes through one named hook here, so that the sub-tasks keep their order
// and can be tested now. An unset hook does nothing. When an owner lands,
// its call here becomes a direct call.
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
