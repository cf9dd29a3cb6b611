// The object file load in progress: a large file is parsed and its model
// compiled a slice at a time on the event loop, so the display goes on
// between slices. Definitions in object_load_state.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct ObjectLoadRun;  // object_load.cpp

// The running load; null when none runs.
extern std::shared_ptr<ObjectLoadRun> ObjectLoading;
// At most this many lines, or labels, outline points, vertex points and
// triangles, in one slice; a slice also ends after about 15 ms.
extern int64_t ObjectSliceLines;
// The lists the model was compiled into, one per slice; list 8010 calls
// them in order. Deleted at the next load.
extern std::vector<uint32_t> ObjectModelPieces;
// Called at the start of every slice of a running load (none by default):
// lets a test watch the slices, or make one fail.
extern void (*ObjectSliceProbe)();
