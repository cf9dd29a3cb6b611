#include "app/map/found_navaid.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "app/core/convert.h"
#include "app/core/settings_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/text.h"
#include "app/gfx/list_numbers.h"
#include "app/map/navaid_layers.h"
#include "app/map/navaid_symbols.h"
#include "app/map/runway_lists.h"
#include "app/gfx/map_layer_state.h"
#include "app/navdata/navdata_state.h"

namespace {

// The picked runway is drawn a little narrower and shorter than in the
// runway layer, centred on the record's position.
constexpr double kLengthDivisor = 3800, kWidthDivisor = 4000;

// The ident field of an airport reference point that has no ident.
constexpr std::string_view kNoIdent = "**** ";

void Label(const std::string& label, double lat, double lon) {
  glRotText("   " + label, lat, lon, 0, 0, 0);
}

void DrawRunway(const NavaidRecord& r) {
  const double halfLength = r.Value2 / kFeetPerMetre / kLengthDivisor * 1.02;
  const double halfWidth = r.Value1 / kFeetPerMetre / kWidthDivisor * 2.5;
  const GeoPoint s = MovedAlong({r.Lat, r.Lon}, r.Heading + 180, halfLength);
  const RunwayRect rect = RunwayRectOf(s, r.Heading, halfLength, halfWidth);
  FillRunwayRect(rect);
  if (!Settings.ShowName) return;
  // Designators: own end's (name positions 1-3) at the start end's
  // right-hand corner, the far end's (positions 5-7) at the far one's.
  const std::string_view name = r.Name.view();
  RunStep([&] { Label(std::string(name.substr(0, 3)) + " ", rect.d.lat, rect.d.lon); });
  RunStep([&] { Label(std::string(name.substr(4, 3)) + " ", rect.c.lat, rect.c.lon); });
}

void DrawFound(const NavaidRecord& r) {
  const double lat = r.Lat, lon = r.Lon;
  const bool longEnoughAirport = static_cast<double>(r.Value1) > MinRwyLen;
  const bool longEnoughRunway = static_cast<double>(r.Value2) > MinRwyLen;
  if (r.Kind == "VOR") {
    if (!Settings.ShowVOR) return;
    RunStep([&] { glVorSymbol(lat, lon, r.Value2); });
    DrawNavaidLabel(r, kMhzFormat, lat, lon);
  } else if (r.Kind == "FIX") {
    if (!Settings.ShowFIX) return;
    RunStep([&] { glFixSymbol(lat, lon); });
    DrawNavaidLabel(r, nullptr, lat, lon);
  } else if (r.Kind == "ICA") {
    if (!Settings.ShowAirp || !longEnoughAirport) return;
    RunStep([&] { glIcaSymbol(lat, lon); });
    DrawNavaidLabel(r, nullptr, lat, lon);
  } else if (r.Kind == "ILS") {
    if (!Settings.ShowILS) return;
    const IlsFeather f = IlsFeatherOf({lat, lon}, r.Heading);
    RunStep([&] { DrawIlsFeather(f); });
    DrawNavaidLabel(r, kMhzFormat, f.p3.lat, f.p3.lon);
  } else if (r.Kind == "ARP") {
    if (!Settings.ShowAirp) return;
    std::string label;
    if (Settings.ShowID && !(r.Ident == kNoIdent)) label = std::string(r.Ident.trimmed()) + " ";
    if (Settings.ShowName) label += std::string(r.Name.trimmed()) + " ";
    Label(label, lat, lon);
  } else if (r.Kind == "NDB") {
    if (!Settings.ShowNDB) return;
    RunStep([&] { glNdbSymbol(lat, lon); });
    DrawNavaidLabel(r, kKhzFormat, lat, lon);
  } else if (r.Kind == "RWY") {
    if (!Settings.ShowRwy || !longEnoughRunway) return;
    DrawRunway(r);
  }
  // Any other kind ("RWE", "CYC", ...) has no drawing here.
}

}  // namespace

void BuildFoundNavaidList() {
  ListCompile compiling(kFoundNavaidList);
  const double i = RoundHalfEven(FoundNavaid);
  if (!(i >= 1 && i < static_cast<double>(Navaids.size()))) return;  // none, or no such record
  RunStep([&] { DrawFound(Navaids[static_cast<size_t>(i)]); });
}
