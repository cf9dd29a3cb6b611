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

// The walk, able to stop between two strip lists and go on later.
//
// sink.NewList(r): called before strip r when r > 1 is a multiple of 10,
//   where the strips move on to the next list (8900 + r / 10). When it
//   answers false the walk stops there; the next Walk calls sink.Resume(r)
//   and goes on with strip r.
// sink.Vertex(x, y, elevation): one triangle vertex.
// Reads the rows from rows (positioned at row 0). Holds two rows at a time.
class TerrainWalk {
 public:
  TerrainWalk(TileRowReader& rows, const TileHeader& h, double centreLat, double centreLon)
      : rows_(rows), h_(h), centreLat_(centreLat), centreLon_(centreLon),
        last_(TerrainLastStrip(h.Rows)) {}

  // Walks on; true once every strip is walked.
  template <class Sink>
  bool Walk(Sink& sink) {
    const double sx = kTileCellLon * h_.Decimation;
    const double sy = kTileCellLat * h_.Decimation;
    if (r_ == 1 && !started_) {
      started_ = true;
      if (last_ >= 1) rows_.Next(south_);
    } else if (r_ <= last_) {
      sink.Resume(r_);
    }
    for (; r_ <= last_; ++r_) {
      if (r_ > 1 && r_ % kTerrainStripsPerList == 0 && !resumed_) {
        if (!sink.NewList(r_)) {
          resumed_ = true;  // Resume opens that list; NewList is not asked again
          return false;
        }
      }
      resumed_ = false;
      north_.swap(south_);
      rows_.Next(south_);
      const double y0 = h_.NorthLat - r_ * sy - centreLat_;
      const double y1 = y0 - sy;
      for (int k = 1; k <= h_.Columns - 2; ++k) {
        const double x0 = h_.WestLon + k * sx - centreLon_;
        const double x1 = x0 + sx;
        const double a = north_[k], b = north_[k + 1], c = south_[k], e = south_[k + 1];
        sink.Vertex(x0, y0, a);
        sink.Vertex(x1, y0, b);
        sink.Vertex(x1, y1, e);
        sink.Vertex(x0, y0, a);
        sink.Vertex(x0, y1, c);
        sink.Vertex(x1, y1, e);
      }
    }
    return true;
  }

 private:
  TileRowReader& rows_;
  TileHeader h_;
  double centreLat_, centreLon_;
  int last_;
  int r_ = 1;
  bool started_ = false;
  bool resumed_ = false;  // stopped before strip r_'s list
  std::vector<double> north_, south_;
};

// The whole walk in one go (sink.NewList returns nothing).
template <class Sink>
void WalkTerrainTile(TileRowReader& rows, const TileHeader& h, double centreLat, double centreLon,
                     Sink& sink) {
  struct Whole {
    Sink& s;
    bool NewList(int r) {
      s.NewList(r);
      return true;
    }
    void Resume(int) {}
    void Vertex(double x, double y, double e) { s.Vertex(x, y, e); }
  } whole{sink};
  TerrainWalk(rows, h, centreLat, centreLon).Walk(whole);
}
