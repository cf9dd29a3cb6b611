// The map pick: a plain left press on the map picks the navaid nearest to
// the pointer (PickedNavaid, mouse_state.h) and, when the settings allow it
// (AllowSetFrq), tunes the first navigation receiver or ADF to it, the
// frequency active there moving to the second receiver of the same kind.
#pragma once

#include <cstdint>

// The press handler's pick, with MouseLat/MouseLon as they are at the press.
void MapPick();

// The number whose hexadecimal digits are the decimal digits of v (1345 ->
// 0x1345): the radios' frequency words.
int32_t DecimalAsHexDigits(int32_t v);

// Tunes the radios to a frequency: above 100 and below 120 a navigation
// receiver (MHz), from 120 an ADF (kHz); nothing at or below 100. Writes
// nothing while the link is down.
void TuneRadiosTo(double freq);
