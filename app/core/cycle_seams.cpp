/*
 * Keeps one table of hooks, created on first use, and forwards each call to its hook. Every
 * wrapper tests the hook first, because calling an empty std::function throws.
 */
#include "app/core/cycle_seams.h"

CycleSeams& Seams() {
  static CycleSeams seams;
  return seams;
}

void CallAtaSystemsTick() {
  if (Seams().AtaSystemsTick) Seams().AtaSystemsTick();
}
void CallLoggerMinMax(int16_t mode) {
  if (Seams().LoggerMinMax) Seams().LoggerMinMax(mode);
}
bool AtaSystemsPendingNow() {
  return Seams().AtaSystemsPending ? Seams().AtaSystemsPending() : false;
}
void CallProtocolProc() {
  if (Seams().ProtocolProc) Seams().ProtocolProc();
}
void CallAtaPagesCheck() {
  if (Seams().AtaPagesCheck) Seams().AtaPagesCheck();
}
