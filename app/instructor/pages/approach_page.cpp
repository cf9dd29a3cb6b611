// The APPROACH page: the approach monitor's record with the sketch of the
// approach cone, its report and the reset of the recorded approach and
// plot (placed items); and the FLIGHT
// MODEL page with the aircraft's file.
#include <string>

#include "app/core/approach_state.h"
#include "app/core/reference_airport_state.h"
#include "app/instructor/logger/instr_elements.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/page_sections.h"

void ApproachSection() {
  SetSlot(SlotAt(0, 1), "APPROACH MONITOR&");
  // The approach cone beside the buttons (columns 1 to 5, rows 2 to 9).
  InstrElements(1);
  SetSlot(SlotAt(0, 12), "POINTS RECORDED&");
  // Element 0 is never a point.
  const size_t points = ApproachPoints.empty() ? 0 : ApproachPoints.size() - 1;
  SetSlot(SlotAt(2, 12), std::to_string(points));
}

void FlightModelSection() {
  SetSlot(SlotAt(0, 1), "AIRCRAFT FILE&");
  SetSlot(SlotAt(2, 3), AircraftCfgPath.empty() ? std::string("NOT FOUND YET&") : AircraftCfgPath + "&");
}
