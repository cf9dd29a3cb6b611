// The radio bearing indicator: a heading-up compass card (list 4003) with
// up to four bearing needles, green for the NAV1 (single) and NAV2
// (double) stations, sky blue for the ADF1 (single) and ADF2 (double)
// beacons. A needle shows only while RadioStatus reports its receiver
// working. Draws from the radio values that the map painter and the radio
// check page keep (radio_state.h) and the heading AcftHdg.
#pragma once

// Draws the indicator centred on (x, y) of the current drawing space: the
// card at 0.65 of its list size (rim radius about 100 units), the needles at
// the caller's scale (76 units from the centre to the tip). Refreshes the
// COM, transponder and ADF2 values (fsComXpdrEx) first. Leaves line width 2
// and the last needle colour set; the matrix stack as found.
void crtNavs(float x, float y);
