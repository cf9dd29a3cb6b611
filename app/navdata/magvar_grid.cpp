#include "app/navdata/magvar_grid.h"

#include <cmath>

namespace {

// Rounds halves to the even neighbour (the grid's rule for columns, rows
// and cell values); this library stands below the program's converters.
double HalfEven(double v) {
  if (!std::isfinite(v)) return v;
  double r = std::round(v);  // halves away from zero
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  return r;
}

}  // namespace

int64_t MagVarCellOffset(int column, int row) {
  return 2 * (int64_t(kMagVarRows) * column + row);
}

std::optional<int64_t> MagVarReadOffset(double lat, double lon) {
  double c = HalfEven(lon);
  const double k = HalfEven(lat - 1.0);
  if (!(std::fabs(k) < 180 && std::fabs(c) < 180)) return std::nullopt;
  if (c < 0) c += 360;
  return MagVarCellOffset(static_cast<int>(c), static_cast<int>(k) + 91);
}

int16_t MagVarCellFor(double variation) {
  const double w = HalfEven(variation / -360.0 * 65535.0);
  if (!std::isfinite(w)) return 0;
  if (w == 0) return variation < 0 ? 1 : -1;  // the file's sign is inverted
  return static_cast<int16_t>(std::fmax(-32768.0, std::fmin(32767.0, w)));
}

double MagVarOfCell(int16_t cell) {
  return cell / 65535.0 * -360.0;  // the file's sign is inverted
}
