// Definitions of the process-wide variables declared in state.h, one
// section per topic in the order of the header.
#include "app/navdata/state.h"

#include "app/navdata/flight_plan_state.h"

// ---- Navaid database, byte strings, magnetic variation, coastline shapes
// and simulator flight plans.
std::vector<NavaidRecord> Navaids(1);
std::vector<int32_t> AirportIdx(1, 0), IlsIdx(1, 0), RunwayIdx(1, 0);
std::vector<NavaidRecord> Picked(1);
float MagVarStamp = 0;
GLUtesselator* TessObject = nullptr;
std::string XmlWptId, XmlLatText, XmlLonText;

void ResetNavdataState() {
  ResetFlightPlanState();
  Navaids.assign(1, NavaidRecord{});
  AirportIdx.assign(1, 0);
  IlsIdx.assign(1, 0);
  RunwayIdx.assign(1, 0);
  Picked.assign(1, NavaidRecord{});
  MagVarStamp = 0;
  XmlWptId.clear();
  XmlLatText.clear();
  XmlLonText.clear();
}
