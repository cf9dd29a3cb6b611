#include "app/ui/keys/dialog_keys.h"

#include "app/ui/dialog_open.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/list_choice.h"

namespace {

constexpr int16_t kEsc = 27, kF = 70;
constexpr int16_t kCtrlBit = 2;

}  // namespace

bool OptionListEscapeKey(int16_t& key, int16_t&) {
  if (key != kEsc || !MessageActive) return false;
  // Esc is the list's "ESC - CANCEL" row by another way: a question's move
  // is dropped, not asked again at the next tick.
  DropWhatListAsked();
  EntryOpen = false;
  EntryText.clear();
  MessageActive = false;
  return true;
}

bool FindEntryKey(int16_t& key, int16_t& shift) {
  if (key != kF || !(shift & kCtrlBit)) return false;
  AskForValue("FIND", "FIND NAVAID/AIRPORT", 10);
  return false;
}
