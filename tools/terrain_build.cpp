// terrain_build: writes the demo's terrain tiles, a made-up relief around
// the demo airport (51.4775 N, 0.4614 W), as .de2 tiles (signed 16-bit
// metres) in the program's tile format (app/navdata/terrain_tile_file.h).
//
//   terrain_build --out DIR
//
// No public elevation data is within reach of the build, so the relief is
// a formula, not a survey. Elevation in metres at latitude p and longitude
// l (degrees), rounded to whole metres:
//   river  = 51.46 + 0.025 sin(5 l + 1)        (a river's latitude)
//   d      = p - river                          (degrees north of it)
//   valley = 8 + 70 (1 - exp(-(d / 0.15)^2))    (its valley's sides)
//   north  = 160 exp(-((p - 51.72) / 0.09)^2) (1 + 0.3 sin(8 l))
//   south  = 200 exp(-((p - 51.22) / 0.08)^2) (1 + 0.3 cos(6 l))
//   ripple = 12 sin(37 p) cos(29 l)
//   e      = 0 within 0.005 degrees of the river (water), else
//            valley + north + south + ripple, at least 1
// so: a river in a valley running west to east just south of the airport,
// a ridge of hills to the north and a higher one to the south.
//
// Four tiles of 1 by 1 degree at full resolution (decimation 1: 120 by 120
// samples of 30 arc-seconds), with south-west corners 50 N 1 W, 50 N 0 E,
// 51 N 1 W and 51 N 0 E, named demo_n50w001.de2 and so on. Row 0 lies on
// the northern edge, column 0 on the western one; each tile's cover area is
// its own extent. Each file is written through a temporary file and a
// rename.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/navdata/terrain_tile_file.h"
#include "platform/files.h"

namespace {

constexpr int kSamples = 120;  // per degree at 30 arc-seconds

double Relief(double p, double l) {
  const double river = 51.46 + 0.025 * std::sin(5 * l + 1);
  const double d = p - river;
  if (std::fabs(d) < 0.005) return 0;
  const double valley = 8 + 70 * (1 - std::exp(-std::pow(d / 0.15, 2)));
  const double north =
      160 * std::exp(-std::pow((p - 51.72) / 0.09, 2)) * (1 + 0.3 * std::sin(8 * l));
  const double south =
      200 * std::exp(-std::pow((p - 51.22) / 0.08, 2)) * (1 + 0.3 * std::cos(6 * l));
  const double ripple = 12 * std::sin(37 * p) * std::cos(29 * l);
  return std::max(1.0, valley + north + south + ripple);
}

std::string Tile(int south, int west, std::string* name) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "demo_n%02d%c%03d.de2", south, west < 0 ? 'w' : 'e',
                std::abs(west));
  *name = buf;
  TileHeader h;
  h.SouthLat = south;
  h.NorthLat = south + 1;
  h.WestLon = west;
  h.EastLon = west + 1;
  h.Columns = kSamples;
  h.Rows = kSamples;
  h.Decimation = 1;
  h.CoverSouth = h.SouthLat;
  h.CoverNorth = h.NorthLat;
  h.CoverWest = h.WestLon;
  h.CoverEast = h.EastLon;
  std::string out;
  int lo = 32767, hi = -32768;
  for (int r = 0; r < h.Rows; ++r) {
    for (int k = 0; k < h.Columns; ++k) {
      const double p = h.NorthLat - r * kTileCellLat;
      const double l = h.WestLon + k * kTileCellLon;
      const auto e = static_cast<int16_t>(std::lround(Relief(p, l)));
      lo = std::min<int>(lo, e);
      hi = std::max<int>(hi, e);
      const auto u = static_cast<uint16_t>(e);
      out += static_cast<char>(u & 0xFF);
      out += static_cast<char>(u >> 8);
    }
  }
  // Not read for 2-byte tiles; the span of the samples, for the curious.
  h.ElevMin = lo;
  h.ElevRange = hi - lo;
  return out + EncodeTileTrailer(h);
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> arg;
  for (int i = 1; i + 1 < argc; i += 2) arg[argv[i]] = argv[i + 1];
  if (!arg.count("--out")) {
    std::fprintf(stderr, "usage: terrain_build --out DIR\n");
    return 2;
  }
  const std::string dir = arg["--out"];
  for (int south : {50, 51}) {
    for (int west : {-1, 0}) {
      std::string name;
      const std::string bytes = Tile(south, west, &name);
      if (!plat::WriteFileAtomic(dir + "/" + name, bytes)) {
        std::fprintf(stderr, "terrain_build: cannot write %s/%s\n", dir.c_str(), name.c_str());
        return 1;
      }
    }
  }
  return 0;
}
