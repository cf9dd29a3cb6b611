// What the map frame draws over the map in every frame, after it: the
// command bar, the instructor page, the text editor, the map options menu,
// the keyboard-help pop-up, the option list and the amber crosshair at the
// mouse pointer. The procedures themselves belong to the input and
// instructor subsystems (MapOverlayProcs); this fixes when and in which
// order they are called. Each also hit-tests the pointer and carries out a
// pending click, so a click on an overlay takes effect in this frame.
//
// Called in the overlay frame: projection glFrustum(-1, 1, -1, 1, 1, 20000),
// identity model-view. The command bar, instructor page, menu and help
// pop-up are each drawn inside a counted push and pop; the editor and the
// option list leave the matrices as they found them.
#pragma once

void DrawPageOverlays();
// The crosshair alone (the last overlay); sets CrossX, CrossY.
void DrawCrosshair();
