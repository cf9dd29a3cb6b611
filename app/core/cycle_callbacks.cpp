/*
 * Passes calls on to one shared set of slots, skipping a slot that is unset.
 */
#include "app/core/cycle_callbacks.h"

CycleCallbackSlots& CycleCallbacks() {
  static CycleCallbackSlots seams;
  return seams;
}

void CallAtaSystemsTick() {
  if (CycleCallbacks().AtaSystemsTick) CycleCallbacks().AtaSystemsTick();
}
void CallLoggerMinMax(int16_t mode) {
  if (CycleCallbacks().LoggerMinMax) CycleCallbacks().LoggerMinMax(mode);
}
