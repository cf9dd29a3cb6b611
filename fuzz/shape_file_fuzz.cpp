// Coastline shape files from any bytes: the reader stays inside the input,
// always ends, and every record it hands over has parts within its points.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/navdata/shape_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  volatile double sink = 0;
  ShapeReadResult r = ReadShapes(
      std::string_view(reinterpret_cast<const char*>(data), size), [&](const ShapeRecord& rec) {
        for (size_t p = 0; p < rec.partCount(); ++p) {
          if (rec.partBegin(p) > rec.partEnd(p) || rec.partEnd(p) > rec.pointCount()) std::abort();
          for (size_t i = rec.partBegin(p); i < rec.partEnd(p); ++i)
            sink = sink + rec.xy[2 * i] + rec.xy[2 * i + 1];
        }
      });
  if (r.offset > size) std::abort();
  return 0;
}
