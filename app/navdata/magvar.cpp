#include "app/navdata/magvar.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/map_centre.h"
#include "app/core/run_log.h"
#include "app/navdata/magvar_grid.h"
#include "app/navdata/navdata_state.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

// The cell at a byte offset; 0 when the file is missing or shorter. A grid
// that is there but cannot be read (a named pipe, a folder, a read that
// fails) reads 0 as well, said once per file and reason: the cell is asked
// for at every frame.
int16_t ReadCell(const std::string& path, int64_t offset) {
  plat::InputFile f;
  unsigned char b[2];
  if (!f.Open(path)) {
    if (plat::FileExists(path)) WriteLogOnce(path + " not read: " + plat::LastFileError());
    return 0;
  }
  if (offset + 2 > f.Size()) return 0;
  if (!f.Seek(offset) || f.Read(b, 2) != 2) {
    WriteLogOnce(path + " not read: " + plat::LastFileError());
    return 0;
  }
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
  if (plat::WriteFileAtomic(path, bytes)) return true;
  // Said once per file and reason: a recording is tried every 10 s.
  WriteLogOnce(path + " not written: " + plat::LastFileError());
  return false;
}

}  // namespace

std::string MagVarGridPath() {
  return plat::ResolvePath("magvar.fms");
}

std::string ShippedMagVarGridPath() {
  return plat::ResolvePath(".\\data\\magvar.fms");
}

float MagVarAt(double lat, double lon, const MagVarInputs& in, const std::string& gridPath,
               const std::string& shippedPath) {
  // The cell of the position asked for; only cells whose rounded longitude
  // lies strictly inside +-180 are read.
  const std::optional<int64_t> at = MagVarReadOffset(lat, lon);
  int16_t stored = at ? ReadCell(gridPath, *at) : 0;

  // A latitude of exactly 0 is what a simulator without a flight gives: no
  // position either.
  if (std::fabs(in.now - MagVarStamp) > 10.0f && in.acftRead && in.acftLat != 0.0) {
    MagVarStamp = in.now;
    // The recording goes to the aircraft's own cell: the map centre is the
    // aircraft only while the map follows it, and a panned centre would get
    // a variation that does not belong there. A cell once wrong stays wrong
    // for every radial drawn there, so the placeholder position of a link
    // that is down never records.
    const int16_t cell = MagVarCellFor(in.acftMagVar);
    double ca = RoundHalfEven(in.acftLon);
    if (ca < 0) ca += 360;
    const double ra = RoundHalfEven(in.acftLat - 1.0) + 91;
    if (std::isfinite(in.acftMagVar) && ca >= 0 && ca < kMagVarColumns && ra >= 0 &&
        ra < kMagVarRows) {
      const int64_t offset = MagVarCellOffset(static_cast<int>(ca), static_cast<int>(ra));
      if (ReadCell(gridPath, offset) != cell && WriteCell(gridPath, offset, cell) && at == offset)
        stored = cell;
    }
  }

  if (in.mapLat > 73.0 || in.mapLat < -73.0) return 0.0f;
  // A cell of 0 was never written (a variation of 0 is recorded as one
  // step): the shipped grid knows the stations' cells, and failing that the
  // simulator's own variation is nearer than 0 (a tuned station lies within
  // radio range of the aircraft).
  if (stored == 0 && at && !shippedPath.empty()) stored = ReadCell(shippedPath, *at);
  if (stored == 0) return std::isfinite(in.acftMagVar) ? in.acftMagVar : 0.0f;
  return static_cast<float>(MagVarOfCell(stored));
}

float MagVar(double lat, double lon) {
  MagVarInputs in;
  in.now = plat::SecondsSinceMidnight();
  in.acftMagVar = static_cast<float>(AcftMagVar);
  in.mapLat = MapLat;
  in.mapLon = MapLon;
  in.acftRead = AircraftReadNow(in.acftLat, in.acftLon);
  return MagVarAt(lat, lon, in, MagVarGridPath(), ShippedMagVarGridPath());
}
