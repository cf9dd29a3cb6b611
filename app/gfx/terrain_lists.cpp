#include "app/gfx/terrain_lists.h"

#include <exception>
#include <fstream>

#include "app/core/run_log.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/gfx_state.h"
#include "app/core/geodesy.h"
#include "app/navdata/terrain_state.h"
#include "app/gfx/terrain_tiles.h"
#include "app/navdata/terrain_walk.h"
#include "platform/files.h"

namespace {

constexpr double kMetresPerNm = 1852;

// Lowers TerrainTile however the build ends: while it is raised the main
// cycle skips all its work.
struct BuildFlag {
  BuildFlag() { TerrainTile = true; }
  ~BuildFlag() { TerrainTile = false; }
};

// The strip list being compiled and its triangle batch, always ended, so
// that a failing read never leaves OpenGL compiling.
class StripCompiler {
 public:
  StripCompiler() { Begin(kTerrainStripList); }
  ~StripCompiler() { End(); }
  StripCompiler(const StripCompiler&) = delete;
  StripCompiler& operator=(const StripCompiler&) = delete;

  // Strip r (a multiple of 10) starts list 8900 + r / 10; the event loop
  // runs in between, with no list open.
  void NewList(int r) {
    End();
    TerrainPump();
    Begin(kTerrainStripList + static_cast<GLuint>(r / kTerrainStripsPerList));
  }
  void Vertex(double x, double y, double e) {
    TerrainColor(e);
    glVertex3d(x, y, e);
  }

 private:
  void Begin(GLuint list) {
    glNewList(list, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    open_ = true;
  }
  void End() {
    if (!open_) return;
    open_ = false;
    glEnd();
    glEndList();
  }
  bool open_ = false;
};

void CompileEmptyLists() {
  for (GLuint list = kTerrainStripList; list <= kTerrainLastStripList; ++list) {
    glNewList(list, GL_COMPILE);
    glEndList();
  }
  glNewList(kTerrainList, GL_COMPILE);
  for (GLuint list = kTerrainStripList; list <= kTerrainLastStripList; ++list) glCallList(list);
  ColorLightGrey();
  glEndList();
}

void CompileTile() {
  const std::string path = plat::ResolvePath(TerrainFileAsListed);
  const auto length = plat::FileSize(path);
  std::ifstream in(path, std::ios::binary);
  if (!length || !in) {
    WriteLog("terrain lists not built: " + TerrainFileAsListed + " cannot be opened");
    return;
  }
  const TileHeader h = TerrainHeader;
  TerrainCentreLat = (h.SouthLat + h.NorthLat) / 2;
  TerrainCentreLon = (h.WestLon + h.EastLon) / 2;
  const int width = TileSampleWidth(TerrainFile);
  // The file may have changed since the table was made: nothing is sized
  // from a trailer that does not match the file as it is now.
  const std::string why = TileProblem(h, *length, width);
  if (!why.empty()) {
    WriteLog("terrain lists not built: " + TerrainFileAsListed + ": " + why);
    return;
  }
  TileRowReader rows(in, h, width);
  StripCompiler compiler;
  try {
    WalkTerrainTile(rows, h, TerrainCentreLat, TerrainCentreLon, compiler);
  } catch (const std::exception& e) {
    WriteLog("terrain lists stopped part-way: " + TerrainFileAsListed + ": " + e.what());
  }
}

double Sign(double v) {
  return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

}  // namespace

void BuildTerrainLists() {
  if (TerrainFile.empty() || TerrainFile == TerrainLoaded || TerrainTile) return;
  BuildFlag building;
  TerrainLoaded = TerrainFile;
  CompileEmptyLists();
  CompileTile();
}

void TerrainColor(double e) {
  if (e < -1) {
    glColor4d(0, 0.8, 0, 1);
  } else if (e == -1 || e == 0) {
    glColor4d(0, 0, 1, 1);
  } else if (e < 5000) {
    const double c = 0.2 + 0.8 * e / 5000;
    glColor4d(0.3, c, c, 1);
  } else {
    glColor4d(1, 1, 1, 1);
  }
}

void DrawTerrain() {
  if (TerrainFile.empty()) return;
  const double kLat = DistanceNM(ViewLat, ViewLon, ViewLat + 1, ViewLon);
  const double kLon = DistanceNM(ViewLat, ViewLon + 0.000001, ViewLat + 0.0000001, ViewLon + 1);
  const double dy =
      Sign(TerrainCentreLat - ViewLat) * DistanceNM(ViewLat, ViewLon, TerrainCentreLat, ViewLon);
  const double dx = Sign(TerrainCentreLon - ViewLon) *
                    DistanceNM(ViewLat, ViewLon, ViewLat + 0.0000001, TerrainCentreLon + 0.000001);
  PushMatrix();
  glTranslated(-dx * kMetresPerNm, 0, -dy * kMetresPerNm);
  glScaled(-kLon * kMetresPerNm, 1, -kLat * kMetresPerNm);
  glRotated(90, 1, 0, 0);
  glDepthFunc(GL_LESS);
  glEnable(GL_DEPTH_TEST);
  glCallList(kTerrainList);
  glDisable(GL_DEPTH_TEST);
  PopMatrix();
}
