#include "app/core/map_centre.h"

#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/aircraft_state.h"
#include "app/core/map_frame_state.h"

void CopyCycleCentre() {
  LastMapLat = MapLat;
  LastMapLon = MapLon;
}

void FollowAircraft(int16_t pollStatus) {
  if (MapLat == 0 || pollStatus != 0) return;
  // Singles, as the frame keeps the centre.
  MapCentreY = static_cast<float>(MapLat * 60);
  MapCentreX = static_cast<float>(MapLon * 60);
  MapRotation = MapPanned ? 0 : AcftHdg;
}

void ResetMapRotation() {
  if (!Settings.AircraftHeading) MapRotation = 0;
}

double DrawnMapRotation() {
  return Settings.AircraftHeading ? MapRotation - AcftMagVar : MapRotation;
}
