// The terrain tile file: a grid of elevation samples followed by an 86-byte
// trailer that says where the grid lies and how its samples are scaled.
// Shared by the program and the demo-tile builder (tools/terrain_build).
//
// Layout (little-endian, fields back to back):
//   - grid from offset 0: Rows rows of Columns samples, the northernmost row
//     first, each row from west to east; sample (row r, column k) at byte
//     (r x Columns + k) x width. Width 1 (unsigned byte, scaled by ElevMin
//     and ElevRange) for a tile whose lower-cased path contains ".de1",
//     else 2 (signed 16-bit metres);
//   - trailer: the last 86 bytes (TileHeader, offsets below).
// Samples are 30 arc-seconds apart times Decimation: 40/4800 degree of
// longitude and 50/6000 degree of latitude per cell.
//
// Tiles come from outside (users drop them into the working folder), so no
// trailer value is trusted: TileProblem says why a tile cannot be used, and
// nothing is sized from a trailer it has not passed.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int64_t kTileTrailerSize = 86;
// Degrees between samples at decimation 1.
inline constexpr double kTileCellLon = 40.0 / 4800.0;
inline constexpr double kTileCellLat = 50.0 / 6000.0;

// The trailer; field offsets in the file in comments.
struct TileHeader {
  double SouthLat = 0;     //  0: southern edge, degrees
  double NorthLat = 0;     //  8: latitude of row 0, degrees
  double WestLon = 0;      // 16: longitude of column 0, degrees
  double EastLon = 0;      // 24: eastern edge, degrees
  int32_t Columns = 0;     // 32: samples per row
  int32_t Rows = 0;        // 36: rows
  int32_t Unused = 0;      // 40: not read by the program; writers put 0
  int32_t ElevRange = 0;   // 44: metres spanned by the byte values 0..255
  int32_t ElevMin = 0;     // 48: metres of the byte value 0
  int16_t Decimation = 0;  // 52: 30-arc-second cells per sample
  double CoverSouth = 0;   // 54: the area in which the tile is used, degrees
  double CoverNorth = 0;   // 62
  double CoverWest = 0;    // 70
  double CoverEast = 0;    // 78
  bool operator==(const TileHeader&) const = default;
};

TileHeader DecodeTileTrailer(const unsigned char* p);  // 86 bytes at p
std::string EncodeTileTrailer(const TileHeader& h);    // 86 bytes

// 1 when the lower-cased path contains ".de1", else 2.
int TileSampleWidth(std::string_view path);

// Why a tile of fileLength bytes with this trailer and sample width cannot
// be used, or "" when it can: at least one row and one column, a
// decimation of 1 or more, finite bounds, and a grid that with the trailer
// makes up exactly the file's length (a wrong sample width or a damaged
// trailer shows there).
std::string TileProblem(const TileHeader& h, int64_t fileLength, int width);

// The elevation in metres of a sample value: a 2-byte sample as it is, a
// 1-byte one b as the largest whole number not above b / 255 x ElevRange +
// ElevMin.
double TileByteElevation(uint8_t b, const TileHeader& h);

// Reads the trailer of a file of fileLength bytes from in; false (and why)
// when the file is shorter than a trailer or the read fails.
bool ReadTileTrailer(std::istream& in, int64_t fileLength, TileHeader& h, std::string& why);

// Reads the rows of a tile that passed TileProblem, one after another from
// row 0, as elevations in metres. Holds one row of raw samples.
class TileRowReader {
 public:
  TileRowReader(std::istream& in, const TileHeader& h, int width);
  // The next row into out (Columns values); throws std::runtime_error when
  // the file ends early or cannot be read.
  void Next(std::vector<double>& out);

 private:
  std::istream& in_;
  TileHeader h_;
  int width_;
  std::vector<unsigned char> raw_;
};
