/*
 * Defines the map's shared variables with their start values and two functions that put those
 * values back. ResetMapFrameState covers the first two groups and ResetMapLayerState the last;
 * neither calls the other, so a full reset needs both. A variable added here needs a matching line
 * in its group's reset, or its old value survives.
 */
#include "app/map/state.h"

#include "app/map/world_layer.h"

// ---- Map values read by the graphics toolkit (symbols, globe list) ---------
double MapScale = 0;
bool MapPanned = false;
// DeliverHeaderKey takes a nonzero stamp as a rebuild already pending and restores it, so 0 has to
// mean that none is waiting.
float LastInputTime = 0;
std::vector<WorldPoint> WorldPoints(1);
double WorldCount = 0;

// ---- Map frame, display-list builder and world layer ------------------------
double FrameCentreX = 0, FrameCentreY = 0;
double FrameZoom = 0;
// BuildSimulatorPlanList searches only above 200, so a reset to 0 holds the plan search back until
// the count reaches 201.
int16_t FrameCount = 0;
bool InstructorStartDone = false;
float MenuOpenTime = 0;
double LastZoom = 0;
std::string RadioSignature;
double ApproachSignature = 0, LastRefLat = 0;
double TextScale = 0;
double RecentreLat = 0, RecentreLon = 0;
double BuildLat = 0, BuildLon = 0;
float FirstBuildTime = 0;
std::vector<std::string> PlotPointName(1);
std::vector<double> PlotPointLat(1), PlotPointLon(1);
bool SmoothLatLon = false, SmoothZoom = false;
int16_t MainMousePointer = 0;
double LastMapLat = 0, LastMapLon = 0;
double ApAltitude = 0;
bool MapDragged = false;
bool AltKeyDown = false;
bool LogoDone = false;
float LogoStart = 0;
bool ShowTaxiways = false;
// ResetMapFrameState leaves these three hooks alone, so an installed function stays in place
// across a reset.
void (*MousePointerHook)(int16_t pointer) = nullptr;
bool (*MainWindowVisibleHook)() = nullptr;
void (*HookWheelHook)() = nullptr;

void ResetMapFrameState() {
  FrameCentreX = FrameCentreY = 0;
  FrameZoom = 0;
  FrameCount = 0;
  InstructorStartDone = false;
  MenuOpenTime = 0;
  LastZoom = 0;
  RadioSignature.clear();
  ApproachSignature = LastRefLat = 0;
  TextScale = 0;
  RecentreLat = RecentreLon = 0;
  BuildLat = BuildLon = 0;
  FirstBuildTime = 0;
  // assign(1, ...) rather than clear() keeps a blank element 0, and the three arrays stay equal in
  // length.
  PlotPointName.assign(1, std::string());
  PlotPointLat.assign(1, 0.0);
  PlotPointLon.assign(1, 0.0);
  SmoothLatLon = SmoothZoom = false;
  MainMousePointer = 0;
  LastMapLat = LastMapLon = 0;
  ApAltitude = 0;
  MapDragged = false;
  AltKeyDown = false;
  LogoDone = false;
  LogoStart = 0;
  ShowTaxiways = false;
  WorldPoints.assign(1, WorldPoint{});
  // Goes back together with WorldPoints: the outline walks up to this count, and an old one would
  // run past the single element left.
  WorldCount = 0;
  ResetWorldLayerLogs();
  MapScale = 0;
  MapPanned = false;
  LastInputTime = 0;
}

// ---- Navaid, runway and airport layers, the found navaid, own aircraft ------
double NavFirst = 0, NavLast = 0;
std::vector<NearRunway> NearRunways(1);
double FoundNavaid = 0;
std::string RefAirport;
bool RefAirportOnly = false;
double ApHeading = 0;

void ResetMapLayerState() {
  NavFirst = NavLast = 0;
  NearRunways.assign(1, NearRunway{});
  FoundNavaid = 0;
  RefAirport.clear();
  RefAirportOnly = false;
  ApHeading = 0;
}
