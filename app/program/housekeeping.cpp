#include "app/program/housekeeping.h"

#include <string>
#include <string_view>
#include <utility>

#include "app/core/aircraft_state.h"
#include "app/core/cache_state.h"
#include "app/core/control_pages.h"
#include "app/core/convert.h"
#include "app/core/cycle_callbacks.h"
#include "app/core/day_clock.h"
#include "app/core/fail_pages.h"
#include "app/core/fault_slots_state.h"
#include "app/core/file_checks.h"
#include "app/core/hold_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/link_work.h"
#include "app/core/link_wrappers.h"
#include "app/core/page_change.h"
#include "app/core/page_lines_state.h"
#include "app/core/remote_requests_state.h"
#include "app/core/run_log.h"
#include "app/core/setters.h"
#include "app/core/settings_state.h"
#include "app/core/sim_control.h"
#include "app/core/sim_control_state.h"
#include "app/core/sim_status_state.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/map_layer_state.h"
#include "app/instructor/systems/ata_page_builder.h"
#include "app/instructor/systems/ata_systems.h"
#include "app/map/map_lists.h"
#include "app/navdata/magvar.h"
#include "app/program/main_cycle.h"
#include "app/ui/reposition_state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/library.h"

namespace {

constexpr double kTankScale = 128 * 655.36;  // percent to the simulator's level, 100 % = 2^23

// True when needle occurs in text, letters compared without case
// (Windows-1252); runs every cycle, so it copies nothing.
bool ContainsNoCase(std::string_view text, std::string_view needle) {
  if (needle.size() > text.size()) return false;
  for (size_t i = 0; i + needle.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < needle.size() &&
           plat::LowerCp1252(text[i + k]) == plat::LowerCp1252(needle[k])) {
      ++k;
    }
    if (k == needle.size()) return true;
  }
  return false;
}
std::string Upper(std::string s) {
  for (char& c : s) c = plat::UpperCp1252(c);
  return s;
}

// A stamp that starts at 0 makes its sub-task due in the first cycle.
bool DueOrNever(float stamp, float now, float period) {
  return stamp == 0 || IsDue(stamp, now, period);
}

}  // namespace

namespace {

// The altitude held by the key "l" is the flight's of the moment: another
// simulator is not held at it.
void DropAltitudeLockOfLostLink() {
  if (!WorkLostItsLink(AltitudeLock, AltitudeLockLink)) return;
  AltitudeLock = false;
  DropWorkOfLostLink("ALTITUDE LOCK");
}

// The tank levels FUEL FREEZE captured are the lost simulator's.
void DropFuelFreezeOfLostLink() {
  if (!WorkLostItsLink(LoadPageMode, LoadPageLink)) return;
  LoadPageMode = false;
  DropWorkOfLostLink("FUEL FREEZE");
}

VT_LINK_WORK(kAltitudeLock, "ALTITUDE LOCK", DropAltitudeLockOfLostLink);
VT_LINK_WORK(kFuelFreeze, "FUEL FREEZE", DropFuelFreezeOfLostLink);
// The station's own rule for any simulator: paused while it slews.
VT_LINK_WORK(kPauseWhileSlewing, "PAUSE WHILE SLEWING", nullptr);

}  // namespace

const std::array<int32_t, 11> kTankLevelOffsets = {0x0B74, 0x0B7C, 0x0B84, 0x0B8C,
                                                   0x0B94, 0x0B9C, 0x0BA4, 0x1244,
                                                   0x124C, 0x1254, 0x125C};

void AltitudeLockStep() {
  DropAltitudeLockOfLostLink();  // this step comes before the link's
  LinkWorkWrites owner(kAltitudeLock, AltitudeLockLink);
  if (AltitudeLock && SimPauseState == 0) SetAltitude(AcftAltCopy - 27);
}

void CommandLinePageStep() {
  if (!CommandLinePage.empty()) GoToPage(Upper(CommandLinePage));
}

void InhibitedPageStep() {
  if (CurrentPage.empty()) return;
  if (ContainsNoCase(InhibitMenus, CurrentPage)) GoToPage(PreviousPage);
}

void SystemsTickStep() {
  const float now = plat::SecondsSinceMidnight();
  if (SystemsWanted) {
    if (SystemsSince == 0) SystemsSince = now;
    SystemsIdleSince = 0;
  } else {
    if (SystemsIdleSince == 0) SystemsIdleSince = now;
    // Measured across midnight, so that the 3 s run-on does not end early.
    if (DaySecondsSince(SystemsIdleSince, now) > 3) SystemsSince = SystemsIdleSince = 0;
  }
  LinkWorkWrites owner(FailuresWork, FailuresLink);
  if (SystemsSince != 0 || AtaSystemsResetPending()) CallAtaSystemsTick();
}

void DeferredMapRebuildStep() {
  if (MapRebuildAt == 0) return;
  if (DaySecondsSince(MapRebuildAt, plat::SecondsSinceMidnight()) > 2) {
    MapRebuildAt = 0;
    glData(2);
  }
}

void FlightLogLinesStep() {
  if (!FsConnected) return;
  RunStep([] {
    // A target is named once the aircraft is there: not while its request
    // or picked position waits or is under way (a request stored over a
    // move is refused and put back at the next step), and not at all for a
    // move that is answered NO, cancelled or ends without the position set,
    // each of which puts back the target of the last one (reposition.cpp,
    // reposition_request.cpp).
    if (RepositionStep != 0 || RepositionRequest != 0 || PickPending) return;
    if (RepositionTarget != LastRepositionTarget) {
      LogFlight("Positioning: " + RepositionTarget + " " + RefAirport + " " + RefRunway, false);
      LastRepositionTarget = RepositionTarget;
    }
  });
  RunStep([] {
    if (AircraftTitle != LastAircraftTitle) {
      LogFlight("Aircraft: " + AircraftTitle, false);
      LastAircraftTitle = AircraftTitle;
    }
  });
}

void FontSmoothStep() {
  if (Settings.FontSmooth == 0) Settings.FontSmooth = 1;
}

void CommandKeysStep() {
  if (plat::ExeBaseName() != "veltrane") {
    CommandKeys = true;
  } else {
    CommandView = true;
    CommandKeys = false;
  }
}

void CompactFaultBlock() {
  // Swap the first free entry with the first code after it, then look again
  // from the start, until no free entry comes before a code.
  for (;;) {
    size_t i = 0;
    while (i < FaultBlock.size() && FaultBlock[i] != 0) ++i;
    size_t j = i + 1;
    while (j < FaultBlock.size() && FaultBlock[j] == 0) ++j;
    if (j >= FaultBlock.size()) return;
    std::swap(FaultBlock[i], FaultBlock[j]);
  }
}

void ConfigReloadStep() {
  const float now = plat::SecondsSinceMidnight();
  if (!DueOrNever(LastConfigCheck, now, 100)) return;
  // Reloads a definition file whose modification time differs from the one
  // of its last load here; the time read before the load is kept, so a
  // change made while it loads is seen at the next check.
  auto reload = [](const char* name, int64_t& date, void (*load)()) {
    auto mtime = plat::FileMTime(plat::ResolvePath(name));
    if (!mtime || *mtime == date) return;
    if (!FileExists(name)) return;  // missing (or empty): checked again next time
    RunStep(load);
    date = *mtime;
  };
  RunStep([&] { reload(".\\configs\\control.txt", ControlFileDate, LoadControl); });
  RunStep([] { RebuildAtaPagesIfStale(AtaType); });
  RunStep([&] {
    if (AtaMode) {
      reload(".\\configs\\ata.txt", FailFileDate, LoadFail);
    } else {
      reload(".\\configs\\fail.txt", FailFileDate, LoadFail);
    }
  });
  LastConfigCheck = now;
}

int32_t TankLevelWord(int32_t percent) {
  return StepValue(CLngChecked(percent * kTankScale), "tank level beyond 32 bits");
}

void TankLevelsStep() {
  const float now = plat::SecondsSinceMidnight();
  DropFuelFreezeOfLostLink();  // this step comes before the link's
  if (!LoadPageMode || !DueOrNever(TankWriteTime, now, 2)) return;
  LinkWorkWrites owner(kFuelFreeze, LoadPageLink);
  // One write per tank: a level that does not fit is not written, the
  // others are.
  for (size_t i = 0; i < kTankLevelOffsets.size(); ++i) {
    RunStep([&] { LinkWriteL(kTankLevelOffsets[i], TankLevelWord(TankPercent.at(i + 1))); });
  }
  TankWriteTime = now;
}

void PauseWhileSlewingStep() {
  if (!SimModeBit) return;
  // The pause state was read before the freeze step's last writes: a slew
  // that FREEZE's release has just ended would pause the simulator again.
  if (HoldJustWritten) return;
  int32_t state = StepValue(CLngChecked(SimPauseState), "pause state beyond 32 bits");
  if ((state & 1) == 0) return;
  // The station pauses it: FREEZE shows it, and its press lets go of both
  // (in pause mode its release clears the slew word too).
  LinkWorkWrites owner(kPauseWhileSlewing);
  PauseWhileSlewing();
}

void MagVarGridStep() {
  const float now = plat::SecondsSinceMidnight();
  if (!DueOrNever(MagVarUpdateTime, now, 10)) return;
  // For its recording into the aircraft's cell; the answer is not used.
  RunStep([] { MagVar(AcftReadLat, AcftReadLon); });
  MagVarUpdateTime = now;
}
