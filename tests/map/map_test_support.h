// Shared set-up of the map tests: an offscreen GL context (one per suite),
// a fresh working folder per test, virtual time, the program state put back
// to its start values, small fixture writers (navaid records, the world
// outline file, coastline shapes) and readers of what a frame left behind
// (run-log messages, feedback markers, map-to-window positions).
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/core/run_log.h"
#include "app/core/state_registry.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/aircraft_state.h"
#include "app/gfx/gfx_state.h"
#include "app/map/airport_diagram_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/overlay_state.h"
#include "app/core/radio_state.h"
#include "app/core/geodesy.h"
#include "app/navdata/navaid_record.h"
#include "app/navdata/navdata_state.h"
#include "app/navdata/terrain_state.h"
#include "platform/clock.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/temp_folder.h"

namespace maptest {

// 10:00:00 local time: 36000 s after midnight.
inline constexpr float kStartOfDay = 36000;

// A navaid record as the database holds it (blank-padded texts).
inline NavaidRecord Navaid(const char* kind, const char* ident, double lat, double lon,
                           float freq = 0, float value2 = 0) {
  NavaidRecord r;
  r.Kind.Set(kind);
  r.Ident.Set(ident);
  r.Name.Set(std::string(ident) + " TEST");
  r.Lat = lat;
  r.Lon = lon;
  r.Freq = freq;
  r.Value2 = value2;
  return r;
}

// Puts the records in Navaids() from element 1 on (element 0 blank).
inline void SetNavaids(const std::vector<NavaidRecord>& records) {
  Navaids.assign(1, NavaidRecord{});
  Navaids.insert(Navaids.end(), records.begin(), records.end());
}

// The bytes of a world outline file.
inline std::string WrlBytes(const std::vector<WorldPoint>& records) {
  std::string s;
  for (const WorldPoint& p : records)
    for (int16_t v : {p.code, p.lat, p.lon}) {
      s += static_cast<char>(static_cast<uint16_t>(v) & 0xFF);
      s += static_cast<char>(static_cast<uint16_t>(v) >> 8);
    }
  return s;
}

// Run-log messages of this test (the working folder's run log), without
// their date and time.
inline std::vector<std::string> LogMessages() {
  std::vector<std::string> out;
  FILE* f = std::fopen(RunLogFileName().c_str(), "rb");
  if (!f) return out;
  std::string all;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) all.append(buf, n);
  std::fclose(f);
  size_t at = 0;
  while (at < all.size()) {
    size_t end = all.find("\r\n", at);
    if (end == std::string::npos) end = all.size();
    std::string line = all.substr(at, end - at);
    out.push_back(line.size() > 18 ? line.substr(18) : line);  // "DD/MM/YY HH:MM:SS "
    at = end + 2;
  }
  return out;
}

// Messages that start with the given text.
inline int CountLog(const std::string& prefix) {
  int n = 0;
  for (const std::string& m : LogMessages())
    if (m.rfind(prefix, 0) == 0) ++n;
  return n;
}

// Compiles each list as a feedback marker: glPassThrough(list) and a point
// at the origin of the frame the list is called in.
inline void MarkerLists(std::initializer_list<unsigned> lists) {
  for (unsigned l : lists) {
    glNewList(l, GL_COMPILE);
    glPassThrough(static_cast<GLfloat>(l));
    glBegin(GL_POINTS);
    glVertex2f(0, 0);
    glEnd();
    glEndList();
  }
}

// The marker values of a feedback stream, in order.
inline std::vector<int> Markers(const std::vector<vt::test::FeedbackItem>& items) {
  std::vector<int> out;
  for (const auto& it : items)
    if (it.kind == vt::test::FeedbackItem::kPassThrough)
      out.push_back(static_cast<int>(std::lround(it.passThrough)));
  return out;
}

// Glyph lists 1000 + code that leave the code as a feedback marker and a
// point at the glyph's origin, then advance by one unit, so that texts drawn
// through them can be read back from feedback.
inline void MarkerGlyphs() {
  for (int c = 32; c <= 201; ++c) {
    glNewList(1000 + c, GL_COMPILE);
    glPassThrough(static_cast<GLfloat>(c));
    glBegin(GL_POINTS);
    glVertex2f(0, 0);
    glEnd();
    glTranslatef(1, 0, 0);
    glEndList();
  }
}

// Texts drawn through MarkerGlyphs, one per line of glyphs: a glyph marker
// (codes 32 to 201) followed by its point continues the text when the point
// lies on the previous glyph's baseline (a clipped glyph leaves no point).
inline std::vector<std::string> GlyphTexts(const std::vector<vt::test::FeedbackItem>& items) {
  using vt::test::FeedbackItem;
  std::vector<std::string> out;
  bool haveLine = false;
  float lineY = 0;
  for (size_t i = 0; i + 1 < items.size(); ++i) {
    const FeedbackItem& it = items[i];
    if (it.kind != FeedbackItem::kPassThrough || it.passThrough < 32 || it.passThrough > 201)
      continue;
    const FeedbackItem& pt = items[i + 1];
    if (pt.kind != FeedbackItem::kPoint) continue;
    if (!haveLine || std::fabs(pt.v[0].y - lineY) > 0.5f) out.emplace_back();
    haveLine = true;
    lineY = pt.v[0].y;
    out.back() += static_cast<char>(std::lround(it.passThrough));
  }
  return out;
}

// The fixture of the map tests: program state at its start values, the
// graphics toolkit's too, a working folder of its own, virtual time at
// 10:00:00, the base name "Veltrane", a 256 x 256 client area.
class MapTest : public vt::test::GlTest {
 protected:
  vt_test::TempFolder folder_{true};

  void SetUp() override {
    GlTest::SetUp();
    plat::SetVirtualClock({2026, 3, 1, 10, 0, 0, 0});
    // Every subsystem's state (the overlays read the dialogs' and the
    // menu's), then the map's own files as before.
    ResetProcessState();
    ResetSettingsState();
    ResetStartupState();
    ResetLinkState();
    ResetNavdataState();
    ResetTerrainState();
    ResetMapFrameState();
    ResetOverlayState();
    ResetRadioState();
    ResetAirportDiagramState();
    GfxCallbacks().glData = nullptr;
    GfxCallbacks().SwapMainBuffers = nullptr;
    BaseName = "Veltrane";
    ClientWidth = ClientHeight = 256;
    glDeleteLists(1, 100000);
  }

  void TearDown() override {
    glDeleteLists(1, 100000);
    GfxCallbacks().glData = nullptr;
    plat::SetRealClock();
  }

  static float Now() { return plat::SecondsSinceMidnight(); }
  static void Advance(double seconds) {
    plat::AdvanceVirtualMs(static_cast<uint64_t>(std::llround(seconds * 1000)));
  }
};

// Window position (pixels, origin bottom left) of the map point (x, y) in
// minutes of arc, in a 256 x 256 map frame of the present centre and zoom,
// north up, not turned.
struct Win {
  double x, y;
};
inline Win MapToWindow(double x, double y) {
  const double z = std::fabs(FrameZoom);
  return {128 + 128 * (x - FrameCentreX) / z, 128 + 128 * (y - FrameCentreY) / (z * MapScale)};
}

// MapScale as the frame works it out at a latitude.
inline double ExpectedMapScale(double lat) {
  return MetersPerDegLat(1000, lat) / MetersPerDegLon(1000, lat);
}

}  // namespace maptest
