/*
 * Runs the closing steps of a main cycle, which pass their results to one another through shared
 * state rather than arguments. CycleEndSubTask sets the order: the CDU modes come before
 * NetworkFolderStep, which tests CduMode6 and settles NetDir, and CheckWordsStep comes before
 * RouteFileStep, which compares the fresh CduData1 with the last one and reads from NetDir. Work
 * that need not be done each cycle is held back by a remembered time, word, name or digest.
 */
#include "app/program/cycle_end.h"

#include <cmath>
#include <cstring>
#include <functional>

#include "app/core/aircraft_state.h"
#include "app/core/config_text.h"
#include "app/core/convert.h"
#include "app/core/action_callbacks.h"
#include "app/core/cycle_end_state.h"
#include "app/core/link_api.h"
#include "app/program/main_cycle.h"
#include "app/core/map_centre.h"
#include "app/program/reference_airport.h"
#include "app/core/reference_airport_state.h"
#include "app/program/remote_requests.h"
#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/core/sim_status_state.h"
#include "app/core/startup_state.h"
#include "app/core/status_line.h"
#include "app/core/step_guard.h"
#include "app/core/sysvar_file.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"
#include "app/map/airport_diagram_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/map/map_lists.h"
#include "app/instructor/fuel/fuel_fill.h"
#include "app/map/traffic_reader.h"
#include "app/ui/fail_page_state.h"
#include "app/core/byte_strings.h"
#include "app/core/text_case.h"
#include "app/core/simulator_files.h"
#include "app/ui/keys/remote_keys.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

constexpr float kNetDirPeriod = 30;
constexpr int16_t kNetDirDemand = 1234;  // any value but 0 asks the next poll for the block
constexpr int32_t kOnGroundBit = 64;
constexpr int32_t kReadFolderAgain = 99;
// A sysvar.txt of the family is some ten thousand lines at most.
constexpr size_t kMaxSysVarBytes = 4 * 1024 * 1024;

float Now() { return plat::SecondsSinceMidnight(); }

// Cuts blanks only; tabs and other white space stay. A text of blanks alone gives an empty one.
std::string Trimmed(std::string_view s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}

// The local folder of a network-folder name: one the mount points give the
// simulator's side (the name comes from the offset space) that exists;
// else "".
std::string LocalNetFolder(const std::string& netDir) {
  const std::string local = SimulatorFilePath(netDir);
  return plat::IsFolder(local) ? local : std::string();
}

// A folder the family names that cannot be used here ends the use of the
// one named before: the other programs no longer read it, and nothing may
// go there as if they did. The screen says so once for each name refused.
void TakeNetDir(const std::string& text) {
  // An empty name keeps the folder in use. A name already in use is not judged again here, which
  // is why the readers of NetDir test LocalNetFolder themselves before each use.
  if (text.empty() || text == NetDir) return;
  if (const std::string why = SimulatorFolderRefusal(text); !why.empty()) {
    NetDir.clear();
    if (NetDirRefused != text) {
      NetDirRefused = text;
      WriteLog("network folder not used (" + why + "): " + text);
      ShowNotSaved("NETWORK FOLDER NOT USED", why, text);
    }
    return;
  }
  // Forgetting the refused name lets it be reported again if it comes back after a good one.
  NetDirRefused.clear();
  NetDir = text;
}

void CopyNetworkSysVar() {
  if (NetDir.empty() || LocalNetFolder(NetDir).empty()) return;
  const std::string src = plat::ResolvePath(FileInFolder(NetDir, "sysvar.txt"));
  if (src.empty() || !plat::IsRegularFile(src)) return;
  const auto size = plat::FileSize(src);
  // The size is checked before the read, so an oversized file is never loaded into memory.
  if (!size || *size > static_cast<int64_t>(kMaxSysVarBytes)) return;
  std::string bytes;
  if (!plat::ReadFileBytes(src, bytes)) return;
  const std::string dst = plat::ResolvePath("sysvar.txt");
  std::string current;
  // Without a readable local copy the comparison fails and the copy goes ahead.
  if (plat::ReadFileBytes(dst, current) && current == bytes) return;  // nothing new
  std::string why;
  if (!SysVarTextParses(bytes, &why)) {
    const size_t digest = std::hash<std::string>{}(bytes);
    // Only the digest of the refused text is kept, so the same bad file is logged once and not at
    // every poll, while a changed one is logged anew.
    if (NetSysVarRefused != digest) {
      NetSysVarRefused = digest;
      WriteLog("network sysvar.txt not copied: " + why);
    }
    return;
  }
  if (plat::WriteFileAtomic(dst, bytes)) WriteLog("sysvar.txt copied from the network folder");
}

}  // namespace

void AutopilotWords() {
  double o1 = 0, o6 = 0, o8 = 0;
  zq::fsAutoPilotRead(o1, ApModes, ApHeading, ApAltitude, ApVS, o6, ApSpeed, o8);
  // The bit test needs a whole number, so the modes are converted first: 65 has the bit and means
  // on the ground, 63 does not.
  OnGround = (StepValue(CLngChecked(ApModes), "autopilot modes") & kOnGroundBit) != 0;
}

void NetworkFolderStep() {
  // The clock falls back to 0 at midnight. From 86390 to 5 the difference is -86385, and its
  // absolute value still exceeds the period; without fabs the polling would stop for most of the
  // next day.
  if (!FsConnected || CduMode6 == 0 || std::fabs(Now() - NetDirTime) <= kNetDirPeriod) return;
  zq::fsReadNetDir(kNetDirDemand, NetDirBlock);
  const auto* bytes = reinterpret_cast<const char*>(NetDirBlock.data());
  // The length is bounded by the block, so a name that fills it without a closing zero byte is not
  // read past its end.
  const std::string text(bytes, strnlen(bytes, sizeof NetDirBlock));
  NetDirTime = Now();
  RunStep([&] { TakeNetDir(text); });
  RunStep(CopyNetworkSysVar);
}

void CheckWordsStep() {
  RunStep([] {
    zq::fsCheck(CheckValue1, CheckValue2, CduData1);
    zq::fsCDUData(CduData1, CduData2);
  });
  RunStep(CheckError);
  // Values above 10 carry an extra 10: 14 means 4 engines, while 10 itself stays 10.
  if (CheckValue2 > 10) CheckValue2 -= 10;
  // The check word's second value is the aircraft's number of engines
  // (0x0AEC): the FAIL and CONTROL pages draw a column per engine.
  EngineCount = static_cast<int16_t>(CheckValue2);
  // Acts on a change only, so a word that stays at 99 clears the state once. In the cycle's order
  // getFSPath has already run by now and meets the cleared state in the next connected cycle.
  if (CduData2 != LastCduData2) {
    if (CduData2 == kReadFolderAgain) FsPathState.clear();
    LastCduData2 = CduData2;
  }
  RunStep(CheckError);
}

// "ORIG=kjfk" then "Dest=klax" gives "kjfk#" and then "KJFK#KLAX#"; upper case is applied only at
// a "dest" line. Without an "orig" line, "dest" adds to the list left from before.
void ReadRouteText(const std::vector<std::string>& lines) {
  std::string previous;
  for (const std::string& raw : lines) {
    std::string line = LowerCaseText(raw);
    // In a line of blanks nothing is found, and the erase then empties the line.
    line.erase(0, line.find_first_not_of(' '));
    std::string key = line;
    if (!line.empty() && line[0] != ';' && line[0] != '/') {
      std::string value;
      if (const size_t eq = line.find('='); eq != std::string::npos) {
        key = line.substr(0, eq);
        value = line.substr(eq + 1);
      }
      key = Trimmed(key);
      value = Trimmed(value);
      if (key == "orig") {
        RouteAirports = value + "#";
      } else if (key == "dest") {
        if (previous == "dest") return;
        RouteAirports = UpperCaseText(RouteAirports + value + "#");
        RunStep([] { glData(2); });
      }
    }
    // Set for blank and comment lines too, so one of them between two "dest" lines keeps the
    // second from ending the file.
    previous = key;
  }
}

void RouteFileStep() {
  if (CduData1 == LastCduData1) return;
  RunStep([] {
    if (NetDir.empty() || LocalNetFolder(NetDir).empty()) return;
    const std::string file = FileInFolder(NetDir, "route.bin");
    const std::string path = plat::ResolvePath(file);
    if (path.empty() || !plat::IsRegularFile(path)) return;
    std::vector<std::string> lines;
    if (ReadTextLines(file, lines)) ReadRouteText(lines);
  });
  // The returns above leave only the lambda, so the word counts as handled even when there was no
  // folder or file; the route is looked for again only when the word changes.
  LastCduData1 = CduData1;
}

void CycleEndSubTask(int16_t pollStatus) {
  if (FsConnected) {
    RunStep(getFSPath);
    RunStep(AutopilotWords);
    RunStep([] {
      int32_t m1 = 0, m2 = 0, m3 = 0, m4 = 0, m5 = 0;
      zq::fsCDUModes(m1, m2, m3, m4, m5, CduMode6);
    });
    RunStep(NetworkFolderStep);
    RunStep(RemoteKeyInput);
    RunStep([] {
      double unused2 = 0, unused3 = 0, unused4 = 0;
      zq::fsExtras(AcftTrueAlt, unused2, unused3, unused4);
      // An implausible true altitude is replaced by AcftAltCopy, not by 0 as for the clamps below.
      if (AcftTrueAlt > 50000) AcftTrueAlt = AcftAltCopy;
    });
  }
  RunStep(CheckError);
  RunStep(CopyCycleCentre);
  if (AcftAlt > 60000) AcftAlt = 0;
  if (!DisableTCAS) RunStep(ReadTraffic);
  if (AcftIAS > 20000) AcftIAS = 0;
  RunStep([&] { FollowAircraft(pollStatus); });
  RunStep(CheckWordsStep);
  RunStep(RouteFileStep);
  // Runs without a connection too, unlike the filling. The next line tests FuelStillToLoad afresh,
  // so it sees what this step left there.
  if (CycleTest(FuelStillToLoad)) RunStep(DropFuelFillOfLostLink);
  if (FsConnected && CycleTest(FuelStillToLoad)) RunStep(FillTanks);
  RunStep(ResetMapRotation);
}

int32_t MakeSL(float value) {
  // Converted to a 32-bit whole number first, because the text converters carry exactly 4 bytes.
  return CVL(MKL(StepValue(CLngChecked(value), "MakeSL value")));
}
