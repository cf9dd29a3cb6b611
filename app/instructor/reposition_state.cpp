#include "app/instructor/reposition_state.h"

double PendingLat = 0, PendingLon = 0;
int32_t PendingAlt = 0;
float PendingHdg = 0;
int32_t PendingIas = 0;
int16_t RepositionRequest = 0;

void ResetRepositionState() {
  PendingLat = PendingLon = 0;
  PendingAlt = 0;
  PendingHdg = 0;
  PendingIas = 0;
  RepositionRequest = 0;
}
