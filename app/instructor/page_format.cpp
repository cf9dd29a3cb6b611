/*
 * Turns numbers into fixed-width text for the pages, with small helpers for row height, the active
 * marker and flag flipping. A number is formatted from its absolute value, cut or padded to the
 * pattern's length, and only then given its sign.
 */
#include "app/instructor/page_format.h"

#include <algorithm>
#include <cmath>

#include "app/core/convert.h"

namespace {
constexpr size_t kPad = 20;
constexpr std::string_view kDashes = "----------";

std::string RightAligned(std::string text, size_t width) {
  // Padding first lets one cut serve short and long text: "7" at width 3 becomes two blanks and
  // the 7.
  text.insert(0, kPad, ' ');
  return text.size() > width ? text.substr(text.size() - width) : text;
}

// The pattern's digits formatted, with the blanks and units before and
// after them copied as they stand. A "#" right of a "0" stands for a place
// that is always shown ("0#" of 7 is "07").
std::string Formatted(double value, std::string_view pattern) {
  const size_t first = pattern.find_first_of("0#.");
  if (first == std::string_view::npos) return std::string(pattern);
  const size_t last = pattern.find_last_of("0#.");
  std::string digits(pattern.substr(first, last - first + 1));
  const size_t dot = std::min(digits.find('.'), digits.size());
  // Without a "0" left of the point the loop does not run, so "#" places stay optional.
  for (size_t i = digits.find('0'); i < dot; ++i) digits[i] = '0';
  return std::string(pattern.substr(0, first)) + FormatPattern(value, digits) +
         std::string(pattern.substr(last + 1));
}
}  // namespace

std::string Myformat(double value, std::string_view pattern) {
  std::string text = Formatted(std::fabs(value), pattern);
  for (char& c : text)
    if (c == ',') c = '.';
  text = RightAligned(std::move(text), pattern.size());
  // The sign needs a spare blank: -5 gives " -5" under "###" but "005" under "000".
  if (value < 0 && !text.empty() && text[0] == ' ') {
    const size_t firstNonBlank = text.find_first_not_of(' ');
    text[(firstNonBlank == std::string::npos ? text.size() : firstNonBlank) - 1] = '-';
  }
  return text;
}

std::string MyformatMin(double value, std::string_view pattern, int16_t minimum) {
  if (value < minimum) return RightAligned(std::string(kDashes), pattern.size());
  return Myformat(value, pattern);
}

double ItemYPos(double row, int16_t offset, bool compact) {
  return compact ? 140 - 14 * row - offset : 180 - 16 * row - offset;
}

std::string IsActive(double flag) {
  return flag != 0 ? "$" : "";
}

void iFlip(int16_t& flag) {
  // The complement suits only 0 and -1: a flag of 1 would become -2, which still counts as set.
  flag = static_cast<int16_t>(~flag);
}

void iFlip(bool& flag) {
  flag = !flag;
}

void SpecialProc() {}
