#include "app/gfx/altitude_drum.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/core/convert.h"
#include "app/gfx/readout_text.h"
#include "app/gfx/text.h"

namespace {

constexpr double kSize = 16;
constexpr double kRow = 14;       // units per 20 ft
constexpr double kRestLine = -5;  // baseline of the row at rest

// "Padded pair": the last two characters of "0" and the number's text
// without blank ("00" for 0). "Plain pair": of the text with its leading
// blank (" 0" for 0); used only above the altitude, where the two agree for
// every altitude of 0 ft and more.
std::string PaddedPair(double v) {
  return readout::Last("0" + NumText(v), 2);
}
std::string PlainPair(double v) {
  return readout::Last(StrNum(v), 2);
}

void Row(const std::string& s, double x, double y) {
  glgText(s, static_cast<float>(x), static_cast<float>(y), 0, kSize);
}

}  // namespace

void DrawAltitudeDrum(double altitude, double x) {
  const std::optional<int32_t> whole = CLngChecked(altitude);
  if (!whole) return;
  const double b = 20 * std::floor(altitude / 20);  // rounded down to 20 ft
  const double o = (b - altitude) / 20 * kRow;      // 0 down to almost -14
  // The remainder keeps the altitude's sign: below sea level it is at most
  // 0, and the four padded rows show.
  if (*whole % 20 <= 10) {
    Row(PaddedPair(b + 40), x, o + kRestLine + 2 * kRow);
    Row(PaddedPair(b + 20), x, o + kRestLine + kRow);
    Row(PaddedPair(b), x, o + kRestLine);
    Row(PaddedPair(b - 20), x, o + kRestLine - kRow);
  } else {
    Row(PlainPair(b + 40), x, o + kRestLine + 2 * kRow);
    Row(PlainPair(b + 20), x, o + kRestLine + kRow);
    Row(PaddedPair(b), x, o + kRestLine);
  }
}
