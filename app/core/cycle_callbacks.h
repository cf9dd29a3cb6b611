// Procedures of upper layers that the main cycle's sub-tasks call: the
// simulated-systems tick (AtaSystemsTick, instructor/systems) and the logger
// page's extremes (LoggerMinMax, instructor/logger, called by the core's
// flight logger). Each slot is named after the procedure it calls and is
// installed by program/install_callbacks.cpp. An unset slot does nothing.
#pragma once

#include <cstdint>
#include <functional>

struct CycleCallbackSlots {
  // Kept as a slot so that the housekeeping tests can count the ticks.
  std::function<void()> AtaSystemsTick;
  std::function<void(int16_t mode)> LoggerMinMax;
};

// The installed hooks (tests install recorders and reset them to {}).
CycleCallbackSlots& CycleCallbacks();

void CallAtaSystemsTick();
void CallLoggerMinMax(int16_t mode);
