#include "app/ui/reference_state.h"

std::string RefRunway;
double RefLat = 0, RefLon = 0;
double RefAlt = 0;
double RefHdg = 0;
float RefSetTime = 0;

void ResetReferenceState() {
  RefRunway.clear();
  RefLat = RefLon = RefAlt = RefHdg = 0;
  RefSetTime = 0;
}
