#include "app/instructor/page_format.h"

#include <cmath>

#include "app/core/convert.h"

namespace {
constexpr size_t kPad = 20;
constexpr std::string_view kDashes = "----------";

std::string RightAligned(std::string text, size_t width) {
  text.insert(0, kPad, ' ');
  return text.size() > width ? text.substr(text.size() - width) : text;
}
}  // namespace

std::string Myformat(double value, std::string_view pattern) {
  std::string text = FormatPattern(std::fabs(value), pattern);
  for (char& c : text)
    if (c == ',') c = '.';
  text = RightAligned(std::move(text), pattern.size());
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
  flag = static_cast<int16_t>(~flag);
}

void iFlip(bool& flag) {
  flag = !flag;
}

void SpecialProc() {}
