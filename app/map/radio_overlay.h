// Radio navigation on the map: the stations NAV1, NAV2 and the ADF are
// tuned to, and the reads of the radios and the tuned ILS from the link.
//
// List 26 rings every navaid of Picked() whose frequency matches a radio
// (NAV1 and NAV2 in olive, width 2; the ADF in yellow, width 1) and, for a
// VOR received on NAV1 or NAV2, draws both selected courses (OBS) as long
// dashed lines through the station, corrected by the variation there. A
// station can match several radios and several stations a frequency: each
// match draws its own ring. The list is recompiled only while the link is
// up and when a radio frequency or course, or the selection of stations in
// Picked(), changed since the previous frame; the frame calls it right
// after that point.
//
// Frequencies: NAV MHz = 100 + (the BCD word's hexadecimal digits read as
// a decimal number) / 100, so 0x1310 is 113.10; ADF kHz = those digits / 10,
// so 0x3455 is 345.5 and 0x10250 is 1025.0. A station matches when its Freq
// equals that value in single precision.
#pragma once

#include <optional>

// Step of the frame, inside the map's model-view transform.
void RadioOverlay();
// Compiles list 26 from Picked() and the present radio values.
void BuildRadioList();

// The frequency a radio word stands for; nullopt for a word that is no
// number.
std::optional<float> NavFrequencyMhz(double bcdWord);
std::optional<float> AdfFrequencyKhz(double bcdWord);

// The frame's radio reads: fsNavs into NavsOut1..18 every frame (status not
// checked; a link that is down leaves the values as they were), and, while
// the map follows the aircraft, fsILS and fsILSEx into the ILS values.
void ReadRadios();
void ReadIls();
