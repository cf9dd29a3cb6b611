// The map frame: FormPaint draws one complete picture of the main window,
// the moving map and the overlays over it, and presents it. It is the only
// place where the map is drawn on screen; the static layers are display
// lists built by glData (map_lists.h) and the world layer (world_layer.h),
// called here by number.
//
// Callers: the main cycle at the end of every tick (and once more after a
// failed poll), the window's repaint handler, the mouse-down handler after a
// click, the editor after saving. Needs the main window's GL context
// current. Never fails: from the wheel-hook step on, every statement is
// guarded and a failing one is skipped. The counted matrix pushes are
// balanced on every path, so MatrixDepth is 0 after each frame.
#pragma once

void FormPaint();

// Loads the projection and model-view with which the last frame drew the
// map's layers (map units, minutes of arc, to the window), leaving the
// model-view matrix current: what a point of the map looks like on screen.
void LoadMapLayerTransform();
