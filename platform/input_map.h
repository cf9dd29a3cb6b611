// Translation of the window system's key and button codes into the terms
// the program's handlers switch on (Windows virtual-key codes, the shift
// mask 1 Shift / 2 Ctrl / 4 Alt, mouse buttons 1 left / 2 right / 4 middle,
// the wheel word). The arguments are SDL's codes as plain integers, so that
// no SDL header leaks into the program.
#pragma once

#include <cstdint>

namespace plat {

enum ShiftMask : int { kShift = 1, kCtrl = 2, kAlt = 4 };

// The virtual-key code of an SDL key symbol, 0 for keys the program does
// not know. Keypad digits depend on NumLock (in sdlMod), as on Windows.
// A key whose symbol the layout gives no code for (the letters and digits
// of a non-Latin layout, the digit row of a French one) is taken by its
// position (sdlScancode), as Windows gives those keys the codes of the
// letters and digits.
int VirtualKeyFromSdl(int32_t sdlSym, uint16_t sdlMod, int32_t sdlScancode = 0);

// The shift mask of SDL's modifier state; AltGr counts as Ctrl+Alt (6), as
// Windows reports it.
int ShiftMaskFromSdl(uint16_t sdlMod);

// The character code a key-down gives besides the characters the window
// system types: Ctrl+letter 1..26, Backspace 8 (Ctrl: 127), Tab 9, Enter 13
// (Ctrl: 10), Esc 27. -1 when the key gives no such character (also for
// Alt combinations, which Windows keeps for itself).
int ControlCharForKey(int virtualKey, int shiftMask, bool altGr);

// 1 left, 2 right, 4 middle; 0 for other buttons.
int ButtonFromSdl(uint8_t sdlButton);

// The wheel message's word parameter: the rotation in its high 16 bits
// (120 per notch, away from the user positive; fractions of a notch kept),
// the held keys and buttons in its low 16 bits (1 left, 2 right, 4 Shift,
// 8 Ctrl, 16 middle).
int32_t WheelWord(float notches, int heldButtons, int shiftMask);

}  // namespace plat
