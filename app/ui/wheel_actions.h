// The mouse wheel and the blink phase. The wheel scrolls the text editor
// while it is open, steps the pending altitude in the map's altitude mode,
// and otherwise zooms the map; the Blink timer flips the phase in which
// colour-code-5 texts are red or light grey.
#pragma once

#include <cstdint>

// The pending altitude of the map's altitude mode is PickAlt
// (app/ui/reposition_state.h); the wheel keeps it at 0 or above.

// One wheel message: w is the wheel word, the signed delta (120 per notch,
// positive forward) in its high 16 bits and the button and key state in
// its low 16 bits. The pointer parameter is not used.
void MouseWheelRolled(int32_t& pointer, int32_t& w);

// The Blink timer's tick (every 500 ms): BlinkOn inverted.
void Blink_Timer();
