#include "app/program/frame_memory.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>

#include "app/program/frame_memory_state.h"
#include "platform/memory.h"

namespace {

// The scenes of Mesa's software renderer the burst reaches, each one let go
// of the buffers it held. Its pool may grow to 64, but the program's
// pictures keep only a few scenes in flight at once (the map waits for its
// own, glFinish); and every scene the burst asks for beyond the pool is a
// new one, about 150 KB kept for good (all 64: 10 MB).
constexpr int kDriverScenes = 16;

// Swaps to wait before the release: the driver takes the new size at the
// first picture drawn after a swap, so the second swap after the resize
// comes after a picture at the new size.
constexpr int kSwapsBeforeRelease = 2;

// One small scene after another, each a clear flushed at once: the renderer
// takes for each the first scene of its pool that is not still being drawn,
// and as clearing a whole buffer takes longer than handing over the next
// clear, the burst walks through the pool. Only the depth buffer is
// cleared, which every picture clears again first; the colour on screen
// stays as it is.
void CycleDriverScenes() {
  glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT | GL_SCISSOR_BIT);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  for (int i = 0; i < kDriverScenes; ++i) {
    glClear(GL_DEPTH_BUFFER_BIT);
    glFlush();
  }
  glPopAttrib();
  glFinish();
}

}  // namespace

void NoteDrawableSize(int width, int height) {
  DrawableArea = int64_t{std::max(width, 0)} * std::max(height, 0);
  LargestDrawableArea = std::max(LargestDrawableArea, DrawableArea);
  // A quarter: a maximised window made normal again is no reason for the
  // release; one sized to several screens and back is.
  if (DrawableArea > 0 && DrawableArea * 4 < LargestDrawableArea)
    SwapsToMemoryRelease = kSwapsBeforeRelease;
}

void ReleaseFrameMemoryAfterShrink() {
  if (SwapsToMemoryRelease == 0 || --SwapsToMemoryRelease > 0) return;
  LargestDrawableArea = DrawableArea;
  CycleDriverScenes();
  plat::ReturnFreedMemory();
}
