// State of the key handlers: the map's pick values that the keys start and
// the wheel and the repositioning read, and the main cycle's remote-key
// bookkeeping. Definitions in keys_state.cpp.
#pragma once

#include <cstdint>

// PickAlt (altitude of the pick modes, feet; started from the aircraft's
// true altitude by F1 and Alt+X/Alt+Z, moved by the wheel) and PickHdg
// (heading of the altitude-drag mode, degrees true) belong to the pending
// reposition.
#include "app/instructor/reposition_state.h"

// The remote key channel: the word read this cycle and the word handled
// last (a key is delivered once per change of the word).
extern double KeyWord, KeyWord2, KeyWord3, LastKeyWord;
