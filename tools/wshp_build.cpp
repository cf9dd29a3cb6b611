// wshp_build: prepares a shapefile main file (.shp) as a world coastline
// file (.wshp) for the map's world layer.
//
//   wshp_build --in ne_50m_coastline.shp --out world2.wshp [--line-east 0.35]
//
// The map draws the line shapes (PolyLine records) of every world file 0.35
// degrees west of their file coordinates, an offset made for the data the
// layer was first drawn from. Public data such as Natural Earth is already
// in place, so this moves the x (longitude) of every PolyLine point, and of
// the record and file bounding boxes, east by the given amount; the map's
// offset then puts the lines back where they belong. Other records and all
// counts are copied unchanged. With --line-east 0 the file is copied as it
// is, after the same checks. The input must read whole; the output is
// written through a temporary file and a rename.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "app/navdata/shape_file.h"
#include "platform/files.h"

namespace {

void AddToDouble(std::string& bytes, size_t at, double dx) {
  double v;
  std::memcpy(&v, bytes.data() + at, 8);
  v += dx;
  std::memcpy(bytes.data() + at, &v, 8);
}

uint32_t BigEndian32(const std::string& b, size_t at) {
  auto u = [&](size_t i) { return uint32_t(static_cast<unsigned char>(b[at + i])); };
  return (u(0) << 24) | (u(1) << 16) | (u(2) << 8) | u(3);
}

int32_t Little32(const std::string& b, size_t at) {
  int32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> arg;
  for (int i = 1; i + 1 < argc; i += 2) arg[argv[i]] = argv[i + 1];
  if (!arg.count("--in") || !arg.count("--out")) {
    std::fprintf(stderr, "usage: wshp_build --in FILE.shp --out FILE.wshp [--line-east DEG]\n");
    return 2;
  }
  const double dx = arg.count("--line-east") ? std::atof(arg["--line-east"].c_str()) : 0.0;
  std::string bytes;
  if (!plat::ReadFileBytes(arg["--in"], bytes)) {
    std::fprintf(stderr, "wshp_build: cannot read %s\n", arg["--in"].c_str());
    return 1;
  }
  // Checked with the map's own reader first: every offset used below then
  // lies inside the file.
  size_t lines = 0;
  ShapeReadResult res =
      ReadShapes(bytes, [&](const ShapeRecord& r) { lines += r.type == kShapePolyLine; });
  if (!res.ok) {
    std::fprintf(stderr, "wshp_build: %s damaged at byte %zu: %s\n", arg["--in"].c_str(),
                 res.offset, res.error.c_str());
    return 1;
  }
  if (dx != 0.0 && lines > 0) {
    for (size_t pos = 100; pos + 8 <= bytes.size();) {
      const size_t len = size_t(BigEndian32(bytes, pos + 4)) * 2;
      const size_t c = pos + 8;
      if ((Little32(bytes, c) & 0xFFFF) == kShapePolyLine) {
        AddToDouble(bytes, c + 4, dx);   // Xmin
        AddToDouble(bytes, c + 20, dx);  // Xmax
        const int32_t parts = Little32(bytes, c + 36), points = Little32(bytes, c + 40);
        const size_t first = c + 44 + 4 * size_t(parts);
        for (int32_t i = 0; i < points; ++i) AddToDouble(bytes, first + 16 * size_t(i), dx);
      }
      pos = c + len;
    }
    AddToDouble(bytes, 36, dx);  // file Xmin
    AddToDouble(bytes, 52, dx);  // file Xmax
  }
  if (!plat::WriteFileAtomic(arg["--out"], bytes)) {
    std::fprintf(stderr, "wshp_build: cannot write %s\n", arg["--out"].c_str());
    return 1;
  }
  std::printf("wshp_build: %s (%zu line records moved %.2f degrees east)\n", arg["--out"].c_str(),
              dx != 0.0 ? lines : 0, dx);
  return 0;
}
