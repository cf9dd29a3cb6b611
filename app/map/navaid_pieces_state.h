// The pieces of the navaid step's lists and the plan being compiled
// (navaid_pieces.h). Definitions in navaid_pieces_state.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct NavaidPieceRun;  // navaid_pieces.cpp

// The plan still being compiled; null when none.
extern std::shared_ptr<NavaidPieceRun> NavaidPiecesRunning;
// Every piece compiled and not yet deleted: its key -> its display list.
extern std::map<uint64_t, uint32_t> NavaidPieceLists;
// The pieces each navaid-step list calls, in order (list -> keys).
extern std::map<uint32_t, std::vector<uint64_t>> NavaidListPieces;
// Pieces no list calls any more, deleted a few at a time.
extern std::vector<uint32_t> NavaidPiecesToDelete;
// Numbers of deleted pieces, for the next; the next number never used.
extern std::vector<uint32_t> NavaidPieceFree;
extern uint32_t NavaidPieceNext;
// At most this many pieces in one slice (tests set it low to see slices).
extern int64_t NavaidSlicePieces;
