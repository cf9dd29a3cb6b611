#include "app/gfx/object_load.h"

#include <GL/gl.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/core/program_callbacks.h"
#include "app/core/run_log.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/object_file.h"
#include "app/gfx/object_frame.h"
#include "app/gfx/object_lists.h"
#include "app/gfx/object_load_state.h"
#include "app/gfx/objects_state.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/navdata/page_grid_state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/timers.h"

// One load: the parse, then the model's pieces.
struct ObjectLoadRun {
  ObjectLoadRun(std::string file, std::string text) : name(std::move(file)), parse(std::move(text)) {}
  std::string name;
  ObjectParse parse;
  std::optional<ObjectModelEmitter> model;  // once the parse is done
};

namespace {

// A slice holds the user-interface thread about this long (ms) at most,
// leaving room under the 50 ms at which a held frame shows for the list
// OpenGL finishes after the slice's last item and for a busy machine.
constexpr uint32_t kSliceMs = 15;
// The clock is read once per this many lines or items.
constexpr int64_t kClockEvery = 256;
// At most this many labels, outline points, vertex points or triangles go
// into one list of the model.
constexpr int64_t kPieceItems = 4096;
// The continuation's timer: as soon as the event loop has run once more.
constexpr uint32_t kContinueMs = 1;

void RunLoadSlice(uint32_t start);

plat::UiTimer& LoadTimer() {
  static plat::UiTimer timer("ObjectLoad", kContinueMs, false, [] { RunLoadSlice(plat::TickMs()); });
  return timer;
}

// What one slice may still do: a number of lines or items and a time.
struct SliceBudget {
  uint32_t start = 0;  // TickMs
  int64_t left = std::max<int64_t>(ObjectSliceLines, 1);
  int64_t nextCheck = 0;
  // Whether the current step, n lines or items into this slice, may go
  // on; the clock is read once every kClockEvery of them.
  bool More(int64_t n) {
    if (n >= left) return false;
    if (n < nextCheck) return true;
    nextCheck = n + kClockEvery;
    return plat::TickMs() - start < kSliceMs;
  }
};

void CloseObject() {
  ObjFileList.assign(1, std::string());
  ObjectFile.clear();
  ObjectCount = 0;  // the page lists the folder again
}

// The first view frames what the model list draws, in the units it draws
// in: the file's box mixes degrees (placements, polygon points) with model
// units, and the labels and outlines are drawn in metres from the file's
// origin, so a view taken from that box shows a geographic file off the
// page at many times its size. Taken once the model is compiled, when the
// drawn box is complete.
void FirstView() {
  const ObjectViewFrame f = FrameDrawnBox();
  ObjScale = f.scale;
  ObjOffX = f.offX;
  ObjOffY = f.offY;
  ObjOffZ = f.offZ;
}

void DeleteModelLists() {
  glDeleteLists(kObjectModelList, 1);
  for (const uint32_t piece : ObjectModelPieces) glDeleteLists(piece, 1);
  ObjectModelPieces.clear();
}

void EndLoad() {
  ObjectLoading.reset();
  LoadTimer().SetEnabled(false);
  ScanInfo.Visible = false;
  SuppressPaint = false;
}

void ParseDone(const ObjectLoadRun& run) {
  const ObjectParseSkips& skips = run.parse.Skips();
  if (skips.counts > 0)
    WriteLog("object file " + run.name + ": " + std::to_string(skips.counts) +
             " POINT_COUNTS line(s) with a negative or oversized count skipped");
  if (skips.placements > 0)
    WriteLog("object file " + run.name + ": " + std::to_string(skips.placements) +
             " OBJECT line(s) naming no definition skipped");
  ScanInfo.Visible = false;
  CompileObjectAxes();
}

void ModelDone(const ObjectLoadRun& run) {
  CompileList(kObjectModelList, [] {
    for (const uint32_t piece : ObjectModelPieces) glCallList(piece);
  });
  FirstView();
  const int badTriangles = run.model->Skipped();
  if (badTriangles > 0)
    WriteLog("object file " + run.name + ": " + std::to_string(badTriangles) +
             " triangle(s) naming missing indices or vertices skipped");
}

// Parses, then compiles the model piece by piece, as far as the budget
// goes; true once the load is complete.
bool Advance(ObjectLoadRun& run, SliceBudget& budget) {
  if (!run.model) {
    int64_t done = 0;
    while (!run.parse.Done() && budget.More(done)) {
      const int64_t step = std::min(kClockEvery, budget.left - done);
      run.parse.Step(step);
      done += step;
    }
    budget.left -= done;
    budget.nextCheck = 0;
    if (!run.parse.Done()) return false;
    ParseDone(run);
    run.model.emplace();
  }
  // Small pieces: OpenGL finishes each list after its last item, outside
  // the clock's reach, so a piece must not be large.
  int64_t used = 0;
  while (!run.model->Done()) {
    if (used >= budget.left || !budget.More(used)) return false;
    const GLuint piece = glGenLists(1);
    if (piece == 0) throw StepFailed("no display list left for the object model");
    ObjectModelPieces.push_back(piece);
    int64_t emitted = 0;
    CompileList(piece, [&] {
      run.model->Emit([&](int64_t n) {
        emitted = n;
        return n < kPieceItems && budget.More(used + n);
      });
    });
    used += emitted;
    budget.nextCheck = 0;  // read the clock before the next piece
  }
  ModelDone(run);
  return true;
}

// A slice that failed leaves no half-built tables or lists: the file loads
// as empty, as one that cannot be read does.
void FailLoad(const std::string& name) {
  RunStep([] {
    ClearObjects();
    DeleteModelLists();
    CompileObjectAxes();
    CompileObjectModel();
    FirstView();
  });
  WriteLog("object file " + name + ": reading failed, loaded as empty");
  EndLoad();
}

// One slice; its time counts from start (TickMs).
void RunLoadSlice(uint32_t start) {
  const std::shared_ptr<ObjectLoadRun> run = ObjectLoading;
  if (!run) {
    LoadTimer().SetEnabled(false);
    return;
  }
  if (ProgramEnding) {
    // The window and its GL context are going: nothing more to compile.
    EndLoad();
    return;
  }
  bool complete = false;
  const bool ok = RunStep([&] {
    if (ObjectSliceProbe) ObjectSliceProbe();
    SliceBudget budget{start};
    complete = Advance(*run, budget);
  });
  if (!ok) return FailLoad(run->name);
  if (complete) EndLoad();
}

}  // namespace

void LoadObjectFile(const std::string& name) {
  if (ObjectLoading) {
    // The file being loaded is the loaded file: a close or another file
    // waits until it is done (other entries mean nothing here, as ever).
    if (name == "CLOSE OBJECT" || name.find('.') != std::string::npos)
      WriteLog("object file request " + name + " refused: " + ObjectLoading->name + " is still loading");
    return;
  }
  if (name == "CLOSE OBJECT") return CloseObject();
  if (name.find('.') == std::string::npos || !ObjectFile.empty()) return;

  for (int slot = 1; slot <= 40; ++slot) PageSlot[static_cast<size_t>(slot)].clear();
  // The last frame before the load: drawn while nothing is loaded yet.
  ProgramCallbacks().InstructorProc();
  RunStep(ProgramCallbacks().GPS_Timer);
  // The display is held from here: reading the file counts in the first
  // slice's time.
  const uint32_t held = plat::TickMs();

  std::string text;
  if (!plat::ReadFileBytes(plat::ResolvePath(".\\objects\\" + name), text)) {
    WriteLog("object file not readable, loaded as empty: " + name);
  }
  ObjectFile = name;
  ClearObjects();
  DeleteModelLists();

  ScanInfo.Visible = true;
  SuppressPaint = true;
  ObjectLoading = std::make_shared<ObjectLoadRun>(name, std::move(text));
  // The first slice at once (a small file is loaded before this returns);
  // the rest from the event loop.
  RunLoadSlice(held);
  if (ObjectLoading) {
    LoadTimer().SetInterval(kContinueMs);
    LoadTimer().SetEnabled(true);
  }
}
