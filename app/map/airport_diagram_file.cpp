// Index: the load and wanted keys; the file pass (blocks by key and by
// distance, runway ends); the section in its order.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/config_text.h"
#include "app/core/convert.h"
#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/gfx_state.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"
#include "app/map/airport_diagram.h"
#include "app/map/airport_diagram_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/core/geodesy.h"
#include "app/gfx/menu_state.h"
#include "platform/files.h"

namespace {

// Airports with a runway centre nearer than this to the aircraft are loaded
// whatever their code.
constexpr double kNearbyNm = 160;

void Log(const char* word) {
  RunStep([&] { WriteLog(word); });
}

// The four codes the loaded airports depend on, each closed by "#" so that
// no two different sets of codes give the same key.
std::string LoadKey() {
  return RefAirport + "#" + Settings.RefAirportCode + "#" + FoundAirport + "#" + RouteAirports +
         "#";
}

std::string WantedKey() {
  std::string k = FoundAirport + "#" + RefAirport + "#" + Settings.RefAirportCode + "#";
  if (!RouteAirports.empty()) k += RouteAirports;
  return k;
}

double DoubleAt(const unsigned char* p) {
  double v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

std::string Trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// A runway end record "RN2": completes element 0 of the table (whose
// position the last "RN1" left) and adds it unless it is there already.
void RunwayEnd(const ApdPointRecord& rec, std::string_view value2Bytes) {
  ApdRecord& e = ApdRecords.at(0);
  const std::string name = Trimmed(rec.Name);
  e.Airport = name.size() > 4 ? name.substr(name.size() - 4) : name;
  const double elevation = std::floor(rec.Lat);  // feet; the fraction is heading / 1000
  e.ElevationText = NumText(elevation);
  e.HeadingText = NumText((rec.Lat - elevation) * 1000);
  e.Runway.assign(value2Bytes);
  for (size_t i = 1; i < ApdRecords.size(); ++i)
    if (ApdRecords[i].Airport == e.Airport && ApdRecords[i].Runway == e.Runway) return;
  ApdRecords.push_back(e);
}

// What a record's two numbers must be for it to be drawn: a damaged file
// with a 1e308 ft runway or a NaN position would draw across the whole map.
// Bounds in degrees and feet, wide enough for any real airport.
constexpr double kMaxRunwayFt = 100000;    // length and width
constexpr double kMinElevationFt = -2000;  // the lowest airfields lie near -1300
constexpr double kMaxElevationFt = 30000;

bool Within(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// Why the record cannot be used; nullptr when it can. Names, and the kinds
// the lists ignore, are not looked at.
const char* RecordFault(std::string_view kind, std::string_view kind2, double v1, double v2) {
  const bool position = kind == "APM" || kind == "APL" || kind == "RW1" || kind == "RN1" ||
                        kind == "TW1" || kind == "TW2" || kind2 == "G1" || kind2 == "G2";
  if (position) {
    if (!Within(v1, -90, 90)) return "latitude not a number from -90 to 90";
    if (!Within(v2, -180, 180)) return "longitude not a number from -180 to 180";
  } else if (kind == "RW2") {
    if (!Within(v1, 0, kMaxRunwayFt) || !Within(v2, 0, kMaxRunwayFt))
      return "runway length or width not a number from 0 to 100000 ft";
  } else if (kind == "RW3") {
    if (!Within(v1, kMinElevationFt, kMaxElevationFt)) return "runway elevation out of range";
    if (!Within(v2, -360, 720)) return "runway heading out of range";
  } else if (kind == "RN2") {
    if (!Within(v1, kMinElevationFt - 1, kMaxElevationFt + 1))
      return "runway end elevation out of range";
  }
  return nullptr;
}

// Records that continue the item the record before them began: skipped
// with a damaged beginning, so that no runway or line is drawn from parts
// of another one.
bool ContinuesItem(std::string_view kind, std::string_view kind2) {
  return kind == "RW2" || kind == "RW3" || kind == "RN2" || kind == "TW2" || kind == "APL" ||
         kind2 == "G2";
}

}  // namespace

const char* TakeAirportDiagramRecord(const unsigned char* p, std::string_view wanted,
                                     bool& inBlock, bool& skipItem) {
  ApdPoint.Name.assign(reinterpret_cast<const char*>(p), 8);
  ApdPoint.Lat = DoubleAt(p + 8);
  ApdPoint.Lon = DoubleAt(p + 16);
  const std::string_view kind = std::string_view(ApdPoint.Name).substr(0, 3);
  RunStep([&] {
    if (kind == "NAM") {
      const std::string code = ApdPoint.Name.substr(3, 4) + "#";
      inBlock = wanted.find(code) != std::string_view::npos;
    } else if (kind == "RW1" && !inBlock) {
      inBlock = DistanceNM(ApdPoint.Lat, ApdPoint.Lon, AcftLat, AcftLon) < kNearbyNm;
    }
  });
  if (!inBlock) return nullptr;
  const std::string_view kind2 = kind.substr(0, 2);
  const char* fault = kind == "RN2" ? RecordFault(kind, kind2, ApdPoint.Lat, 0)
                                    : RecordFault(kind, kind2, ApdPoint.Lat, ApdPoint.Lon);
  if (!ContinuesItem(kind, kind2)) skipItem = false;
  if (fault || skipItem) {
    skipItem = true;
    return fault ? fault : "part of a damaged item";
  }
  ApdPoints.push_back(ApdPoint);
  RunStep([&] {
    if (kind == "RN1") {
      ApdRecords.at(0).LatText = NumText(ApdPoint.Lat);
      ApdRecords.at(0).LonText = NumText(ApdPoint.Lon);
    } else if (kind == "RN2") {
      RunwayEnd(ApdPoint, std::string_view(reinterpret_cast<const char*>(p + 16), 8));
    }
  });
  return nullptr;
}

void ReadAirportDiagrams(const char* path, const char* k) {
  ApdPoints.resize(1);
  bool inBlock = false;
  bool skipItem = false;
  size_t number = 0;  // of the record, from 1
  int skipped = 0;
  // Opened first and looked at on the open file: a named pipe or a folder
  // in its place is refused at once, never waited on, and said once.
  plat::InputFile f;
  if (!f.Open(path)) {
    if (plat::FileExists(path)) WriteLogOnce(std::string(path) + " not read: " + plat::LastFileError());
    return;
  }
  const std::string_view wanted(k);
  // One forward sweep in blocks of whole records; a ragged end is left over.
  unsigned char buf[kApdRecordBytes * 2048];
  size_t have = 0;
  for (;;) {
    const int64_t got = f.Read(buf + have, sizeof buf - have);
    const size_t n = got > 0 ? static_cast<size_t>(got) : 0;
    have += n;
    const size_t whole = have / kApdRecordBytes * kApdRecordBytes;
    for (size_t at = 0; at < whole; at += kApdRecordBytes) {
      ++number;
      const char* why = TakeAirportDiagramRecord(buf + at, wanted, inBlock, skipItem);
      if (why && ++skipped <= SkippedLines::kMaxSkipLines)
        WriteLog(std::string(path) + " record " + std::to_string(number) + " skipped: " + why);
    }
    std::memmove(buf, buf + whole, have - whole);
    have -= whole;
    if (n == 0) break;  // the end, or a read that failed: what was read stays
  }
  if (skipped > SkippedLines::kMaxSkipLines)
    WriteLog(std::string(path) + ": " + std::to_string(skipped - SkippedLines::kMaxSkipLines) +
             " further records skipped");
}

void AirportDiagramSection() {
  Log("apd file check");
  const std::string l = LoadKey();
  if (l != ApdLoadedKey) {
    RunStep([] {
      const std::string path = plat::ResolvePath(".\\data\\" + BaseName + ".apd");
      if (plat::FileExists(path)) ReadAirportDiagrams(path.c_str(), WantedKey().c_str());
    });
    Log("apd file check end");
    RunStep(CheckError);
    if (ApdPoints.size() > 1) {
      RunStep(BuildDiagramList);
      RunStep(BuildDiagramLabelsList);
    }
  }
  ApdLoadedKey = l;
  if (ApdPoints.size() > 1) {
    ViewScale = 1852;  // view units per nautical mile: metres
    RunStep(BuildDiagram3dList);
  }
}
