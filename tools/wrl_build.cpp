// wrl_build: writes the world outline <base>.wrl from a shapefile main file
// (.shp) of lines or polygons, such as Natural Earth's coastline.
//
//   wrl_build --in ne_50m_coastline.shp --out path/Veltrane.wrl [--class 1]
//
// The outline file is a headerless run of 6-byte little-endian records:
// signed 16-bit code, latitude and longitude in minutes of arc (north and
// east positive). A code above 7 starts a polyline with its first point,
// its feature class being code / 1000 (classes 6 and 7 are drawn blue,
// every other class green); codes 1 to 7 continue the polyline; 0 is a
// separator that the map passes over.
//
// What is written:
//   - one zero record first (the map never draws the file's first record)
//     and one zero record last;
//   - every part of every PolyLine and Polygon record, in file order, as one
//     polyline: a start record with code class x 1000 + n (n counting the
//     polylines 1, 2, ... 999, then from 1 again, so the class never
//     changes), then its other points with code 1;
//   - coordinates rounded to whole minutes (halves away from zero); a point
//     that rounds onto the one before it is left out, and a part left with
//     fewer than two points is not written (a point draws nothing).
// MultiPoint and null records are passed over. The input must read whole
// and lie within -90..90 latitude and -180..180 longitude; otherwise
// nothing is written and the tool fails with a message. The output is
// written through a temporary file and a rename.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/navdata/shape_file.h"
#include "platform/files.h"

namespace {

struct Record {
  int16_t code, lat, lon;
};

void Put16(std::string& out, int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  out += static_cast<char>(u & 0xFF);
  out += static_cast<char>(u >> 8);
}

int16_t Minutes(double degrees) {
  return static_cast<int16_t>(std::lround(degrees * 60));
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> arg;
  for (int i = 1; i + 1 < argc; i += 2) arg[argv[i]] = argv[i + 1];
  if (!arg.count("--in") || !arg.count("--out")) {
    std::fprintf(stderr, "usage: wrl_build --in FILE.shp --out FILE.wrl [--class 1..31]\n");
    return 2;
  }
  const int cls = arg.count("--class") ? std::atoi(arg["--class"].c_str()) : 1;
  if (cls < 1 || cls > 31) {  // start codes must stay above 7 and within 16 bits
    std::fprintf(stderr, "wrl_build: --class must be 1 to 31\n");
    return 2;
  }
  const std::string& in = arg["--in"];
  std::string bytes;
  if (!plat::ReadFileBytes(in, bytes)) {
    std::fprintf(stderr, "wrl_build: cannot read %s\n", in.c_str());
    return 1;
  }

  std::vector<Record> records = {{0, 0, 0}};
  size_t polylines = 0, dropped = 0, recordNo = 0;
  std::string outside;
  const ShapeReadResult res = ReadShapes(bytes, [&](const ShapeRecord& r) {
    ++recordNo;
    if (r.type != kShapePolyLine && r.type != kShapePolygon) return;
    for (size_t p = 0; p < r.partCount(); ++p) {
      std::vector<Record> line;
      for (size_t i = r.partBegin(p); i < r.partEnd(p); ++i) {
        const double lon = r.xy[2 * i], lat = r.xy[2 * i + 1];
        if (std::fabs(lat) > 90 || std::fabs(lon) > 180) {
          if (outside.empty())
            outside = "shape " + std::to_string(recordNo) + " has the point " +
                      std::to_string(lon) + ", " + std::to_string(lat) + " outside the world";
          return;
        }
        const Record pt{1, Minutes(lat), Minutes(lon)};
        if (!line.empty() && line.back().lat == pt.lat && line.back().lon == pt.lon) continue;
        line.push_back(pt);
      }
      if (line.size() < 2) {
        ++dropped;
        continue;
      }
      line.front().code = static_cast<int16_t>(cls * 1000 + polylines % 999 + 1);
      ++polylines;
      records.insert(records.end(), line.begin(), line.end());
    }
  });
  if (!res.ok) {
    std::fprintf(stderr, "wrl_build: %s damaged at byte %zu: %s\n", in.c_str(), res.offset,
                 res.error.c_str());
    return 1;
  }
  if (!outside.empty()) {
    std::fprintf(stderr, "wrl_build: %s: %s\n", in.c_str(), outside.c_str());
    return 1;
  }
  records.push_back({0, 0, 0});

  std::string out;
  out.reserve(records.size() * 6);
  for (const Record& r : records) {
    Put16(out, r.code);
    Put16(out, r.lat);
    Put16(out, r.lon);
  }
  if (!plat::WriteFileAtomic(arg["--out"], out)) {
    std::fprintf(stderr, "wrl_build: cannot write %s\n", arg["--out"].c_str());
    return 1;
  }
  std::printf("wrl_build: %s (%zu polylines, %zu records; %zu parts under two points left out)\n",
              arg["--out"].c_str(), polylines, records.size(), dropped);
  return 0;
}
