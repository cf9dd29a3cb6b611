// The value entry's keys: a table tried in order, then character entry.
// Every key ends the chain while the entry is open.
//
// Character entry keeps to what a value may hold (letters, digits, "/",
// "+", "-", ".", blank), taken from the key that types it: the keypad's
// operator keys give their sign even on an empty entry, and keys that type
// no such character (function keys, Insert, ...) add nothing.
#include <cstdint>

#include "app/core/program_callbacks.h"
#include "app/core/page_change.h"
#include "app/core/startup_state.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/keys/dialog_keys.h"
#include "app/ui/value_entry.h"

namespace {

constexpr int16_t kBackspace = 8, kEnter = 13, kEsc = 27, kDelete = 46;
constexpr int16_t kKeypad0 = 96, kKeypad9 = 105, kKeypadPlus = 107, kKeypadMinus = 109,
                  kKeypadPoint = 110, kKeypadDivide = 111;
constexpr int16_t kEqualsPlus = 187, kMinusKey = 189, kFullStop = 190;

// Closing the scratchpad page of the full-screen entry goes back to the
// page it came from.
void LeaveScratchpad() {
  if (!ScratchpadEntryMode()) return;
  GoToPage(ReturnPage);
  ReturnPage.clear();
}

bool Append(char c) {
  EntryText += c;
  return true;
}
bool AppendIfText(char c) {
  return !EntryText.empty() && Append(c);
}

bool RemoveLast() {
  if (EntryText.empty()) return false;
  EntryText.pop_back();
  return true;
}

bool Cancel() {
  EntryOpen = false;
  EntryText.clear();
  MessageActive = false;
  LeaveScratchpad();
  ProgramCallbacks().GPS_Timer();
  return true;
}

bool Submit() {
  EntryEnter = true;
  EntryOpen = false;
  LeaveScratchpad();
  return true;
}

// A handler that returns false leaves the key to character entry.
struct EntryKey {
  int16_t key;
  bool (*apply)();
};
const EntryKey kEntryKeys[] = {
    {kBackspace, RemoveLast},
    {kEqualsPlus, [] { return AppendIfText('+'); }},
    {kKeypadPlus, [] { return Append('+'); }},
    {kKeypadMinus, [] { return Append('-'); }},
    {kMinusKey, [] { return AppendIfText('-'); }},
    {kDelete, [] { return AppendIfText('.'); }},
    {kKeypadPoint, [] { return AppendIfText('.'); }},
    {kEsc, Cancel},
    {kEnter, Submit},
};

// The character a key types into a value, 0 for none.
char CharacterOf(int16_t key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return static_cast<char>(key);
  switch (key) {
    case ' ':
      return ' ';
    case kDelete:
    case kKeypadPoint:
      return '.';
    case kMinusKey:
    case kKeypadMinus:
      return '-';
    case kKeypadPlus:
      return '+';
    case kKeypadDivide:
      return '/';
    default:
      return 0;
  }
}

void CharacterEntry(int16_t& key) {
  // Keypad digits and the full stop are taken as the main keys (the key
  // code is rewritten for the caller).
  if (key >= kKeypad0 && key <= kKeypad9) key = static_cast<int16_t>(key - kKeypad0 + '0');
  if (key == kFullStop) key = kDelete;
  if (const char c = CharacterOf(key)) EntryText += c;
  if (EntryMaxLen > 0 && EntryText.size() > static_cast<size_t>(EntryMaxLen))
    EntryText.resize(EntryMaxLen);
}

}  // namespace

bool ValueEntryKey(int16_t& key, int16_t& shift) {
  if (!EntryOpen || shift >= 2) return false;
  for (const EntryKey& k : kEntryKeys)
    if (k.key == key && k.apply()) return true;
  CharacterEntry(key);
  return true;
}
