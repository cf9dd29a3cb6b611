// State of the key handlers: the main cycle's remote-key bookkeeping.
// The pick values that the keys start (PickAlt, PickHdg) belong to the
// repositioning (app/ui/reposition_state.h). Definitions in
// keys_state.cpp.
#pragma once

// The remote key channel: the word read this cycle and the word handled
// last (a key is delivered once per change of the word).
extern double KeyWord, KeyWord2, KeyWord3, LastKeyWord;
