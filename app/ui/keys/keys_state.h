// State of the key handlers: the main cycle's remote-key bookkeeping and
// the key the chain took last.
// The pick values that the keys start (PickAlt, PickHdg) belong to the
// repositioning (app/ui/reposition_state.h). Definitions in
// keys_state.cpp.
#pragma once

#include <cstdint>

// The remote key channel: the word read this cycle and the word handled
// last (a key is delivered once per change of the word).
extern double KeyWord, KeyWord2, KeyWord3, LastKeyWord;

// The key code (a letter 'A'..'Z' or the blank) of the key a step of the
// key chain took: the character that key types next is no map key (an R
// that resets the OBJECTS or VIEW page's view does not also switch the
// runway layer). Cleared by the next key pressed; 0 when none.
extern int16_t KeyTakenCode;
