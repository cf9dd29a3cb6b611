// The automatic radio scan: NAV1 and NAV2 step through the VHF navigation
// band (108.00 to 118.00 MHz), hold on each frequency where a station is
// received, and record the station in ScanTable (scan_state.h); the
// instructor page "SCAN" lists what was found.
#pragma once

// One step of the scan; the main cycle runs it on every tick while the link
// is up. Nothing happens while ScanActive is off. Reads the radios (fsNavs,
// fsNavIDs, fsLoc2), shows the two tuned frequencies in page slots 1 and 2,
// records a station received for more than 3 s, and retunes a receiver that
// holds no station once ScanDwell seconds have passed since its last retune
// (NAV1 by 0.05 MHz, NAV2 by 0.10 MHz, both wrapping from 118.00 to 108.00),
// writing the frequency word to 0x0350 / 0x0352 and 1023 to 0x0388.
// A receiver tuned outside the band records nothing; the scan goes on.
void UpdateRadios();

// Fills the "SCAN" page's slots; the instructor page painter calls it on
// every frame of that page. Slots 1 and 2: the two frequencies being tried;
// slot 15: "STOP SCAN" or "START SCAN"; slot 18: "SCAN RESET"; the recorded
// entries in ascending frequency down rows 1 to 18 of columns 1, 3, 5, 7
// and 9 (90 places; further entries stay in the table, unshown); places
// without an entry are emptied. The first call shortens ScanDwell to 3 s.
void ScanLines();
