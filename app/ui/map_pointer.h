// The pointer on the map: client pixels to the latitude and longitude under
// them, and the map-centre moves of the drag and follow modes.
#pragma once

struct MapOffset {
  double north = 0, east = 0;  // map units (minutes of arc) from the centre
};

// Offset from the map centre of the map point drawn at client point (x, y)
// (the point under the crosshair) for a client area of w x h pixels, the
// zoom's magnitude z (|Zoom|), the nautical miles per minute of
// longitude c at the map centre (MapLonScale) and the map's drawn rotation
// r (degrees): the exact inverse of the painter's transform. The map
// centre lies in the middle of the painter's square viewport; a display
// turned on its side (rotateLeft / rotateRight) swaps the axes.
MapOffset PointerOffset(double x, double y, double w, double h, double z, double s, double r,
                        bool rotateLeft, bool rotateRight);

// MouseLat/MouseLon: the map position under the pointer (x, y) on the
// current map (Settings.Zoom, MapLonScale, the drawn rotation, MapCentreX/Y,
// the client size), the one every map action of the pointer uses; left as
// they are while the option list is shown, or without a client area.
void PointerToMap(double x, double y);

// Puts the map centre at (lat, lon) degrees in both forms (MapLat/MapLon and
// MapCentreX/Y), with the latitude kept within +-89.9 and the longitude
// brought into -180..180, where the map's projection is defined.
void PlaceMapCentre(double lat, double lon);

// One zoom step of the mouse, the command bar or the wheel: nearer (x 0.9)
// or farther (/ 0.9), kept between -1 (nearest) and -7000 (farthest, as
// the keys keep it).
void ZoomStep(bool nearer);

// The pointer at client point (x, y) in the page units of the crosshair and
// the instructor pages (MouseGLX/MouseGLY and PointerGLX/PointerGLY), and
// the navaid under it (HoverNavaid): the nearest shown entry of Picked()
// drawn within 12 client pixels of the pointer (measured on the screen, so
// alike at every latitude, zoom and turn of the map), 0 for none. Left as they are
// while the option list is shown, or without a client area.
void PointerToPageAndNavaid(double x, double y);
