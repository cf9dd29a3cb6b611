#include "app/program/reference_airport.h"

#include <cmath>
#include <cstring>

#include "app/core/aircraft_state.h"
#include "app/core/cache_state.h"
#include "app/core/config_text.h"
#include "app/core/convert.h"
#include "app/core/housekeeping_state.h"
#include "app/core/link_api.h"
#include "app/core/status_line.h"
#include "app/program/link_poll.h"
#include "app/program/main_cycle.h"
#include "app/core/reference_airport_state.h"
#include "app/core/settings_state.h"
#include "app/core/setters_state.h"
#include "app/core/step_guard.h"
#include "app/core/text_utils.h"
#include "app/core/value_cache.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"
#include "app/map/airport_diagram_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/map/map_lists.h"
#include "app/gfx/overlay_state.h"
#include "app/core/byte_strings.h"
#include "app/core/geodesy.h"
#include "app/core/map_centre.h"
#include "app/core/text_case.h"
#include "app/navdata/navdata_state.h"
#include "app/ui/reference_state.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/files.h"

namespace {

constexpr int32_t kTitleBlock = 0x3D00;
constexpr int32_t kModelPathBlock = 0x3C00;
constexpr int32_t kSimFolder = 0x3E00;
constexpr int kSimFolderBytes = 208;  // 26 reads of 8 bytes
constexpr int32_t kMaxPathAttempts = 10;
constexpr float kLoadSettleSeconds = 2;
constexpr float kTitleRetrySeconds = 10;
constexpr double kFarNm = 10000;
constexpr size_t kApdRecordSize = 24;
constexpr const char* kGateFile = ".\\data\\zqInst.apd";

float Now() { return plat::SecondsSinceMidnight(); }

std::string RightTrimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// One block fetched with its own poll: the block is asked for, a poll
// fetches it, the next call delivers it. Returns its text up to the first
// zero byte; the poll's status goes to pollStatus.
std::string FetchTextBlock(int32_t offset, int16_t& pollStatus) {
  int32_t fetched = 0;
  // What this call delivers is the page the value cache asked for: filed,
  // so that the cache misses nothing.
  if (zq::fsRead256(offset, fetched, PageBlock) == 0) FileFetchedPage(fetched, PageBlock);
  pollStatus = PollAircraftInto(AcftAltCopy);
  zq::fsRead256(offset, fetched, PageBlock);
  const auto* bytes = reinterpret_cast<const char*>(PageBlock.data());
  std::string text(bytes, strnlen(bytes, 256));
  zq::fsRead256(0, fetched, PageBlock);  // stages no further block
  return text;
}

// The gate nearest the aircraft, of the reference airport's section.
void NearestGate(double acftLat, double acftLon) {
  std::string bytes;
  if (!plat::ReadFileBytes(plat::ResolvePath(kGateFile), bytes)) return;
  double best = kFarNm;
  bool inside = false;
  ApdPointRecord previous;
  for (size_t at = 0; at + kApdRecordSize <= bytes.size(); at += kApdRecordSize) {
    ApdPointRecord r;
    r.Name.assign(bytes, at, 8);
    std::memcpy(&r.Lat, bytes.data() + at + 8, 8);
    std::memcpy(&r.Lon, bytes.data() + at + 16, 8);
    if (r.Name.compare(0, 3, "NAM") == 0) {
      const bool same = r.Name.substr(3, 4) == RefAirport;
      if (!inside && same) {
        inside = true;
      } else if (inside && !same) {
        break;  // the airport's section has ended
      }
    }
    if (!inside) continue;
    if (r.Name.compare(0, 2, "G2") == 0) {
      const double d = DistanceNM(acftLat, acftLon, previous.Lat, previous.Lon);
      if (d < best) {
        best = d;
        RefGateName = r.Name.substr(2, 4);
      }
    }
    previous = r;
  }
}

}  // namespace

std::string CleanAircraftTitle(std::string_view title) {
  std::string t = UpperCaseText(title);
  for (const char* word : {"COCKPIT", "CABIN", "VC+", " - "}) t = ReplaceFirst(t, word, "");
  return t;
}

std::string AircraftCfgFromModelPath(std::string_view path) {
  std::string p = UpperCaseText(path);
  // The simulator may write either separator ("c:/sim/aircraft/x/x.air").
  const size_t slash = p.find_last_of("\\/");
  if (slash != std::string::npos) p = p.substr(0, slash + 1) + "aircraft.cfg";
  return p;
}

void CheckFSData() {
  if (ApdRecords.size() <= 1) glData(2);  // loads the diagrams
  for (size_t i = 1; i < ApdRecords.size(); ++i) {
    const ApdRecord& r = ApdRecords[i];
    if (r.Airport != RefAirport || RightTrimmed(r.Runway) != RefRunway) continue;
    RefLat = Val(RightTrimmed(r.LatText));
    RefLon = Val(RightTrimmed(r.LonText));
    RefHdg = Val(RightTrimmed(r.HeadingText));
    RefAlt = Val(RightTrimmed(r.ElevationText));
    return;
  }
}

void ChooseReferenceAirport() {
  // The airport is the aircraft's, wherever the map has been moved: only a
  // position read from the simulator connected now will do.
  double acftLat = 0, acftLon = 0;
  if (!AircraftReadNow(acftLat, acftLon)) return;
  // The choice comes with every connection: its passing banner does not
  // hide a line still shown for its time, such as what the connection
  // found of the failures kept over the loss before it.
  if (StatusSeconds <= 0) ShowStatus("LOADING REFERENCE AIRPORT DATA");
  double best = kFarNm;
  const NavaidRecord* nearest = nullptr;
  for (size_t k = 1; k < RunwayIdx.size(); ++k) {
    const int32_t i = RunwayIdx[k];
    if (i < 1 || static_cast<size_t>(i) >= Navaids.size()) continue;
    const NavaidRecord& r = Navaids[i];
    if (!(r.Kind == "RWE")) continue;
    const double d = DistanceNM(acftLat, acftLon, r.Lat, r.Lon);
    if (d < best) {
      best = d;
      nearest = &r;
    }
  }
  // No runway end in the database (or none within reach): nothing chosen,
  // the next cycle looks again.
  if (!nearest) return;
  const std::string name = RightTrimmed(nearest->Name.view());
  RefAirport = name.size() > 8 ? name.substr(8, 4) : std::string();
  std::string code = RefAirport;
  code.resize(4, ' ');
  Settings.RefAirportCode = code;
  RefRunway = std::string(nearest->Ident.trimmed());
  RefLat = nearest->Lat;
  RefLon = nearest->Lon;
  RefAlt = nearest->Freq;  // a runway end's elevation, feet
  RefHdg = nearest->Heading;
  RunStep(CheckFSData);
  RefIls.clear();
  RunStep([] { glData(2); });
  RunStep([] {
    for (size_t k = 1; k < IlsIdx.size(); ++k) {
      const int32_t i = IlsIdx[k];
      if (i < 1 || static_cast<size_t>(i) >= Navaids.size()) continue;
      const NavaidRecord& r = Navaids[i];
      const std::string_view n = r.Name.view();
      if (r.Kind == "ILS" && Contains(n, RefAirport) && Contains(n, RefRunway)) {
        RefIls = FormatPattern(r.Freq, "000.00");
        return;
      }
    }
  });
  RunStep(CheckError);
  if (!RefAirport.empty() && plat::IsRegularFile(plat::ResolvePath(kGateFile))) {
    RunStep([&] { NearestGate(acftLat, acftLon); });
    RunStep(CheckError);
    RunStep([] { glData(2); });
  }
  RunStep(CheckError);
}

void DetectAircraft(int16_t& pollStatus) {
  double o1 = 0, o3 = 0, o4 = 0;
  zq::fsInterOthers(o1, AircraftCounter, o3, o4);
  if (InterfaceVersion > 9) AircraftTitle = "-----";
  const bool changed = AircraftCounter != LastAircraftCounter;
  const float now = Now();
  if (AircraftDetectAt == 0) {
    if (!AircraftTitle.empty() && !changed) return;
    // Without a new aircraft, a title that did not come is asked for again
    // only now and then.
    if (!changed && AircraftRetryTime != 0 && std::fabs(now - AircraftRetryTime) <= kTitleRetrySeconds) {
      return;
    }
    AircraftDetectAt = now;
    LastAircraftCounter = AircraftCounter;
    return;
  }
  if (std::fabs(now - AircraftDetectAt) < kLoadSettleSeconds) return;
  AircraftDetectAt = 0;
  LastAircraftCounter = AircraftCounter;

  const std::string title = FetchTextBlock(kTitleBlock, pollStatus);
  if (!title.empty()) AircraftTitle = CleanAircraftTitle(title);
  AircraftRetryTime = AircraftTitle.empty() ? now : 0;
  const std::string path = FetchTextBlock(kModelPathBlock, pollStatus);
  if (!path.empty()) AircraftCfgPath = AircraftCfgFromModelPath(path);
}

void ReferenceAirportSubTask(int16_t& pollStatus) {
  // "No position yet" is the aircraft's: a map centre moved by a find or a
  // pan before the simulator came is no position of it.
  if (!CycleTest([] {
        double lat = 0, lon = 0;
        return AircraftReadNow(lat, lon) && LogoDone && Navaids.size() > 1;
      }))
    return;
  if (RefAirport.empty()) RunStep(ChooseReferenceAirport);
  RunStep([&] { DetectAircraft(pollStatus); });
}

void getFSPath() {
  if (!FsPathState.empty() || !FsConnected || PathAttempts > kMaxPathAttempts) return;
  ++PathAttempts;
  FsPathState.clear();
  for (int i = 0; i < kSimFolderBytes; i += 8) {
    double value = 0;
    if (zq::fsReadD(kSimFolder + i, value) != 0) {
      FsPathState.clear();
      return;
    }
    if (value == 0) break;  // eight zero bytes (or a negative zero, read as 0)
    FsPathState += MKD(value);
    plat::PumpEventsOnce();
    if (FsPathState.find('\0') != std::string::npos) break;
  }
  if (const size_t z = FsPathState.find('\0'); z != std::string::npos) FsPathState.erase(z);
  if (FsPathState.empty()) return;
  FsPath = FsPathState;
  FsPathState = "X";
}
