// Tile fixtures for the terrain tests: trailers of tiles placed by their
// north-west corner, tile files made of a sample function, the run log's
// messages, and a GL fixture with a working folder and virtual time.
#pragma once

#include <GL/gl.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/run_log.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/terrain_lists.h"
#include "app/navdata/terrain_state.h"
#include "app/navdata/terrain_tile_file.h"
#include "app/gfx/terrain_tiles.h"
#include "platform/clock.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/temp_folder.h"

namespace terraintest {

// A tile of rows x columns samples whose row 0 lies at north and column 0
// at west; its edges follow from the spacing, its cover area is its extent.
inline TileHeader Header(int rows, int columns, double north, double west, int16_t dec = 1) {
  TileHeader h;
  h.Rows = rows;
  h.Columns = columns;
  h.Decimation = dec;
  h.NorthLat = north;
  h.SouthLat = north - rows * kTileCellLat * dec;
  h.WestLon = west;
  h.EastLon = west + columns * kTileCellLon * dec;
  h.CoverSouth = h.SouthLat;
  h.CoverNorth = h.NorthLat;
  h.CoverWest = h.WestLon;
  h.CoverEast = h.EastLon;
  return h;
}

// The file: samples sample(row, column) of the given width, then the
// trailer.
inline std::string TileBytes(const TileHeader& h, int width,
                             const std::function<int(int, int)>& sample) {
  std::string s;
  for (int r = 0; r < h.Rows; ++r)
    for (int k = 0; k < h.Columns; ++k) {
      const auto v = static_cast<uint16_t>(sample(r, k));
      s += static_cast<char>(v & 0xFF);
      if (width == 2) s += static_cast<char>(v >> 8);
    }
  return s + EncodeTileTrailer(h);
}

inline std::string FlatTile(const TileHeader& h, int elevation, int width = 2) {
  return TileBytes(h, width, [elevation](int, int) { return elevation; });
}

// The run log's messages so far, without their date and time.
inline std::vector<std::string> LogMessages() {
  std::vector<std::string> out;
  FILE* f = std::fopen(RunLogFileName().c_str(), "rb");
  if (!f) return out;
  std::string all;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) all.append(buf, n);
  std::fclose(f);
  for (size_t at = 0; at < all.size();) {
    size_t end = all.find("\r\n", at);
    if (end == std::string::npos) end = all.size();
    const std::string line = all.substr(at, end - at);
    out.push_back(line.size() > 18 ? line.substr(18) : line);  // "DD/MM/YY HH:MM:SS "
    at = end + 2;
  }
  return out;
}

inline int CountLog(const std::string& prefix) {
  int n = 0;
  for (const std::string& m : LogMessages()) n += m.rfind(prefix, 0) == 0;
  return n;
}

// A working folder of its own, virtual time from 10:00:00, the terrain
// state at its start, no terrain lists, the event loop as the pump.
class TerrainTest : public vt::test::GlTest {
 protected:
  vt_test::TempFolder folder_{true};

  void SetUp() override {
    GlTest::SetUp();
    plat::SetVirtualClock({2026, 3, 1, 10, 0, 0, 0});
    ResetTerrainState();
    SetTerrainPumpForTesting(nullptr);
    glDeleteLists(kTerrainList, 1);
    glDeleteLists(kTerrainStripList, 200);
  }
  void TearDown() override {
    SetTerrainPumpForTesting(nullptr);
    glDeleteLists(kTerrainList, 1);
    glDeleteLists(kTerrainStripList, 200);
    plat::SetRealClock();
  }

  static void Advance(double seconds) {
    plat::AdvanceVirtualMs(static_cast<uint64_t>(seconds * 1000));
  }
  // The aircraft and the map centre of the last cycle at one place.
  static void At(double lat, double lon) {
    AcftLat = LastMapLat = lat;
    AcftLon = LastMapLon = lon;
  }
  // A view of the terrain lists' own units: x and y in degrees from the
  // tile centre, -0.1 to 0.1 across the 256 pixels, elevations of -10000
  // to 10000 m as depth (window z = 0.5 - elevation / 20000).
  static void TileView() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.1, 0.1, -0.1, 0.1, -10000, 10000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  static double WinX(double degrees) { return 128 + degrees / 0.1 * 128; }
  static double ElevationOf(float windowZ) { return (0.5 - windowZ) * 20000; }
  // The triangles a list draws, in window units of the projection set.
  std::vector<vt::test::FeedbackItem> Triangles(GLuint list) const {
    return vt::test::PolygonsOf(gl_->CaptureFeedback([list] { glCallList(list); }));
  }
};

}  // namespace terraintest
