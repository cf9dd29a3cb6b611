// Number and text conversions that the program's files, logs and displays
// rely on. They follow the classic BASIC runtime rules the file formats were
// written with:
//  - reading: the leading number of a text (Val);
//  - writing: plain number text with up to 15 (Double) or 7 (Single)
//    significant digits, no 0 before the point of a value below 1, with or
//    without a leading blank for values that are not negative;
//  - whole-number conversions round halves to even and report overflow;
//  - display patterns such as "000.00" round halves away from zero.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The leading number of a text: blanks and tabs are skipped wherever they
// stand; optional sign, digits, one ".", optional exponent ("e"/"d", with
// optional sign); "&h"/"&o" introduce hexadecimal/octal digits (16-bit, as
// the classic runtime reads them: "&hFFFF" is -1). No number gives 0.
double Val(std::string_view text);
// Val for a reader that must know of a number too large for a Double (Val
// gives 0 for it): the largest Double of the number's sign instead, and
// *overflowed set. *overflowed is cleared otherwise.
double ValLimited(std::string_view text, bool* overflowed);
// True when Val reads the text to its end: a number with at least one
// digit and nothing after it ("-300", "1.5e3", "&hFF", " 2 500 " with the
// blanks skipped). "", "-", "1e", "&h" and "2500ft" are not.
bool IsWholeNumberText(std::string_view text);

// Plain number text without a leading blank: 3.0 -> "3", -5 -> "-5",
// 0.5 -> ".5", 1e20 -> "1E+20". sigDigits is 15 for Doubles, 7 for Singles.
std::string NumText(double v, int sigDigits = 15);
// The same with a blank before a value that is not negative: 5 -> " 5".
std::string StrNum(double v, int sigDigits = 15);
inline std::string StrSingle(float v) { return StrNum(v, 7); }

// Whole-number conversions: nearest whole number, halves to even
// (2.5 -> 2, 3.5 -> 4). nullopt when the value does not fit (or is NaN),
// which the callers treat as a failing step.
std::optional<int16_t> CIntChecked(double v);
std::optional<int32_t> CLngChecked(double v);
// A Double as a Single (nearest); nullopt when its magnitude is beyond the
// Single range. Infinities and NaN pass as they are.
std::optional<float> CSngChecked(double v);
// Halves to even, clamped into the 16-/32-bit range (NaN gives 0); for
// values that must never stop a save or a start-up.
int16_t CIntClamped(double v);
int32_t CLngClamped(double v);
// Halves to even as a double (no range limit).
double RoundHalfEven(double v);

// Display pattern formatting: "0" is a digit always shown, "#" a digit shown
// only when significant, "." the decimal point. The value is rounded to the
// pattern's decimal places with halves away from zero (taken on its
// 15-significant-digit decimal form, so 0.785 with ".000" gives ".785"); a
// negative value gets "-" before the zero padding ("00000" of -20 is
// "-00020"). A result of zero loses its minus sign.
std::string FormatPattern(double v, std::string_view pattern);

// Upper-case hexadecimal without leading zeros ("1A2C"); negative values in
// 32-bit two's complement ("FFFFFFFF").
std::string HexText(int64_t v);
