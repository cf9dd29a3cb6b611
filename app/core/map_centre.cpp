#include "app/core/map_centre.h"

#include <cmath>

#include "app/core/aircraft_state.h"
#include "app/core/map_frame_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"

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

bool AircraftAsRead(double& lat, double& lon) {
  // AcftLat/AcftLon are the read position once this link's poll has read
  // one; before that, and while the link is down, the pair the poll keeps.
  if (FsConnected && AircraftReadSession == LinkSession) {
    lat = AcftLat;
    lon = AcftLon;
  } else {
    lat = AcftReadLat;
    lon = AcftReadLon;
  }
  return lat != 0 || lon != 0;
}

bool AircraftReadNow(double& lat, double& lon) {
  if (!FsConnected || AircraftReadSession != LinkSession) return false;
  return AircraftAsRead(lat, lon);
}

void CentreOnAircraft() {
  MapPanned = false;
  if (AcftReadLat == 0 && AcftReadLon == 0) return;
  MapLat = AcftReadLat;
  MapLon = AcftReadLon;
  // Singles, as the frame keeps the centre.
  MapCentreY = static_cast<float>(MapLat * 60);
  MapCentreX = static_cast<float>(MapLon * 60);
}

void ResetMapRotation() {
  if (!Settings.AircraftHeading) MapRotation = 0;
}

double DrawnMapRotation() {
  return Settings.AircraftHeading ? MapRotation - AcftMagVar : MapRotation;
}

int DisplayQuarterTurns() {
  return (Settings.ScaleFlag1 ? 1 : 0) - (Settings.ScaleFlag2 ? 1 : 0);
}

namespace {

bool Usable(double s) {
  return std::isfinite(s) && s > 0 && std::isfinite(1 / s);
}

bool EitherTurn() {
  return Settings.ScaleFlag1 || Settings.ScaleFlag2;
}

}  // namespace

double MapLonScale() {
  if (!Usable(MapScale)) return 1;
  return EitherTurn() ? 1 / MapScale : MapScale;
}

double MapViewExtent() {
  return DisplayQuarterTurns() != 0 ? 1 : MapLonScale();
}

LocalScale MapLocalScale() {
  // MapViewExtent / MapLonScale across, MapViewExtent up; written from
  // MapScale itself where it can be, so that a north-up map multiplies by
  // exactly the numbers it always did.
  if (!Usable(MapScale)) return {1, 1};
  if (DisplayQuarterTurns() != 0) return {MapScale, 1};
  if (EitherTurn()) return {1, 1 / MapScale};  // both turns set: they cancel
  return {1, MapScale};
}
