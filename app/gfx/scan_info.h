// The main window's status label ScanInfo ("Ready", objects_state.h), shown
// while a 3-D object file is parsed: drawn over the frame's top left, 8
// pixels (120 twips) from the window's left and top edges, 857 by 16
// pixels (12855 by 240 twips; cut at the window's right edge), the text in
// green in the console face on dark grey.
#pragma once

// Draws the label when it is visible; nothing otherwise. Leaves both
// matrices and the drawing state as it found them.
void DrawScanInfo();
