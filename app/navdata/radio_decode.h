// Decoding the navigation radios as the link library hands them over, for
// the radio scanner and the radio check page.
//
// The simulator keeps frequencies as BCD digits in 16-bit words: the VHF
// NAV word holds the last four digits of the frequency in hundredths of a
// megahertz without its leading 1 (0x1130 = 111.30 MHz); the ADF value holds
// the kilohertz digits with the tenths digit last (0x3825 = 382.5 kHz, plus
// 0x10000 for a leading 1). A DME reading is four characters packed into a
// 32-bit number, first character in the lowest byte; a station identifier
// is up to 8 characters packed into the bytes of a Double.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A NAV frequency word in megahertz: its hexadecimal digits read as a
// decimal number of hundredths, plus 100 MHz (0x1130 gives 111.30). Digits
// past a non-decimal one are lost as the leading-number rule reads them
// (0x11A0 gives 100.11).
double NavWordToMHz(double word);

// The frequency word for a frequency in hundredths of a megahertz (10800 to
// 11800): its decimal digits less 10000, read as hexadecimal (10805 gives
// 0x0805, 11800 gives 0x1800).
int16_t MHzToNavWord(int32_t hundredths);

// A BCD frequency value in kilohertz: its hexadecimal digits read as a
// decimal number of tenths (0x3825 gives 382.5, 0x13825 gives 1382.5).
double BcdToKHz(double digits);

// The DME text of a packed reading: up to four characters, leading NULs of
// a short reading dropped; "---" when there is no distance (the text starts
// with ";" or its leading number is 0 or less).
std::string DmeText(double packed);

// The station identifier packed in a Double: the characters before the
// first NUL byte, trailing blanks removed. An identifier that fills all 8
// bytes (no NUL) is an 8-character identifier.
std::string IdentText(double packed);

// An identifier cut or padded with blanks to exactly 5 characters, as the
// radio pages line them up.
std::string Ident5(std::string_view ident);

// What a receiver shows after its identifier: " ILS" when tuned to an ILS;
// " D" and the DME text when it has a DME; and, unless tuned to an ILS,
// " R" and the radial in degrees as "000.0".
std::string ReceiverSuffix(bool ils, bool dme, double dmePacked, double radialDeg);

// Bit n (0 = least significant) of the radio status word as a Double.
bool RadioStatusBit(double status, int bit);
