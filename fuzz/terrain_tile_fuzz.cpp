// The terrain tile reader from any bytes: the trailer checks, then, for a
// tile that passes them, the whole walk the terrain lists are compiled
// from. Every triangle is read from inside the grid, the strips stop where
// list 8888 stops calling them, and every elevation is one a sample of the
// tile's width can give. The input's last byte chooses the sample width (odd:
// a ".de1" tile of bytes, even: ".de2"); the bytes before it are the file.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/navdata/terrain_tile_file.h"
#include "app/navdata/terrain_walk.h"

namespace {

struct CheckingSink {
  double lo = 0, hi = 0;  // the elevations a sample can give
  int64_t vertices = 0;
  int lists = 0, lastStrip = 0;
  void NewList(int r) {
    if (r % kTerrainStripsPerList != 0 || r <= lastStrip || r > kTerrainLastStrip) std::abort();
    lastStrip = r;
    ++lists;
  }
  void Vertex(double, double, double e) {
    if (!(e >= lo && e <= hi)) std::abort();
    ++vertices;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int width = (data[size - 1] & 1) ? 1 : 2;
  const std::string file(reinterpret_cast<const char*>(data), size - 1);
  const auto length = static_cast<int64_t>(file.size());
  std::istringstream in(file);
  TileHeader h;
  std::string why;
  if (!ReadTileTrailer(in, length, h, why)) {
    if (length >= kTileTrailerSize) std::abort();  // a whole trailer is always there to read
    return 0;
  }
  if (!TileProblem(h, length, width).empty()) return 0;

  CheckingSink sink;
  if (width == 2) {
    sink.lo = -32768;
    sink.hi = 32767;
  } else {
    const double a = TileByteElevation(0, h), b = TileByteElevation(255, h);
    sink.lo = std::min(a, b);
    sink.hi = std::max(a, b);
  }
  TileRowReader rows(in, h, width);
  WalkTerrainTile(rows, h, (h.SouthLat + h.NorthLat) / 2, (h.WestLon + h.EastLon) / 2, sink);
  const int strips = TerrainLastStrip(h.Rows);
  if (sink.vertices != int64_t(6) * strips * std::max(0, h.Columns - 2)) std::abort();
  if (sink.lists != std::max(0, strips / kTerrainStripsPerList)) std::abort();
  return 0;
}
