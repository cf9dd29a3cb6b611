// Fixed-layout number texts of the map's labels and info lines ("000.00",
// " 000.0\xB0", "0.0 NM "): the digit pattern ("0" a digit always shown,
// "#" one shown when significant, "." the point) formats the magnitude,
// rounded half away from zero; blanks and other characters before and
// after the digits are copied as they stand; the text is right-aligned to
// the pattern's length with blanks. A negative value puts "-" in place of
// the last leading blank, or in front when there is none.
//
// The field grows with the number: nothing is ever cut, so an NDB on
// 1025 kHz reads "1025.0" and 123.4 NM reads "123.4 NM ".
#pragma once

#include <string>
#include <string_view>

std::string FieldFormat(double value, std::string_view pattern);
