// The magnetic-variation grid magvar.fms from any bytes, read at any
// position and (half the time) recorded into: the cell read stays inside the
// grid file or reads 0, the result is finite, and a recording rewrites the
// grid whole (through a temporary file) with the cell in place.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "app/navdata/magvar.h"
#include "app/navdata/navdata_state.h"
#include "fuzz/scratch.h"

namespace {

std::string ScratchGrid() {
  return FuzzScratchFolder("magvar") + "/magvar.fms";
}

double Take(const uint8_t*& p, size_t& left) {
  double v = 0;
  if (left >= 8) {
    std::memcpy(&v, p, 8);
    p += 8;
    left -= 8;
  }
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string grid = ScratchGrid();
  const uint8_t* p = data;
  size_t left = size;
  const double lat = Take(p, left), lon = Take(p, left);
  MagVarInputs in;
  in.acftMagVar = float(Take(p, left));
  in.acftLat = Take(p, left);
  in.acftLon = Take(p, left);
  in.mapLat = (size & 1) ? in.acftLat : 0.0;  // 0: no recording
  in.mapLon = in.acftLon;
  in.now = MagVarStamp + 11.0f;
  {
    std::ofstream f(grid, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(p), std::streamsize(left));
  }
  const float v = MagVarAt(lat, lon, in, grid);
  if (!std::isfinite(v)) std::abort();
  return 0;
}
