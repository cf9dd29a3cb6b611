// Small helpers every instructor page uses: writing a slot, the toggle
// marker, number patterns and reading a simulator value from the cache.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Writes a whole label into PageSlot; a slot outside 0..220 is left alone
// (the page's other writes still happen).
void SetSlot(int slot, std::string_view text);
// The slot's text, or "" outside 0..220.
const std::string& SlotText(int slot);

// Item names against cell labels, as the page grid reads a label: "/"
// breaks a line where a blank stands, so the label "SIM/RATE@" is the item
// "SIM RATE" and "CAPT/PFD" reads "CAPT PFD" as well. The one comparison
// every item handler uses, on every page.
bool ItemIs(std::string_view label, std::string_view name);   // the whole label
bool ItemHas(std::string_view label, std::string_view name);  // somewhere in it

// A value of the simulator's offset space from the value cache, by size
// code (1, 2, 4, 8, or 100 + bit); nullopt when it lies outside the cache.
std::optional<double> ReadSim(int32_t offset, int16_t size);
// The same with 0 for a value outside the cache.
inline double ReadSimOr0(int32_t offset, int16_t size) {
  return ReadSim(offset, size).value_or(0);
}

// A whole weight for display: floor(pounds x factor) as plain digits.
std::string WholeText(double value);
