#include "app/gfx/terrain_lists.h"

#include <exception>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "app/core/run_log.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/gfx_state.h"
#include "app/core/geodesy.h"
#include "app/navdata/terrain_state.h"
#include "app/gfx/terrain_tiles.h"
#include "app/navdata/terrain_walk.h"
#include "app/core/startup_state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/timers.h"

namespace {

constexpr double kMetresPerNm = 1852;

// A slice holds the user-interface thread about this long (ms) at most:
// it stops at the first strip list boundary after this time (a list of ten
// strips of a large tile takes a few milliseconds).
constexpr uint32_t kSliceMs = 9;
// The continuation's timer: as soon as the event loop has run once more.
constexpr uint32_t kContinueMs = 1;

// Lowers TerrainTile however a slice ends: while it is raised the main
// cycle skips all its work.
struct BuildFlag {
  BuildFlag() { TerrainTile = true; }
  ~BuildFlag() { TerrainTile = false; }
};

// The strip list being compiled and its triangle batch, always ended, so
// that a failing read never leaves OpenGL compiling.
class StripCompiler {
 public:
  StripCompiler() = default;
  ~StripCompiler() { End(); }
  StripCompiler(const StripCompiler&) = delete;
  StripCompiler& operator=(const StripCompiler&) = delete;

  void Start(uint32_t sliceStart) {
    sliceStart_ = sliceStart;
    Begin(kTerrainStripList);
  }
  // Strip r (a multiple of 10) starts list 8900 + r / 10; the event loop
  // runs in between, with no list open. False ends the slice there.
  // During the start-up (the loading screen, no frames to keep going) the
  // tile is built in one go, the event loop running between its lists.
  bool NewList(int r) {
    End();
    TerrainPump();
    if (SetupDone && plat::TickMs() - sliceStart_ >= kSliceMs) return false;
    Resume(r);
    return true;
  }
  // The next slice goes on with strip r's list.
  void Resume(int r) { Begin(kTerrainStripList + static_cast<GLuint>(r / kTerrainStripsPerList)); }
  void NextSlice(uint32_t sliceStart) { sliceStart_ = sliceStart; }
  void Vertex(double x, double y, double e) {
    TerrainColor(e);
    glVertex3d(x, y, e);
  }
  void End() {
    if (!open_) return;
    open_ = false;
    glEnd();
    glEndList();
  }

 private:
  void Begin(GLuint list) {
    glNewList(list, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    open_ = true;
  }
  bool open_ = false;
  uint32_t sliceStart_ = 0;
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

void RunBuildSlice(uint32_t start);

plat::UiTimer& BuildTimer() {
  static plat::UiTimer timer("TerrainBuild", kContinueMs, false,
                             [] { RunBuildSlice(plat::TickMs()); });
  return timer;
}

}  // namespace

// The file and the walk of a build that runs.
struct TerrainBuildRun {
  // file: opened already (plat::InputFileBuf::Open), and the run keeps it.
  TerrainBuildRun(std::unique_ptr<plat::InputFileBuf> opened, const TileHeader& header, int width)
      : file(std::move(opened)), in(file.get()), h(header), rows(in, h, width),
        walk(rows, h, TerrainCentreLat, TerrainCentreLon) {}
  std::unique_ptr<plat::InputFileBuf> file;
  std::istream in;
  TileHeader h;
  TileRowReader rows;
  TerrainWalk walk;
  StripCompiler compiler;
};

namespace {

void EndBuild() {
  TerrainBuilding.reset();
  BuildTimer().SetEnabled(false);
}

// One slice; its time counts from start (TickMs).
void RunBuildSlice(uint32_t start) {
  const std::shared_ptr<TerrainBuildRun> run = TerrainBuilding;
  if (!run) return EndBuild();
  if (ProgramEnding) return EndBuild();  // the GL context is going
  BuildFlag building;
  run->compiler.NextSlice(start);
  try {
    if (!run->walk.Walk(run->compiler)) {
      BuildTimer().SetInterval(kContinueMs);
      BuildTimer().SetEnabled(true);
      return;
    }
  } catch (const std::exception& e) {
    WriteLog("terrain lists stopped part-way: " + TerrainFileAsListed + ": " + e.what());
  }
  run->compiler.End();
  EndBuild();
}

// Opens the tile and compiles its first slice; the rest follows from the
// event loop.
void CompileTile(uint32_t start) {
  const std::string path = plat::ResolvePath(TerrainFileAsListed);
  // Opened first and looked at on the open file: a tile swapped for a named
  // pipe since the table was made is refused, never waited on.
  auto file = std::make_unique<plat::InputFileBuf>();
  if (!file->Open(path)) {
    WriteLog("terrain lists not built: " + TerrainFileAsListed + ": " + plat::LastFileError());
    return;
  }
  const std::optional<int64_t> length = file->file().Size();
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
  auto run = std::make_shared<TerrainBuildRun>(std::move(file), h, width);
  run->compiler.Start(start);
  TerrainBuilding = std::move(run);
  RunBuildSlice(start);
}

double Sign(double v) {
  return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

}  // namespace

void BuildTerrainLists() {
  if (TerrainFile.empty() || TerrainFile == TerrainLoaded || TerrainTile || TerrainBuilding) return;
  const uint32_t start = plat::TickMs();
  TerrainLoaded = TerrainFile;
  {
    BuildFlag building;
    CompileEmptyLists();
  }
  CompileTile(start);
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
  // Nothing while a tile's lists are being compiled: not half a tile.
  if (TerrainFile.empty() || TerrainBuilding) return;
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
