/*
 * Defines the diagram tables; the reset names them by this source file's path.
 */
#include "app/map/airport_diagram_state.h"

#include "app/core/state_registry.h"

VT_STATE(ApdPoints, 1);
VT_STATE(ApdPoint);
VT_STATE(ApdRecords, 1);
VT_STATE(ApdLoadedKey);
VT_STATE(RouteAirports);

void ResetAirportDiagramState() {
  ResetStateFile(__FILE__);
}
