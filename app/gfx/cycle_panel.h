// The cycle and status panel: two small spinners in the page space, near
// (260, 190) and (280, 190). The first ("FS DATA CYCLE") turns one step per
// change of the simulator's tick counter and shows the changes counted in
// the last second; it is red while the link is down and disappears after
// more than 300 s without a link. The second ("INSTRUCTOR CYCLE") turns one
// step per call and shows the calls of the last second. On the "MAP" page a
// pointer resting on a spinner shows its caption.
#pragma once

// Draws the panel in the current drawing space; call it once per frame.
// The matrix stack is left as found; the colour is left green.
void CycleDisp();
