#include "app/map/hover_navaid.h"

#include <GL/gl.h>

#include <string>

#include "app/core/settings_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/text.h"
#include "app/map/navaid_symbols.h"
#include "app/map/number_fields.h"
#include "app/gfx/overlay_state.h"
#include "app/map/runway_lists.h"
#include "app/navdata/navdata_state.h"

namespace {

// "   " (keeps the text off the symbol), ident, name and the frequency in
// the given pattern (none for nullptr), each without its padding. One
// buffer for every frame.
void Label(const NavaidRecord& r, const char* freqPattern, double lat, double lon) {
  static std::string text;
  text.assign("   ");
  text.append(r.Ident.trimmed()).push_back(' ');
  text.append(r.Name.trimmed()).push_back(' ');
  if (freqPattern) text += FieldFormat(r.Freq, freqPattern);
  glRotText(text, lat, lon, 0, 0, 0);
}

void DrawScratch(const NavaidRecord& r) {
  const double lat = r.Lat, lon = r.Lon;
  if (r.Kind == "VOR") {
    if (!Settings.ShowVOR) return;
    RunStep([] { glColor3f(0, 1, 0); });
    RunStep([&] { glVorSymbol(lat, lon, r.Value2); });
    RunStep([&] { Label(r, "000.00", lat, lon); });
  } else if (r.Kind == "FIX") {
    if (!Settings.ShowFIX) return;
    RunStep([] { glColor3f(1, 1, 0); });
    RunStep([&] { glFixSymbol(lat, lon); });
    RunStep([&] { Label(r, nullptr, lat, lon); });
  } else if (r.Kind == "ILS") {
    if (!Settings.ShowILS) return;
    RunStep([] {
      glColor3f(1, 0, 0);
      glLineWidth(2);
    });
    // The localiser feather; the label sits at its tip P3.
    const IlsFeather f = IlsFeatherOf({lat, lon}, r.Heading);
    RunStep([&] { DrawIlsFeather(f); });
    RunStep([&] { Label(r, "000.00", f.p3.lat, f.p3.lon); });
  } else if (r.Kind == "NDB") {
    if (!Settings.ShowNDB) return;
    RunStep([] { glColor3f(0, 0.8f, 1); });
    RunStep([&] { glNdbSymbol(lat, lon); });
    RunStep([&] { Label(r, "000.0", lat, lon); });
  } else if (r.Kind == "ICA") {
    if (!Settings.ShowAirp) return;
    RunStep([] { glColor3f(0.9f, 0.9f, 0.9f); });
    RunStep([&] { glIcaSymbol(lat, lon); });
    RunStep([&] { Label(r, nullptr, lat, lon); });
  }
  // Other kinds ("RWE", "ARP", ...) have no highlight.
}

}  // namespace

void DrawHoveredNavaid() {
  if (HoverNavaid == 0) return;
  RunStep([] {
    if (HoverNavaid < 0 || Picked.empty()) throw StepFailed("hovered navaid outside the picked table");
    if (static_cast<size_t>(HoverNavaid) < Picked.size()) Navaids.at(0) = Picked[HoverNavaid];
  });
  RunStep([] { DrawScratch(Navaids.at(0)); });
}
