// The memory a very large main window leaves behind once it is made small
// again. The GL driver sizes its colour and depth buffers to the window (at
// 8000 x 8000 pixels 256 MB each) and drops them when the window shrinks.
// Mesa's software renderer (llvmpipe) draws a picture as one or more
// "scenes" taken from a pool, and each idle scene keeps the buffers it last
// drew to until it is used again; it always takes the first idle scene of
// its pool, so the further scenes it needed at once at the large size stay
// idle, and keep the large buffers (500 MB), at any size after. Here the
// program puts every scene to use once after a large shrink, then hands the
// heap memory so freed back to the system.
#pragma once

// The main window's drawable, in pixels, after a resize (Form_Resize).
void NoteDrawableSize(int width, int height);
// Called after each buffer swap of the main window. Once the drawable has
// fallen to under a quarter of the largest area it had since the last
// release, and a picture at the new size has been drawn: lets the driver
// drop its buffers of the larger size and returns freed memory to the
// system (a few milliseconds, once). Otherwise nothing.
void ReleaseFrameMemoryAfterShrink();
