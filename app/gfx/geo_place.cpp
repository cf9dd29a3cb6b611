/*
 * Converts longitude and latitude to metres from a shared origin and draws there. The translation,
 * vertex and text routines all go through GeoMetres, so whichever runs first with no origin set
 * fixes it for those that follow.
 */
#include "app/gfx/geo_place.h"

#include <GL/gl.h>

#include "app/core/settings_state.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/objects_state.h"
#include "app/gfx/text_codes.h"
#include "app/core/geodesy.h"

void GeoMetres(double lon, double lat, double& east, double& north) {
  if (ObjOriginLat == 0) {
    ObjOriginLon = lon;
    ObjOriginLat = lat;
  }
  // Degrees that 1000 m span at the origin's latitude.
  const double degLon = MetersPerDegLon(1000, ObjOriginLat);
  const double degLat = MetersPerDegLat(1000, ObjOriginLat);
  // The divisor is degrees per 1000 m: if that is 0.01, an offset of 0.02 degrees gives 2000 m.
  east = (lon - ObjOriginLon) * 1000 / degLon;
  north = (lat - ObjOriginLat) * 1000 / degLat;
}

void GeoTranslate(double lon, double lat) {
  double east = 0, north = 0;
  GeoMetres(lon, lat, east, north);
  glTranslated(east, north, 0);
}

void GeoVertex(double lon, double lat, double h) {
  double east = 0, north = 0;
  GeoMetres(lon, lat, east, north);
  glVertex3d(east, north, h * 100);
}

void GeoText3D(std::string_view text, double lon, double lat) {
  if (gfx_text::IsBlank(text)) return;
  const int n = gfx_text::FillTextCodes(text);
  PushMatrix();
  double east = 0, north = 0;
  GeoMetres(lon, lat, east, north);
  glTranslated(east, north, 0);
  glScalef(10, 10, 10);
  gfx_text::CodesPass(n, 1000, [&] {
    // The trace gets only the n characters that fitted the buffer, matching what is drawn.
    gfx_text::TraceText("GeoText3D", text.substr(0, static_cast<size_t>(n)), 0, east, north, 10);
  });
  if (Settings.FontSmooth == 1) {
    glLineWidth(0.3f);
    glColor3f(0.5f, 0.5f, 0.5f);
    gfx_text::CodesPass(n, 2000, [] {});
  }
  PopMatrix();
}
