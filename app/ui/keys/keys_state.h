// State of the key handlers: the map's pick values that the keys start and
// the wheel and the repositioning read, and the main cycle's remote-key
// bookkeeping. Definitions in keys_state.cpp.
#pragma once

#include <cstdint>

// Altitude of the pick modes, feet; 0 = none. Started from the aircraft's
// true altitude by F1 and Alt+X/Alt+Z, moved by the wheel.
extern int32_t PickAlt;
// Heading of the altitude-drag mode (F1), degrees true.
extern float PickHdg;

// The remote key channel: the word read this cycle and the word handled
// last (a key is delivered once per change of the word).
extern double KeyWord, KeyWord2, KeyWord3, LastKeyWord;
