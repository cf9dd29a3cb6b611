// The navaid step's lists (the class lists, ILS, runways, airports) built a
// piece at a time, so that a wide range never holds a frame.
//
// Each list is a short list that calls its pieces in order; a piece holds
// the list's records of one quarter degree of latitude (at most
// kNavaidPieceRecords of them) as the selection has them, so the commands
// the list replays are those of a list compiled in one go. A piece is known
// by what it draws (the records, the list, the settings its drawing reads):
// a rebuild compiles only the pieces whose records or settings changed, and
// keeps the others.
//
// A step plans its lists (BeginNavaidPieces, PlanPiecedList for each list in
// the step's order) and compiles (RunNavaidPieces): as many pieces as fit in
// about 8 ms from the step's start, the rest from a UI timer in slices of
// about 10 ms, the event loop and the main cycle running in between (during
// the start-up, before SetupDone, all in one go). The
// lists change over, all at once, after the last piece: until then every
// list still calls the pieces of the last build, which stay alive. A new
// plan replaces one still running; what it had compiled is kept for reuse.
// A list not planned (its kind switched off) keeps what it had.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <functional>

#include "app/navdata/navaid_record.h"

inline constexpr size_t kNavaidPieceRecords = 512;

struct PiecedList {
  GLuint list = 0;
  uint64_t settings = 0;          // what the drawing reads besides the record
  std::function<void()> lead;     // drawn once ahead of the records (may be empty)
  uint32_t kinds[2] = {};          // the kinds it may take (KindCode)
  std::function<bool(const NavaidRecord&)> takes;  // of those kinds
  std::function<void(const NavaidRecord&)> draw;  // one record
};

// start: TickMs at the start of the step (its own time counts in the slice).
void BeginNavaidPieces(uint32_t start);
void PlanPiecedList(PiecedList list);
void RunNavaidPieces();

// While one lives, PlanOrBuildPieces plans; it begins a plan and compiles
// it when it ends.
class NavaidPiecesPlanning {
 public:
  explicit NavaidPiecesPlanning(uint32_t start);
  ~NavaidPiecesPlanning();
  NavaidPiecesPlanning(const NavaidPiecesPlanning&) = delete;
  NavaidPiecesPlanning& operator=(const NavaidPiecesPlanning&) = delete;
};
// Plans the list into the step's plan, or (a list built on its own) plans
// and compiles it at once.
void PlanOrBuildPieces(PiecedList list);
// True while pieces of a plan are still to be compiled, or old ones deleted.
bool NavaidPiecesPending();
// Deletes every piece: the lists draw nothing until the next build, which
// compiles every piece anew.
void ForgetNavaidPieces();

