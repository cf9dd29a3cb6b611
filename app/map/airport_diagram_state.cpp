#include "app/map/airport_diagram_state.h"

std::vector<ApdPointRecord> ApdPoints(1);
ApdPointRecord ApdPoint;
std::vector<ApdRecord> ApdRecords(1);
std::string ApdLoadedKey;
std::string PickedAirport;
std::string RouteAirports;

void ResetAirportDiagramState() {
  ApdPoints.assign(1, ApdPointRecord{});
  ApdPoint = {};
  ApdRecords.assign(1, ApdRecord{});
  ApdLoadedKey.clear();
  PickedAirport.clear();
  RouteAirports.clear();
}
