#include "app/navdata/navdata_state.h"

#include "app/core/state_registry.h"

// ---- Navaid database, byte strings, magnetic variation, coastline shapes
// and simulator flight plans.
VT_STATE(Navaids, 1);
VT_STATE(AirportIdx, 1, 0);
VT_STATE(IlsIdx, 1, 0);
VT_STATE(RunwayIdx, 1, 0);
VT_STATE(Picked, 1);
VT_STATE(MagVarStamp, 0);
VT_STATE(XmlWptId);
VT_STATE(XmlLatText);
VT_STATE(XmlLonText);

// Made once and kept for the rest of the run; not reset.
GLUtesselator* TessObject = nullptr;

void ResetNavdataState() {
  ResetStateFile(__FILE__);
}
