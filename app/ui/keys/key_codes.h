// The Windows virtual-key codes and shift bits the key handlers switch on.
#pragma once

#include <cstdint>

namespace vk {

inline constexpr int16_t kBackspace = 8, kTab = 9, kEnter = 13, kShiftKey = 16, kCtrlKey = 17,
                         kAltKey = 18, kPause = 19, kEsc = 27, kSpace = 32, kPageUp = 33,
                         kPageDown = 34, kEnd = 35, kHome = 36, kLeft = 37, kUp = 38, kRight = 39,
                         kDown = 40, kDelete = 46;
inline constexpr int16_t kKeypadPlus = 107, kKeypadMinus = 109, kKeypadPoint = 110;
inline constexpr int16_t kF1 = 112, kF2 = 113, kF3 = 114, kF4 = 115, kF5 = 116, kF6 = 117,
                         kF7 = 118, kF8 = 119, kF9 = 120, kF10 = 121, kF11 = 122, kF12 = 123;
inline constexpr int16_t kComma = 188, kFullStop = 190;

// Shift state: a step tests an exact sum or one bit.
inline constexpr int16_t kShift = 1, kCtrl = 2, kCtrlShift = 3, kAlt = 4;

inline bool IsCursorKey(int16_t key) { return key >= kLeft && key <= kDown; }

}  // namespace vk
