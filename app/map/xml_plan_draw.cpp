// The drawing half of the XML flight-plan reader, with its append to the
// plan array (the parsing half, which needs no OpenGL, is xml_plan.cpp).
#include "app/gfx/colors_matrix.h"
#include "app/gfx/text.h"
#include "app/map/navaid_symbols.h"
#include "app/navdata/flight_plan_state.h"
#include "app/navdata/xml_plan.h"

std::optional<XmlWaypoint> xmlPlanFile(std::string_view line) {
  std::optional<XmlWaypoint> w = XmlPlanLine(line);
  if (!w) return w;
  ColorPurple();
  glRotText("   " + w->ident, w->lat, w->lon, 0, 0, 0);
  ColorPurple();
  glWptSymbol(w->lat, w->lon);
  // The plan array: the identifier field is the 5 characters and 3 blanks.
  RouteRecord& r = XmlRoute.emplace_back();
  r.Ident.Set(w->ident + "   ");
  r.Lat = w->lat;
  r.Lon = w->lon;
  return w;
}
