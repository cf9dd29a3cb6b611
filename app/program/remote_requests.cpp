#include "app/program/remote_requests.h"

#include <cmath>
#include <string>

#include "app/core/action_callbacks.h"
#include "app/core/aircraft_state.h"
#include "app/core/config_files_state.h"
#include "app/core/config_text.h"
#include "app/core/convert.h"
#include "app/core/hold_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/link_api.h"
#include "app/core/link_wrappers.h"
#include "app/core/link_work.h"
#include "app/core/page_change.h"
#include "app/core/radio_state.h"
#include "app/core/remote_requests_state.h"
#include "app/core/setters.h"
#include "app/core/setters_state.h"
#include "app/core/settings_file.h"
#include "app/core/startup_state.h"
#include "app/core/status_line.h"
#include "app/core/step_guard.h"
#include "app/core/value_cache.h"
#include "app/core/wait.h"
#include "app/core/text_case.h"
#include "app/gfx/map_layer_state.h"
#include "app/navdata/radio_state.h"
#include "app/program/main_window.h"
#include "app/program/shutdown.h"
#include "app/ui/input_handlers.h"
#include "app/ui/reference_state.h"
#include "app/ui/reposition_request.h"
#include "app/ui/reposition_state.h"
#include "app/ui/simulator_press.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/window.h"

namespace {

constexpr int32_t kRequestWord = 0x5584;
constexpr int32_t kBuildWord = 0x5580;
constexpr int32_t kStandAloneWord = 0x5552;
constexpr int32_t kSimShutdownWord = 0x3320;
constexpr int16_t kSimShutdownCode = static_cast<int16_t>(0xABCD);
constexpr int32_t kBrakeFailByte = 0x575F;  // bit 0: "BrakesFail"
constexpr int32_t kBrakeWords = 0x0BC4;     // left and right brake, 16 bits each
constexpr int32_t kBrakeLever = 0x0BCA;
constexpr int32_t kGearLever = 0x0BE8;
constexpr int32_t kGearDown = 16363;  // as the gear lever step writes it
constexpr double kRemoteShutdown = 20005;

float Now() { return plat::SecondsSinceMidnight(); }

struct PageCode {
  int32_t code;
  const char* page;
};
constexpr PageCode kPages[] = {
    {10001, "MAIN"},     {10002, "POSITION"}, {10003, "ENVIRONMENT"},
    {10004, "LOAD/FUEL"}, {10005, "FAIL"},     {10006, "ATTITUDE"},
    {10007, "VIEW"},     {10008, "VPATH"},    {10009, "MENU"},
};

// 2000 or 2500 ft above the runway, rounded down to a multiple of 500 ft.
int32_t AltitudeAboveRunway(double feet) {
  return StepValue(CLngChecked(std::floor((IlsAlt + feet) / 500) * 500), "pending altitude");
}

// On the reference runway, on the ground (altitude 1) or at its elevation.
void RunwayReposition(bool atElevation) {
  RequestReposition("RUNWAY");
  PendingLat = RefLat;
  PendingLon = RefLon;
  PendingHdg = static_cast<float>(RefHdg);
  PendingAlt = atElevation ? StepValue(CLngChecked(RefAlt), "runway elevation") : 1;
  if (!GearDownNow()) return;  // lowered with the move
  LinkWriteL(kGearLever, kGearDown);
  CallSetGear(1);
}

bool IsReposition(int32_t code) {
  return code == 20105 || (code >= 20401 && code <= 20405);
}

// The target a reposition code asks for, as the status line names it.
std::string_view RemoteTarget(int32_t code) {
  switch (code) {
    case 20402:
      return "10 NM";
    case 20403:
      return "7 NM";
    case 20404:
      return "AIRWORK 10000 FT";
    case 20405:
      return "2500 FT (L)";
    default:
      return "RUNWAY";
  }
}

void ApplyRemotePreset() {
  GoToPage("ENVIRONMENT");
  for (size_t i = 1; i < WeatherLines.size(); ++i) {
    if (UpperCaseText(WeatherLines[i]).find("PRESET") != std::string::npos) {
      CallApplyWeatherPreset(WeatherLines[i]);
      return;
    }
  }
}

void RunCommand(int32_t code) {
  if (IsReposition(code) && RefAirport.empty()) {
    // Relative to a runway that is not known yet the target would be 0/0.
    ShowStatus("NO REFERENCE AIRPORT");
    ++IgnoredRepositionRequests;
    return;
  }
  if (IsReposition(code) && RefuseRepositionUnderWay(RemoteTarget(code))) return;
  switch (code) {
    case 20101:
      RemoteFlightFreeze(true);
      return;
    case 20102:
      RemoteFlightFreeze(false);
      return;
    case 20105:
      RunwayReposition(false);
      return;
    case 20301: CountTurns("N"); return;
    case 20302: CountTurns("E"); return;
    case 20303: CountTurns("S"); return;
    case 20304: CountTurns("W"); return;
    case 20401:
      RunwayReposition(true);
      return;
    case 20402:
    case 20403:
      CallIMenuSel(code == 20402 ? "10 NM" : "7 NM");
      PendingAlt = AltitudeAboveRunway(2000);
      return;
    case 20404:
      RepositionTarget = "AIRWORK 10000 FT";
      CallIMenuSel(RepositionTarget);
      return;
    case 20405:
      RepositionTarget = "2500 FT (L)";
      CallIMenuSel(RepositionTarget);
      PendingAlt = AltitudeAboveRunway(2500);
      return;
    case 20501:
      GoToPage("ENVIRONMENT");
      CallClearWeather();
      return;
    case 20502:
      ApplyRemotePreset();
      return;
    default:
      return;  // no such command: only cleared
  }
}

void SystemsBlock() {
  double unused2 = 0, unused3 = 0;
  SysData1 = 0;
  zq::zqSystemsData(SysData1, unused2, unused3);
  if (SysData1 > 10000) SysData1 = 0;
}

// While the brake failure lasts the brakes are held released.
void BrakeFailure() {
  const double byte = ReadNow(kBrakeFailByte, 1).value_or(0);
  if ((static_cast<int>(byte) & 1) == 0) return;
  LinkWriteL(kBrakeWords, 0);
  LinkWriteI(kBrakeLever, 0);
  LinkRequest();
}

void RequestCode() {
  double unused2 = 0;
  RunStep([&] { zq::zqInstData(InstData1, unused2, InstFlags); });
  if (InstFlags != LastInstFlags) {
    RunStep([] { RunRemoteRequest(StepValue(CLngChecked(InstFlags), "request code")); });
    RunStep([] { LinkWriteI(kRequestWord, 0); });  // the request is taken
  }
  RunStep([] { LastInstFlags = StepValue(CLngChecked(InstFlags), "request code"); });
}

void StandAloneBlock() {
  double scratch = 0;
  RunStep([&] { zq::fsStandAlone(StandAlone1, StandAlone2, scratch, StandAlone4); });
  if (StandAlone2 == 0) return;
  if (StandAloneSince == 0) {
    StandAloneSince = Now();
  } else if (std::fabs(Now() - StandAloneSince) > 2) {
    LinkWriteI(kStandAloneWord, 0);
    LinkRequest();
    StandAloneSince = 0;
    // The sender sees its word taken; the pause lets it notice before the
    // next cycle. The window stays alive meanwhile.
    double second = 1000;
    WaitMs(second);
  }
}

}  // namespace

void DropShutdownOfLostLink() {
  if (SimShutdownTime == 0 || WorkLinkHolds(SimShutdownLink)) return;
  SimShutdownTime = 0;
  if (plat::Window* w = MainWindow()) w->Show();
  DropWorkOfLostLink("SHUTDOWN SIM");
}

namespace {
VT_LINK_WORK(kSimShutdown, "SHUTDOWN SIM", DropShutdownOfLostLink);
// The words the sibling programs and this one exchange through the
// simulator connected (a request taken, the build, a brake failure ended).
VT_LINK_WORK(kSiblingWords, "SIBLING WORDS", nullptr);
}  // namespace

void RunRemoteRequest(int32_t code) {
  // A code is a press of the sibling program's: refused as one while no
  // simulator is connected, a reposition in its target's words.
  const std::string label =
      IsReposition(code) ? std::string(RemoteTarget(code)) : "REQUEST " + std::to_string(code);
  RunSimulatorPress(label, [code] {
    if (code > 10000) {
      for (const PageCode& p : kPages) {
        if (p.code == code) GoToPage(p.page);
      }
    }
    if (code > 20000) RunCommand(code);
  });
}

void RemoteRequestsStep() {
  LinkWorkWrites owner(kSiblingWords);
  RunStep(plat::PumpEventsOnce);
  RunStep(SystemsBlock);
  RunStep(BrakeFailure);
  RequestCode();
  RunStep([] {
    if (InstData1 != 0 && FsConnected) LinkWriteI(kBuildWord, kProgramBuild);
  });
  RunStep([] {
    if (SimShutdownTime == 0) return;
    LinkWorkWrites shutdown(kSimShutdown, SimShutdownLink);
    LinkWriteI(kSimShutdownWord, kSimShutdownCode);
    if (std::fabs(Now() - SimShutdownTime) > 5) ExitProgram();
  });
  RunStep(StandAloneBlock);
  RunStep([] {
    if (StandAlone2 == kRemoteShutdown && !ProgramEnding) {
      bool cancel = false;
      Form_Unload(cancel);
    }
  });
}

