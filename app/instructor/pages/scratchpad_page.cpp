// The SCRATCHPAD page: the full-page form of the value entry, with an
// on-screen numeric keypad (for a number prompt, one holding "#") or a
// full keyboard, and the entry box with the prompt and the text typed so
// far. MAIN cancels the entry (selection/exact_items.cpp).
#include <array>
#include <string>

#include "app/gfx/colors_matrix.h"
#include "app/gfx/text.h"
#include "app/gfx/tiles.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/page_sections.h"
#include "app/gfx/dialog_state.h"

#include <GL/gl.h>

namespace {

struct KeyRow {
  const char* keys;
  int firstSlot;
};

// One key a grid column, character i of a row in slot s + 22 (i - 1).
template <size_t N>
void Keys(const std::array<KeyRow, N>& rows) {
  for (const KeyRow& r : rows) {
    const std::string_view keys = r.keys;
    for (size_t i = 0; i < keys.size(); ++i) {
      SetSlot(r.firstSlot + 22 * static_cast<int>(i), std::string(1, keys[i]) + "/@");
    }
  }
}

}  // namespace

void ScratchpadSection() {
  // The layout follows each entry's prompt: a name entry after a number
  // entry must offer letters again.
  KeypadLayout = EntryPrompt.find('#') != std::string::npos ? 1 : 0;
  if (KeypadLayout == 1) {
    static constexpr std::array<KeyRow, 4> kKeypad{
        {{"123", 72}, {"456", 75}, {"789", 78}, {" 0.", 81}}};
    Keys(kKeypad);
    SetSlot(84, "ESC /@");
    SetSlot(106, "BCK /@");
    SetSlot(128, "EXEC  /@");
  } else {
    static constexpr std::array<KeyRow, 4> kKeyboard{
        {{"1234567890", 5}, {"QWERTYUIOP", 8}, {"ASDFGHJKL", 11}, {"ZXCVBNM.", 14}}};
    Keys(kKeyboard);
    SetSlot(149, "ESC /@");
    SetSlot(171, "BCK /@");
    SetSlot(193, "EXEC  /@");
  }
  // What is being asked, above the box (the "#" that marks a number entry
  // is the keypad's cue, not part of the question).
  std::string prompt = EntryPrompt;
  std::erase(prompt, '#');
  ColorPurple();
  glTextCenter(prompt, 0, 166, 0, 14);
  const double half = 8.0 * (EntryMaxLen + 1);
  double style = 2.0;
  glTile(-half, 125, half, 155, 3, style);
  glColor3f(0.8f, 0.8f, 0.9f);
  glTextCenter(EntryText + " ", 0, 140, 0, 22);
  glCursorDash(EntryText, 0, 133, 22);
}
