// Index: the pump; reading one tile's trailer; moving dropped tiles; the
// table; the choice of the tile under the aircraft; ScanTerrain.
#include "app/gfx/terrain_tiles.h"

#include <GL/gl.h>

#include <cmath>
#include <istream>
#include <set>

#include "app/core/aircraft_state.h"
#include "app/core/file_checks.h"
#include "app/core/run_log.h"
#include "app/core/map_frame_state.h"
#include "app/core/geodesy.h"
#include "app/gfx/terrain_lists.h"
#include "app/navdata/terrain_state.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/files.h"

namespace {

// Seconds between two passes that do any work.
constexpr float kScanInterval = 10;
// A tile this far from the map centre (NM) or farther is never chosen.
constexpr double kNoTileDistance = 10000;

void (*gPump)() = nullptr;

// Logs a message about a file once per run.
void ReportOnce(const std::string& message) {
  if (TerrainReported.insert(message).second) WriteLog(message);
}

std::string Lower(std::string s) {
  for (char& c : s) c = plat::LowerCp1252(c);
  return s;
}

std::string TerrainFolder() {
  return plat::ResolvePath(".\\terrain");
}

// Moves the files of the working folder that match pattern into the tile
// folder, one at a time, until the listing holds none that was not tried
// yet: a file that stays behind (a failed copy, a source that cannot be
// deleted) is stepped past, not tried again and again.
void MoveDroppedTiles(const char* pattern) {
  std::set<std::string> tried;
  for (;;) {
    std::string name;
    for (const std::string& n : plat::ListFiles("", pattern))
      if (!tried.count(n)) {
        name = n;
        break;
      }
    if (name.empty()) return;
    tried.insert(name);
    // An older tile of the same name (in any case) is replaced in one step
    // by the rename at the end of the copy.
    const std::string target = plat::ResolvePath(".\\terrain\\" + name);
    if (!plat::CopyFileComplete(name, target)) {
      ReportOnce("terrain tile not moved into the terrain folder: " + name);
    } else if (!plat::RemoveFile(name)) {
      ReportOnce("terrain tile copied into the terrain folder but not removed: " + name);
    }
    TerrainPump();
  }
}

// Enters every usable tile of the folder that matches pattern.
void EnterTiles(const std::string& folder, const char* pattern) {
  // What bears a tile's name but is no file (a folder, a named pipe, a
  // device) is named once, as a damaged tile is.
  for (const std::string& name : plat::ListNonFiles(folder, pattern))
    ReportOnce("terrain tile skipped: .\\terrain\\" + name + ": " +
               ReadRefusal(folder + "/" + name));
  for (const std::string& name : plat::ListFiles(folder, pattern)) {
    TileEntry e;
    e.FileName = ".\\terrain\\" + name;
    const std::string why = ReadTileFile(folder + "/" + name, name, e.Header);
    if (!why.empty()) {
      ReportOnce("terrain tile skipped: " + e.FileName + ": " + why);
      continue;
    }
    TerrainHeader = e.Header;
    e.CentreLat = (e.Header.SouthLat + e.Header.NorthLat) / 2;
    e.CentreLon = (e.Header.WestLon + e.Header.EastLon) / 2;
    e.Decimation = e.Header.Decimation;
    TerrainTiles.push_back(std::move(e));
  }
}

void FillTable() {
  if (plat::ListFiles(TerrainFolder(), "*.*").empty()) plat::MakeDir(TerrainFolder());
  MoveDroppedTiles("*.de1");
  MoveDroppedTiles("*.de2");
  const std::string folder = TerrainFolder();
  EnterTiles(folder, "*.de1");
  EnterTiles(folder, "*.de2");
}

// The tile whose centre is nearest the map centre; 0 when none.
size_t NearestTile() {
  double best = kNoTileDistance;
  size_t chosen = 0;
  for (size_t i = 1; i < TerrainTiles.size(); ++i) {
    const TileEntry& t = TerrainTiles[i];
    const double d = DistanceNM(t.CentreLat, t.CentreLon, LastMapLat, LastMapLon);
    if (d < best) {
      best = d;
      chosen = i;
    }
  }
  return chosen;
}

void ChooseTileUnderAircraft() {
  const size_t i = NearestTile();
  TerrainFile.clear();
  TerrainFileAsListed.clear();
  if (i == 0) return;
  const TileEntry& t = TerrainTiles[i];
  TerrainHeader = t.Header;
  const TileHeader& h = t.Header;
  if (h.CoverSouth < AcftLat && AcftLat < h.CoverNorth && h.CoverWest < AcftLon &&
      AcftLon < h.CoverEast) {
    TerrainFile = Lower(t.FileName);
    TerrainFileAsListed = t.FileName;
  }
}

}  // namespace

void SetTerrainPumpForTesting(void (*pump)()) {
  gPump = pump;
}

void TerrainPump() {
  // A frame painted from the event loop sets its own projection and
  // model-view and leaves other state behind; the frame this work runs in
  // goes on afterwards with what it had.
  GLint mode = GL_MODELVIEW;
  GLdouble projection[16], modelview[16];
  GLfloat colour[4] = {1, 1, 1, 1};
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetFloatv(GL_CURRENT_COLOR, colour);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  if (gPump) {
    gPump();
  } else {
    plat::PumpEventsOnce();
  }
  glPopAttrib();
  // Set again as well: Mesa can write a colour set in between back over
  // the one the attribute stack restored.
  glColor4fv(colour);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(projection);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(modelview);
  glMatrixMode(static_cast<GLenum>(mode));
}

std::string ReadTileFile(const std::string& path, const std::string& name, TileHeader& h) {
  // Opened first and looked at on the open file: a tile swapped for a named
  // pipe is refused, never waited on.
  plat::InputFileBuf file;
  if (!file.Open(path)) return plat::LastFileError();
  std::istream in(&file);
  const int64_t length = file.file().Size();
  std::string why;
  if (!ReadTileTrailer(in, length, h, why)) return why;
  return TileProblem(h, length, TileSampleWidth(name));
}

void ScanTerrain() {
  const float now = plat::SecondsSinceMidnight();
  if (std::fabs(now - TerrainScanTime) <= kScanInterval) return;
  // Set before any work: a call from the event loop while files are moved
  // or lists compiled returns at once.
  TerrainScanTime = now;
  if (!TerrainStarted) {
    TerrainTiles.assign(1, TileEntry{});
    TerrainStarted = true;
  }
  if (TerrainTiles.size() <= 1) FillTable();
  ChooseTileUnderAircraft();
  BuildTerrainLists();
}
