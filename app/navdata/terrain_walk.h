// The walk over a tile's grid that the terrain lists are compiled from,
// apart from OpenGL so that the reading and the geometry can be fuzzed and
// tested on their own.
//
// For r = 1 .. last (the southern row of the pair whose northern row is
// r - 1) and k = 1 .. Columns - 2 (column 0 is not drawn), the quad between
// columns k and k + 1 gives two triangles, each vertex with its elevation:
//   (x0, y0, a) (x1, y0, b) (x1, y1, e)   then   (x0, y0, a) (x0, y1, c) (x1, y1, e)
// with a, b the northern row at k, k + 1 and c, e the southern row;
// x0 = WestLon + k sx - centreLon, x1 = x0 + sx; y0 = NorthLat - r sy -
// centreLat, y1 = y0 - sy (degrees; sx, sy the sample spacing).
//
// Only row strips 1 to 1009 are walked: the terrain list calls the strip
// lists up to the one holding strips 1000-1009, and strips beyond it would
// be compiled for nothing (and from 3211 rows on into list numbers that
// belong to other lists).
#pragma once

#include <algorithm>
#include <vector>

#include "app/navdata/terrain_tile_file.h"

inline constexpr int kTerrainLastStrip = 1009;
inline constexpr int kTerrainStripsPerList = 10;

// The last strip walked for a tile of `rows` rows (0: none).
inline int TerrainLastStrip(int rows) {
  return std::clamp(rows - 1, 0, kTerrainLastStrip);
}

// sink.NewList(r): called before strip r when r > 1 is a multiple of 10,
//   where the strips move on to the next list (8900 + r / 10).
// sink.Vertex(x, y, elevation): one triangle vertex.
// Reads the rows from rows (positioned at row 0). Holds two rows at a time.
template <class Sink>
void WalkTerrainTile(TileRowReader& rows, const TileHeader& h, double centreLat, double centreLon,
                     Sink& sink) {
  const double sx = kTileCellLon * h.Decimation;
  const double sy = kTileCellLat * h.Decimation;
  const int last = TerrainLastStrip(h.Rows);
  std::vector<double> north, south;
  if (last >= 1) rows.Next(south);
  for (int r = 1; r <= last; ++r) {
    if (r > 1 && r % kTerrainStripsPerList == 0) sink.NewList(r);
    north.swap(south);
    rows.Next(south);
    const double y0 = h.NorthLat - r * sy - centreLat;
    const double y1 = y0 - sy;
    for (int k = 1; k <= h.Columns - 2; ++k) {
      const double x0 = h.WestLon + k * sx - centreLon;
      const double x1 = x0 + sx;
      const double a = north[k], b = north[k + 1], c = south[k], e = south[k + 1];
      sink.Vertex(x0, y0, a);
      sink.Vertex(x1, y0, b);
      sink.Vertex(x1, y1, e);
      sink.Vertex(x0, y0, a);
      sink.Vertex(x0, y1, c);
      sink.Vertex(x1, y1, e);
    }
  }
}
