// The key chain's steps for the option list and the value entry. Each
// returns true when it takes the key (the chain ends there).
#pragma once

#include <cstdint>

// Esc while an option list is shown: the list and its value entry close,
// nothing is executed, and what the list asked about is dropped as its
// "ESC - CANCEL" row drops it (DropWhatListAsked).
bool OptionListEscapeKey(int16_t& key, int16_t& shift);
// While the value entry is open and neither Ctrl nor Alt is held, every key
// goes to it: editing keys, Esc (cancel), Enter (submit) and the
// characters a value may hold (value_entry_keys.cpp).
bool ValueEntryKey(int16_t& key, int16_t& shift);
// F with the Ctrl bit: the value entry for a navaid search ("FIND"). The
// key goes on down the chain.
bool FindEntryKey(int16_t& key, int16_t& shift);
