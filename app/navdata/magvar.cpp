#include "app/navdata/magvar.h"

#include <cmath>
#include <cstdint>
#include <fstream>

#include "app/core/convert.h"
#include "app/core/aircraft_state.h"
#include "app/navdata/navdata_state.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

constexpr int kRows = 181;
constexpr int kColumns = 360;

int64_t CellOffset(int column, int row) {
  return 2 * (int64_t(kRows) * column + row);
}

// The cell at a byte offset; 0 when the file is missing or shorter.
int16_t ReadCell(const std::string& path, int64_t offset) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return 0;
  f.seekg(offset);
  unsigned char b[2];
  if (!f.read(reinterpret_cast<char*>(b), 2)) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
}

// Sets one cell; a file shorter than the cell grows, the bytes in between
// reading 0. The whole grid (130 KB at most) is rewritten through a
// temporary file, so an interrupted write never leaves a damaged grid.
bool WriteCell(const std::string& path, int64_t offset, int16_t value) {
  std::string bytes;
  if (!plat::ReadFileBytes(path, bytes) && plat::FileExists(path)) return false;
  if (static_cast<int64_t>(bytes.size()) < offset + 2) bytes.resize(offset + 2, '\0');
  const auto u = static_cast<uint16_t>(value);
  bytes[offset] = static_cast<char>(u & 0xFF);
  bytes[offset + 1] = static_cast<char>(u >> 8);
  return plat::WriteFileAtomic(path, bytes);
}

}  // namespace

std::string MagVarGridPath() {
  return plat::ResolvePath("magvar.fms");
}

float MagVarAt(double lat, double lon, const MagVarInputs& in, const std::string& gridPath) {
  // The cell of the position asked for; only cells whose rounded longitude
  // lies strictly inside +-180 are read.
  double c = RoundHalfEven(lon);
  const double k = RoundHalfEven(lat - 1.0);
  int16_t stored = 0;
  if (std::fabs(k) < 180 && std::fabs(c) < 180) {
    if (c < 0) c += 360;
    stored = ReadCell(gridPath, CellOffset(static_cast<int>(c), static_cast<int>(k) + 91));
  }

  if (std::fabs(in.now - MagVarStamp) > 10.0f && in.mapLat != 0.0) {
    MagVarStamp = in.now;
    // The recording goes to the aircraft's own cell: the map centre is the
    // aircraft only while the map follows it, and a panned centre would get
    // a variation that does not belong there.
    const double w = RoundHalfEven(static_cast<double>(in.acftMagVar) / -360.0 * 65535.0);
    const auto cell = static_cast<int16_t>(std::fmax(-32768.0, std::fmin(32767.0, w)));
    double ca = RoundHalfEven(in.acftLon);
    if (ca < 0) ca += 360;
    const double ra = RoundHalfEven(in.acftLat - 1.0) + 91;
    if (std::isfinite(w) && ca >= 0 && ca < kColumns && ra >= 0 && ra < kRows) {
      const int64_t offset = CellOffset(static_cast<int>(ca), static_cast<int>(ra));
      if (ReadCell(gridPath, offset) != cell && WriteCell(gridPath, offset, cell)) {
        double cn = c < 0 ? c + 360 : c;
        if (cn == ca && k + 91 == ra) stored = cell;
      }
    }
  }

  if (in.mapLat > 73.0 || in.mapLat < -73.0) return 0.0f;
  return static_cast<float>(stored / 65535.0 * -360.0);  // the file's sign is inverted
}

float MagVar(double lat, double lon) {
  MagVarInputs in;
  in.now = plat::SecondsSinceMidnight();
  in.acftMagVar = static_cast<float>(AcftMagVar);
  in.mapLat = MapLat;
  in.mapLon = MapLon;
  in.acftLat = AcftLat;
  in.acftLon = AcftLon;
  return MagVarAt(lat, lon, in, MagVarGridPath());
}
