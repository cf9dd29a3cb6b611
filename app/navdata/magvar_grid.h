// The cell arithmetic of the magnetic-variation grid files (magvar.fms),
// shared by the program's reader and the data builder that makes the
// shipped grid, so that both put a position in the same cell:
//   360 columns of longitude by 181 rows of latitude, one little-endian
//   16-bit cell each, column by column: cell (c, r) at byte 2 x (181 c + r),
//   130,320 bytes when complete, no header;
//   column c: longitude rounded (halves to even), plus 360 when negative;
//   row r:    (latitude - 1) rounded (halves to even) + 91;
//   value:    variation = cell x (-360 / 65535) degrees, in the sign of the
//             simulator's AcftMagVar (negative for an easterly variation).
#pragma once

#include <cstdint>
#include <optional>

constexpr int kMagVarColumns = 360;
constexpr int kMagVarRows = 181;
constexpr int64_t kMagVarGridBytes = 2 * int64_t(kMagVarColumns) * kMagVarRows;

int64_t MagVarCellOffset(int column, int row);

// The byte offset of the cell a position is read from; none where the
// grid is not read (a longitude that rounds to 180 east or west, a row
// index of 180 or more either way).
std::optional<int64_t> MagVarReadOffset(double lat, double lon);

// The cell value for a variation in degrees (AcftMagVar's sign), limited to
// the 16-bit cell (-180 degrees would be 32768). Never 0, which readers
// take as a cell not known: a variation within 0.0027 degrees of 0 is
// written as one step (0.0055 degrees) of its own sign. 0 for a variation
// that is not a number.
int16_t MagVarCellFor(double variation);

// The variation in degrees that a cell value stands for.
double MagVarOfCell(int16_t cell);
