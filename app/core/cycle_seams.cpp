#include "app/core/cycle_seams.h"

CycleSeams& Seams() {
  static CycleSeams seams;
  return seams;
}

void CallSetAltitude(double feet) {
  if (Seams().SetAltitude) Seams().SetAltitude(feet);
}
void CallSetPause(double value) {
  if (Seams().SetPause) Seams().SetPause(value);
}
void CallLoadControl() {
  if (Seams().LoadControl) Seams().LoadControl();
}
void CallLoadFail() {
  if (Seams().LoadFail) Seams().LoadFail();
}
void CallAtaSystemsTick() {
  if (Seams().AtaSystemsTick) Seams().AtaSystemsTick();
}
void CallLoggerMinMax(int16_t mode) {
  if (Seams().LoggerMinMax) Seams().LoggerMinMax(mode);
}
