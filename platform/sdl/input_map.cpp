/*
 * Translates SDL key symbols, scancodes, modifier bits, mouse buttons and wheel movement into
 * Windows-style key codes, shift masks, button bits and packed wheel words. The functions keep no
 * state, so a result depends on the arguments alone. ControlCharForKey and WheelWord take the
 * shift mask in the form ShiftMaskFromSdl builds, and WheelWord reads held buttons as the ORed
 * bits of ButtonFromSdl.
 */
#include "platform/input_map.h"

#include <SDL.h>

#include <cmath>

namespace plat {

namespace {

int VirtualKeyFromSymbol(int32_t sym, uint16_t mod) {
  // SDL's letter symbols are the lower-case ASCII codes, while virtual keys use the upper-case
  // ones: SDLK_c gives 67, 'C'.
  if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return 112 + (sym - SDLK_F1);
  // A range of its own because SDL's F13 symbol does not follow F12's, though the virtual keys run
  // on from 123 to 124.
  if (sym >= SDLK_F13 && sym <= SDLK_F24) return 124 + (sym - SDLK_F13);
  bool numLock = (mod & KMOD_NUM) != 0;
  // Keypad keys: digits with NumLock, else the navigation keys they carry.
  switch (sym) {
    case SDLK_KP_0: return numLock ? 96 : 45;   // Insert
    case SDLK_KP_1: return numLock ? 97 : 35;   // End
    case SDLK_KP_2: return numLock ? 98 : 40;   // Down
    case SDLK_KP_3: return numLock ? 99 : 34;   // Page Down
    case SDLK_KP_4: return numLock ? 100 : 37;  // Left
    case SDLK_KP_5: return numLock ? 101 : 12;  // Clear
    case SDLK_KP_6: return numLock ? 102 : 39;  // Right
    case SDLK_KP_7: return numLock ? 103 : 36;  // Home
    case SDLK_KP_8: return numLock ? 104 : 38;  // Up
    case SDLK_KP_9: return numLock ? 105 : 33;  // Page Up
    case SDLK_KP_PERIOD: return numLock ? 110 : 46;  // Delete
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_KP_ENTER: return 13;
    default: break;
  }
  switch (sym) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_CLEAR: return 12;
    case SDLK_RETURN: return 13;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL: case SDLK_RCTRL: return 17;
    case SDLK_LALT: case SDLK_RALT: case SDLK_MODE: return 18;
    case SDLK_PAUSE: return 19;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_PRINTSCREEN: return 44;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    case SDLK_LGUI: return 91;
    case SDLK_RGUI: return 92;
    case SDLK_APPLICATION: return 93;
    case SDLK_NUMLOCKCLEAR: return 144;
    case SDLK_SCROLLLOCK: return 145;
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: return 187;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    default: return 0;
  }
}

}  // namespace

int VirtualKeyFromSdl(int32_t sym, uint16_t mod, int32_t scancode) {
  // The symbol comes first so that the keyboard layout decides. The physical position counts only
  // when the symbol has no code, as with a Cyrillic letter, so such layouts still yield A to Z and
  // digits.
  if (int vk = VirtualKeyFromSymbol(sym, mod)) return vk;
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
  // Scancodes place 0 after 9, so it cannot join the range above.
  if (scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

int ShiftMaskFromSdl(uint16_t mod) {
  int m = 0;
  if (mod & KMOD_SHIFT) m |= kShift;
  if (mod & KMOD_CTRL) m |= kCtrl;
  if (mod & KMOD_ALT) m |= kAlt;
  // AltGr is reported as Ctrl and Alt together, the way Windows presents it.
  if (mod & KMOD_MODE) m |= kCtrl | kAlt;
  return m;
}

// Returns the character code a key produces by itself or with Ctrl, or -1 when it produces none
// here.
int ControlCharForKey(int vk, int shift, bool altGr) {
  // Alt combinations are the system's; AltGr types its own characters.
  if (altGr || (shift & kAlt)) return -1;
  bool ctrl = (shift & kCtrl) != 0;
  // Ctrl+C gives 67 - 65 + 1 = 3; Shift makes no difference.
  if (ctrl && vk >= 'A' && vk <= 'Z') return vk - 'A' + 1;
  switch (vk) {
    case 8: return ctrl ? 127 : 8;
    case 9: return ctrl ? -1 : 9;
    case 13: return ctrl ? 10 : 13;
    case 27: return 27;
    default: return -1;
  }
}

int ButtonFromSdl(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

int32_t WheelWord(float notches, int heldButtons, int shift) {
  long delta = std::lround(notches * 120.0f);
  // The delta must fit a signed 16-bit half: 300 notches make 36000, which would otherwise wrap to
  // a negative turn.
  if (delta > 32767) delta = 32767;
  if (delta < -32768) delta = -32768;
  uint32_t keys = 0;
  if (heldButtons & 1) keys |= 0x0001;  // left
  if (heldButtons & 2) keys |= 0x0002;  // right
  if (shift & kShift) keys |= 0x0004;
  if (shift & kCtrl) keys |= 0x0008;
  if (heldButtons & 4) keys |= 0x0010;  // middle
  // Going through uint16_t stops a negative delta's sign bits from spilling out of its half. One
  // notch back with the left button held is -120, or 0xFF88, giving 0xFF880001.
  uint32_t word = (static_cast<uint32_t>(static_cast<uint16_t>(delta)) << 16) | keys;
  return static_cast<int32_t>(word);
}

}  // namespace plat
