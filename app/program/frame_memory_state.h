// What the release of a large window's memory keeps between resizes
// (frame_memory.h).
#pragma once

#include <cstdint>

// The main window's drawable now and at its largest since the last
// release, in pixels.
extern int64_t DrawableArea;
extern int64_t LargestDrawableArea;
// Buffer swaps still to come before the release; 0 when none is due.
extern int SwapsToMemoryRelease;
