// The APPROACH page: the approach monitor's record, its report and the
// reset of the recorded approach and plot (placed items); and the FLIGHT
// MODEL page with the aircraft's file.
#include <string>

#include "app/core/approach_state.h"
#include "app/core/reference_airport_state.h"
#include "app/instructor/page_grid_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/page_sections.h"

void ApproachSection() {
  SetSlot(SlotAt(0, 1), "APPROACH MONITOR&");
  SetSlot(SlotAt(2, 3), "POINTS RECORDED&");
  // Element 0 is never a point.
  const size_t points = ApproachPoints.empty() ? 0 : ApproachPoints.size() - 1;
  SetSlot(SlotAt(4, 3), std::to_string(points));
}

void FlightModelSection() {
  SetSlot(SlotAt(0, 1), "AIRCRAFT FILE&");
  SetSlot(SlotAt(2, 3), AircraftCfgPath.empty() ? std::string("NOT FOUND YET&") : AircraftCfgPath + "&");
}
