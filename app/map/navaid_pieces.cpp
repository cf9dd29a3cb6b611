#include "app/map/navaid_pieces.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/hash_mix.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/freed_blocks.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/map/navaid_pieces_state.h"
#include "app/core/radio_state.h"
#include "app/navdata/navdata_state.h"
#include "platform/clock.h"
#include "platform/timers.h"

struct NavaidPieceRun {
  struct Piece {
    size_t list;                    // index into lists
    uint64_t key;
    std::vector<uint32_t> records;  // indices into Picked()
  };
  uint32_t selection = 0;  // PickedSelections it was planned from
  uint64_t settings = 0;   // DrawingSettings() when it was planned
  std::vector<PiecedList> lists;
  std::vector<std::vector<uint64_t>> keys;  // per list, its pieces in order
  std::vector<Piece> todo;                  // pieces to compile, in order
  size_t next = 0;
  size_t scanned = 0;            // lists whose pieces are known
  std::set<uint64_t> planned;    // keys of the pieces found so far
  std::vector<uint32_t> kinds;  // per Picked() record, KindCode of its kind
};

namespace {

// The first slice shares the step's frame with the rest of the rebuild.
constexpr uint32_t kFirstSliceMs = 8;
// A later slice holds the user-interface thread about this long at most.
constexpr uint32_t kSliceMs = 10;
// The continuation's timer: as soon as the event loop has run once more.
constexpr uint32_t kContinueMs = 1;
// A piece holds the records of one band of this many degrees of latitude.
constexpr double kBandDegrees = 0.25;

uint32_t gSliceStart = 0;
uint32_t gSliceMs = kFirstSliceMs;

void RunSlice();

plat::UiTimer& PiecesTimer() {
  static plat::UiTimer timer("NavaidPieces", kContinueMs, false, [] {
    gSliceStart = plat::TickMs();
    gSliceMs = kSliceMs;
    RunSlice();
  });
  return timer;
}

// What a record holds: its texts (kind, name, ident lie side by side) and
// its numbers, field by field (the padding between them is no part of it).
uint64_t RecordKey(const NavaidRecord& r) {
  constexpr size_t kTexts = offsetof(NavaidRecord, Ident) + sizeof r.Ident;
  static_assert(offsetof(NavaidRecord, Kind) == 0 && kTexts == 38);
  uint64_t w[5] = {};
  std::memcpy(w, &r, kTexts);
  uint64_t h = 0;
  for (const uint64_t v : w) h = HashMix(h, v);
  for (const uint64_t v : {HashBits(r.Lat), HashBits(r.Lon), HashBits(r.Freq), HashBits(r.Heading),
                           HashBits(r.Value1), HashBits(r.Value2)})
    h = HashMix(h, v);
  return h;
}

// Every setting a piece's drawing reads. A plan whose settings change
// before its last piece is given up: a piece compiled after the change
// would not draw what its key says.
uint64_t DrawingSettings() {
  uint64_t h = 0;
  for (const uint64_t v :
       {uint64_t(Settings.ShowID), uint64_t(Settings.ShowName), uint64_t(Settings.ShowFreq),
        uint64_t(Settings.BackGroundGreen), uint64_t(BackGroundWhite),
        uint64_t(int64_t(Settings.FontSmooth)), uint64_t(int64_t(MinRwyLen)),
        uint64_t(RefAirportOnly), std::hash<std::string>{}(RefAirport)})
    h = HashMix(h, v);
  return h;
}

long long Band(double lat) {
  const double b = std::floor(lat / kBandDegrees);
  return std::isfinite(b) ? static_cast<long long>(std::clamp(b, -1e9, 1e9)) : 0;
}

// A piece is reused only while its list exists; the text trace of a test
// sees every text drawn, so nothing is reused while it records.
bool Reusable(uint64_t key) {
  if (TextTraceOn) return false;
  const auto it = NavaidPieceLists.find(key);
  return it != NavaidPieceLists.end() && glIsList(it->second);
}

// A list number of the pieces' own range, above every fixed list number,
// so that no piece can ever take a number the program compiles itself.
GLuint NewPieceList() {
  if (!NavaidPieceFree.empty()) {
    const GLuint list = NavaidPieceFree.back();
    NavaidPieceFree.pop_back();
    return list;
  }
  while (glIsList(NavaidPieceNext)) ++NavaidPieceNext;
  return NavaidPieceNext++;
}

void CompilePiece(NavaidPieceRun& run, const NavaidPieceRun::Piece& p) {
  if (Reusable(p.key)) return;  // compiled since it was planned
  GLuint list = 0;
  if (const auto it = NavaidPieceLists.find(p.key); it != NavaidPieceLists.end()) {
    list = it->second;
  } else {
    list = NewPieceList();
    NavaidPieceLists[p.key] = list;
  }
  const PiecedList& spec = run.lists[p.list];
  CompileList(list, [&] {
    for (const uint32_t i : p.records) {
      if (i >= Picked.size()) break;
      spec.draw(Picked[i]);
    }
  });
}

// Every planned list now calls its new pieces; pieces no list calls are
// deleted in the slices that follow (deleting a large list takes time too).
void ChangeOver(const NavaidPieceRun& run) {
  for (size_t l = 0; l < run.lists.size(); ++l) {
    const PiecedList& spec = run.lists[l];
    RunStep([&] {
      CompileList(spec.list, [&] {
        if (spec.lead) spec.lead();
        for (const uint64_t key : run.keys[l]) {
          const auto it = NavaidPieceLists.find(key);
          if (it != NavaidPieceLists.end()) glCallList(it->second);
        }
      });
    });
    NavaidListPieces[spec.list] = run.keys[l];
  }
  std::set<uint64_t> called;
  for (const auto& [list, keys] : NavaidListPieces) called.insert(keys.begin(), keys.end());
  for (auto it = NavaidPieceLists.begin(); it != NavaidPieceLists.end();) {
    if (called.count(it->first)) {
      ++it;
      continue;
    }
    NavaidPiecesToDelete.push_back(it->second);
    it = NavaidPieceLists.erase(it);
  }
}

void Finish() {
  NavaidPiecesRunning.reset();
  PiecesTimer().SetEnabled(false);
}

bool OutOfTime(int64_t done);
void Continue();

// Finds the pieces of list l in the selection: those compiled already are
// kept, the others go on the list of pieces to compile.
void Scan(NavaidPieceRun& run, size_t l) {
  const PiecedList& spec = run.lists[l];
  const uint64_t listKey = HashMix(spec.list, spec.settings);
  std::vector<uint64_t>& keys = run.keys[l];
  NavaidPieceRun::Piece piece{l, listKey, {}};
  long long band = 0;
  auto close = [&] {
    if (piece.records.empty()) return;
    piece.key = HashMix(piece.key, piece.records.size());
    keys.push_back(piece.key);
    // A piece planned twice (the same records of the same list) is compiled once.
    if (run.planned.insert(piece.key).second && !Reusable(piece.key))
      run.todo.push_back(std::move(piece));
    piece = NavaidPieceRun::Piece{l, listKey, {}};
  };
  for (size_t i = 1; i < Picked.size(); ++i) {
    const NavaidRecord& r = Picked[i];
    const uint32_t kind = i < run.kinds.size() ? run.kinds[i] : KindCode(r.Kind.view());
    if ((kind != spec.kinds[0] && kind != spec.kinds[1]) || !spec.takes(r)) continue;
    const long long b = Band(r.Lat);
    if (!piece.records.empty() && (b != band || piece.records.size() >= kNavaidPieceRecords))
      close();
    band = b;
    piece.records.push_back(static_cast<uint32_t>(i));
    piece.key = HashMix(piece.key, RecordKey(r));
  }
  close();
}

// During the start-up (the loading screen: no frames to keep going) a
// plan is compiled in one go, as far as time goes.
bool OutOfTime(int64_t done) {
  if (done >= NavaidSlicePieces) return true;
  return SetupDone && plat::TickMs() - gSliceStart >= gSliceMs;
}

void Continue() {
  PiecesTimer().SetInterval(kContinueMs);
  PiecesTimer().SetEnabled(true);
}

// Deletes pieces no list calls any more, in half a slice's time (one
// large list alone can take some milliseconds to go); false when some are
// left.
bool DeleteLeftPieces(int64_t& done) {
  const int64_t before = done;
  bool all = true;
  while (!NavaidPiecesToDelete.empty()) {
    if (done > 0 && (done >= NavaidSlicePieces ||
                     (SetupDone && plat::TickMs() - gSliceStart >= gSliceMs / 2))) {
      all = false;
      break;
    }
    glDeleteLists(NavaidPiecesToDelete.back(), 1);
    NavaidPieceFree.push_back(NavaidPiecesToDelete.back());
    NavaidPiecesToDelete.pop_back();
    ++done;
  }
  if (done > before) MergeFreedBlocks();  // this slice's blocks, in its own time
  return all;
}

// Every piece no list calls, at once (the start-up: no frames to keep going).
void DeleteAllLeftPieces() {
  for (const uint32_t list : NavaidPiecesToDelete) {
    glDeleteLists(list, 1);
    NavaidPieceFree.push_back(list);
  }
  NavaidPiecesToDelete.clear();
  MergeFreedBlocks();
}

void RunSlice() {
  const std::shared_ptr<NavaidPieceRun> run = NavaidPiecesRunning;
  int64_t done = 0;
  if (!run) {
    if (ProgramEnding) NavaidPiecesToDelete.clear();
    return DeleteLeftPieces(done) ? Finish() : Continue();
  }
  // The window and its GL context are going, or the selection changed
  // under the plan (the next rebuild plans again): nothing more to compile.
  if (ProgramEnding || run->selection != PickedSelections || run->settings != DrawingSettings())
    return Finish();
  while (run->scanned < run->lists.size()) {
    if (done > 0 && OutOfTime(done)) return Continue();
    RunStep([&] { Scan(*run, run->scanned); });
    ++run->scanned;
    ++done;
  }
  while (run->next < run->todo.size()) {
    if (OutOfTime(done)) return Continue();
    const NavaidPieceRun::Piece& p = run->todo[run->next++];
    // A piece that fails is left out, as a record whose drawing fails is.
    RunStep([&] { CompilePiece(*run, p); });
    ++done;
  }
  // The change-over (and the deleting of the pieces it leaves) in a slice
  // of its own when this one has used most of its time.
  if (done > 0 && SetupDone && plat::TickMs() - gSliceStart >= gSliceMs / 2) return Continue();
  ChangeOver(*run);
  if (!SetupDone) {  // the start-up: the pieces left go now
    DeleteAllLeftPieces();
    return Finish();
  }
  NavaidPiecesRunning.reset();
  Continue();  // the pieces left go in the next slices
}

}  // namespace

void BeginNavaidPieces(uint32_t start) {
  auto run = std::make_shared<NavaidPieceRun>();
  run->selection = PickedSelections;
  run->settings = DrawingSettings();
  run->kinds.resize(Picked.size());
  for (size_t i = 1; i < Picked.size(); ++i) run->kinds[i] = KindCode(Picked[i].Kind.view());
  NavaidPiecesRunning = std::move(run);
  PiecesTimer().SetEnabled(false);
  gSliceStart = start;
  gSliceMs = kFirstSliceMs;
}

void PlanPiecedList(PiecedList spec) {
  NavaidPieceRun* run = NavaidPiecesRunning.get();
  if (!run) return;
  run->lists.push_back(std::move(spec));
  run->keys.emplace_back();
}

void RunNavaidPieces() { RunSlice(); }

namespace {
int gPlanning = 0;  // NavaidPiecesPlanning objects alive
}  // namespace

NavaidPiecesPlanning::NavaidPiecesPlanning(uint32_t start) {
  if (gPlanning++ == 0) BeginNavaidPieces(start);
}

NavaidPiecesPlanning::~NavaidPiecesPlanning() {
  if (--gPlanning == 0) RunNavaidPieces();
}

void PlanOrBuildPieces(PiecedList list) {
  if (gPlanning > 0) return PlanPiecedList(std::move(list));
  NavaidPiecesPlanning planning(plat::TickMs());
  PlanPiecedList(std::move(list));
}

bool NavaidPiecesPending() { return NavaidPiecesRunning != nullptr || !NavaidPiecesToDelete.empty(); }

void ForgetNavaidPieces() {
  Finish();
  for (const auto& [key, list] : NavaidPieceLists) glDeleteLists(list, 1);
  for (const uint32_t list : NavaidPiecesToDelete) glDeleteLists(list, 1);
  NavaidPiecesToDelete.clear();
  MergeFreedBlocks();
  NavaidPieceFree.clear();
  NavaidPieceLists.clear();
  NavaidListPieces.clear();
}
