// ATA failure items: the record an armed ATA message line raises. Slot 1 is
// the one the failure pages use; Esc dismisses its pending item.
#pragma once

#include <cstdint>
#include <string_view>

// Fills a slot whole (pending or not): Active first, then the texts, the
// numbers and the pointer position. num3 lands in Num4 and num4 in Num3, as
// the callers pass them. A slot outside 0..10 stores nothing: false.
bool AddAtaItem(int16_t slot, std::string_view title, std::string_view choices,
                std::string_view message, double num1, double num2, double num3, double num4,
                int16_t arg1, int16_t arg2, double arg3, double value);

// Esc while slot 1 is pending: clears its Active flag alone and answers true.
bool DismissAtaItem();
