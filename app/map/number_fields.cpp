/*
 * Formats the digit part of a pattern, then pads and signs the whole text.
 */
#include "app/map/number_fields.h"

#include <cmath>

#include "app/core/convert.h"

std::string FieldFormat(double value, std::string_view pattern) {
  const size_t first = pattern.find_first_of("0#.");
  std::string out;
  if (first == std::string_view::npos) {
    out.assign(pattern);
  } else {
    const size_t last = pattern.find_last_of("0#.");
    out.assign(pattern.substr(0, first));
    out += FormatPattern(std::fabs(value), pattern.substr(first, last - first + 1));
    out.append(pattern.substr(last + 1));
  }
  if (out.size() < pattern.size()) out.insert(0, pattern.size() - out.size(), ' ');
  // The sign comes last because it may take over a padding blank: -5.2 in " 000.0" gives " 005.2",
  // then "-005.2"; in "000.0" the text grows by one.
  if (value < 0) {
    const size_t digits = out.find_first_not_of(' ');
    if (digits == 0 || digits == std::string::npos) {
      out.insert(out.begin(), '-');
    } else {
      out[digits - 1] = '-';
    }
  }
  return out;
}
