// The radio check of the instructor page "INSTRUMENTS": for NAV1, NAV2,
// ADF1 and ADF2 the tuned frequency and, for a receiver the simulator
// reports as working, "GOOD " with what the receiver shows.
#pragma once

// Fills the page's twelve radio slots from the latest radio values; the
// instructor page painter calls it on every frame of that page.
//   slots 1-4    "NAV1*", "NAV2*", "ADF1*", "ADF2*"
//   slots 23-24  NAV1 / NAV2 frequency, MHz "000.00"
//   slots 25-26  ADF1 / ADF2 frequency, kHz "0000.0" (ADF2 from the
//                product family's stand-alone radio when it reports one)
//   slots 45-48  the check lines: "GOOD ", the 5-character identifier and
//                "*" for a NAV (just "*" for an ADF), then the NAV's " ILS",
//                " D" distance and " R" radial; empty while not working.
// Also refreshes RadioStatus, NavsOut1-18 and the stand-alone, ADF2 and
// COM/transponder values of radio_state.h, which the radio bearing
// indicator draws from.
void RadioCheckLines();
