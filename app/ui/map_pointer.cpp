#include "app/ui/map_pointer.h"

#include <algorithm>
#include <cmath>

#include "app/core/map_centre.h"
#include "app/core/map_frame_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/trig.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/page_placement.h"
#include "app/navdata/navdata_state.h"
#include "app/ui/mouse_state.h"
#include "app/ui/page_pointer.h"

namespace {

constexpr double kNearestZoom = -1.0;
constexpr double kFarthestZoom = -7000.0;
constexpr double kZoomFactor = 0.9;
constexpr double kMaxLat = 89.9;
// A navaid is under the pointer within this many client pixels of it.
constexpr double kHoverPixels = 12;

bool ShownKind(const NavaidRecord& r) {
  const SettingsRecord& s = Settings;
  if (r.Kind == "VOR") return s.ShowVOR;
  if (r.Kind == "NDB") return s.ShowNDB;
  if (r.Kind == "FIX") return s.ShowFIX;
  if (r.Kind == "ILS") return s.ShowILS;
  if (r.Kind == "ICA") return s.ShowAirp;
  return false;  // runway ends and reference points have no highlight
}

// The nearest shown entry of Picked() drawn within kHoverPixels of the
// client point (x, y), whose map point is (lat, lon), 0 for none. The
// distance is measured on the screen: a navaid's offset from that point in
// minutes of latitude and longitude is taken back to client pixels through
// the map's own transform (PointerOffset, linear in the pixels), so the
// reach is the same at every latitude (where a minute of longitude is
// fewer nautical miles), zoom, map rotation and turn of the display.
int32_t NavaidNear(double x, double y, double lat, double lon) {
  const double z = std::fabs(Settings.Zoom);
  const double c = MapLonScale();
  const double r = DrawnMapRotation();
  const bool left = Settings.ScaleFlag1, right = Settings.ScaleFlag2;
  const auto at = [&](double px, double py) {
    return PointerOffset(px, py, ClientWidth, ClientHeight, z, c, r, left, right);
  };
  // Minutes (north, east) per client pixel right and per pixel down.
  const MapOffset o = at(x, y), ax = at(x + 1, y), ay = at(x, y + 1);
  const double nx = ax.north - o.north, ex = ax.east - o.east;
  const double ny = ay.north - o.north, ey = ay.east - o.east;
  const double det = nx * ey - ny * ex;
  if (!std::isfinite(det) || det == 0) return 0;
  double best = kHoverPixels * kHoverPixels;
  int32_t found = 0;
  for (size_t i = 1; i < Picked.size(); ++i) {
    const NavaidRecord& rec = Picked[i];
    const double dn = (rec.Lat - lat) * 60;
    const double de = std::remainder(rec.Lon - lon, 360.0) * 60;
    // Client pixels right and down from the pointer.
    const double px = (ey * dn - ny * de) / det;
    const double py = (nx * de - ex * dn) / det;
    const double d = px * px + py * py;
    if (d < best && ShownKind(rec)) {
      best = d;
      found = static_cast<int32_t>(i);
    }
  }
  return found;
}

}  // namespace

MapOffset PointerOffset(double x, double y, double w, double h, double z, double c, double r,
                        bool rotateLeft, bool rotateRight) {
  if (!(std::isfinite(c) && c > 0)) c = 1;
  // The painter's transform backwards. The map centre is drawn in the
  // middle of the square viewport, whose side (pixels) spans 2 z k
  // nautical miles each way (k: 1 on a display turned on its side, else
  // c): the pointer's offset from it, right and down, in nautical miles.
  const int quarter = (rotateLeft ? 1 : 0) - (rotateRight ? 1 : 0);
  const double k = quarter != 0 ? 1 : c;
  const ClientViewport v = ClientViewportOf(w, h);
  const double right = 2 * z * k * (x - v.centreX) / v.side;
  const double down = 2 * z * k * (y - v.centreY) / v.side;
  // A display turned on its side: the picture is turned a quarter left
  // (north to the left) or right; both flags set cancel out, as they do in
  // the painter.
  double n = 0, e = 0;
  if (quarter > 0) {
    n = -right;
    e = -down;
  } else if (quarter < 0) {
    n = right;
    e = down;
  } else {
    e = right;
    n = -down;
  }
  // Turned back by the map's rotation, still in nautical miles (the turn
  // is rigid there), then east from nautical miles to minutes of longitude.
  if (r != 0) {
    const double n0 = n, e0 = e;
    n = n0 * MyCos(-r) + e0 * MySin(-r);
    e = e0 * MyCos(-r) - n0 * MySin(-r);
  }
  return {n, e / c};
}

void PointerToMap(double x, double y) {
  if (MessageActive) return;
  if (ClientWidth <= 0 || ClientHeight <= 0) return;
  const double z = std::fabs(Settings.Zoom);
  const MapOffset o = PointerOffset(x, y, ClientWidth, ClientHeight, z, MapLonScale(),
                                    DrawnMapRotation(), Settings.ScaleFlag1, Settings.ScaleFlag2);
  MouseLat = (MapCentreY + o.north) / 60;
  MouseLon = (MapCentreX + o.east) / 60;
}

void PlaceMapCentre(double lat, double lon) {
  if (!std::isfinite(lat) || !std::isfinite(lon)) return;
  lat = std::clamp(lat, -kMaxLat, kMaxLat);
  lon = std::remainder(lon, 360.0);  // -180..180
  MapLat = lat;
  MapLon = lon;
  MapCentreY = lat * 60;
  MapCentreX = lon * 60;
}

void ZoomStep(bool nearer) {
  double z = nearer ? Settings.Zoom * kZoomFactor : Settings.Zoom / kZoomFactor;
  if (z > kNearestZoom) z = kNearestZoom;
  if (z < kFarthestZoom) z = kFarthestZoom;
  Settings.Zoom = z;
}

void PointerToPageAndNavaid(double x, double y) {
  if (MessageActive) return;
  if (ClientWidth <= 0 || ClientHeight <= 0) return;
  // The pages' frame as they are drawn: the user's placement fitted to
  // this window.
  const PagePlacement at = FittedPagePlacement();
  ClientToPage(x, y, std::fabs(at.z), at.x, at.y, PointerGLX, PointerGLY);
  MouseGLX = PointerGLX;
  MouseGLY = PointerGLY;
  HoverNavaid = NavaidNear(x, y, MouseLat, MouseLon);
}
