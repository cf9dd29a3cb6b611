// The item-state string of the FAIL pages (ItemStates): a run of entries,
// each an item name in upper case followed by "#", e.g.
// "ENG1/FAIL#HYD ENG1/FAIL#". A name entered from a wide button may carry
// "@" or "%" before its "#"; taking an item back blanks its entry, so blanks
// may stand between entries.
//
// Membership compares whole names: the entries are split at "#", trimmed of
// blanks and reduced to their names (ItemName), and a name matches only
// an entry equal to it (case-insensitive). A plain substring search would count "ENG1/FAIL" as armed inside
// "HYD ENG1/FAIL#" and fail engine 1 with the hydraulics.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The label's text before its first marker ("@", "$", "*", "~", "="); the
// caller's variable is shortened to the same text.
std::string StripMarkers(std::string& label);

// Arms an item: appends its upper-case name and "#" unless an entry with
// exactly that text is there already.
void SetItemState(std::string_view item);

// Nonzero (1 + the entry's position in the string) while the item is armed,
// 0 when not. An empty name is never armed.
int32_t ItemState(std::string_view item);

// Blanks the first entry whose text is exactly the item's upper-case name
// (markers included) and trims trailing blanks. False when there was none.
bool BlankItemEntry(std::string_view item);

// An entry's item name: cut before its first "%", trailing "@"s removed.
std::string_view ItemName(std::string_view entry);

