#include "app/core/conflict_traffic.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/conflict_state.h"
#include "app/core/convert.h"
#include "app/core/cycle_checks.h"
#include "app/core/day_clock.h"
#include "app/core/geodesy.h"
#include "app/core/link_work.h"
#include "app/core/link_wrappers.h"
#include "app/core/run_log.h"
#include "app/core/sim_status_state.h"
#include "app/core/status_line.h"
#include "app/core/step_guard.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kBlock = 0x1F80;
constexpr char kCallSign[8] = {'S', 'I', 'E', 'R', 'R', 'A', '6', '\0'};

int16_t Int(double v) { return StepValue(CIntChecked(v), "16-bit overflow"); }

// Seconds since record 0 was last updated (or armed).
double SecondsSinceUpdate(const ConflictRecord& c, float now) {
  if (c.Stamp == ConflictTickOf) return (plat::TickMs() - ConflictTick) / 1000.0;
  return DaySecondsSince(c.Stamp, now);
}

// The altitude after elapsed seconds at its vertical speed. Descending, it
// goes no lower than its floor (or than where it is, should it have started
// below it): there it levels off, its vertical speed 0 from then on, and
// the status line says so.
void Climb(ConflictRecord& c, double elapsed) {
  const double alt = c.Alt + c.VS / 60 * elapsed;
  const double lowest = std::min(c.Alt, c.Floor);
  if (!(c.VS < 0) || alt > lowest) {
    c.Alt = alt;
    return;
  }
  c.Alt = lowest;
  c.VS = 0;
  WriteLog("conflict target levels off at " + std::to_string(std::lround(lowest)) +
           " ft, its floor above the ground");
  ShowStatus("TARGET LEVEL AT " + std::to_string(std::lround(lowest)) + " FT: NEAR THE GROUND",
             kRefusalSeconds);
}

void Send(const ConflictRecord& c) {
  RunStep([] { LinkWriteL(kBlock, 12); });
  RunStep([&] { LinkWriteF(kBlock + 0x04, c.Lat); });
  RunStep([&] { LinkWriteF(kBlock + 0x08, c.Lon); });
  RunStep([&] { LinkWriteF(kBlock + 0x0C, c.Alt); });
  RunStep([&] { LinkWriteI(kBlock + 0x10, ConflictHeadingWord(c.Hdg)); });
  RunStep([&] { LinkWriteI(kBlock + 0x12, Int(c.Speed)); });
  RunStep([&] { LinkWriteI(kBlock + 0x14, Int(c.VS)); });
  // The call sign's 8 bytes go as one 8-byte write, exactly as they stand.
  RunStep([] {
    double bytes;
    std::memcpy(&bytes, kCallSign, sizeof bytes);
    LinkWriteD(kBlock + 0x16, bytes);
  });
}

// Traffic started for one simulator flies on in no other: at the loss of
// its link the record is disarmed here (the simulator that had it is gone
// or will not hear from it again) and nothing more of it is sent.
void DropConflictOfLostLink() {
  if (!WorkLostItsLink(Conflict[0].Stamp > 10, ConflictLink)) return;
  Conflict[0].Stamp = 0;
  ConflictTickOf = -1;
  DropWorkOfLostLink("CONFLICT TRAFFIC");
}

VT_LINK_WORK(kConflictTraffic, "CONFLICT TRAFFIC", DropConflictOfLostLink);

}  // namespace

int16_t ConflictHeadingWord(double degrees) {
  double h = RoundHalfEven(degrees / 360 * 65536);
  if (h >= 32768) h -= 65536;
  return Int(h);
}

void ConflictTrafficStep() {
  DropConflictOfLostLink();  // before the cycle's own check: this step comes first
  if (!FsConnected) return;
  ConflictRecord& c = Conflict[0];
  if (!(c.Stamp > 10)) return;
  LinkWorkWrites owner(kConflictTraffic, ConflictLink);
  const float now = plat::SecondsSinceMidnight();
  const double elapsed = SecondsSinceUpdate(c, now);
  if (!(elapsed > 2)) return;
  const double distance = elapsed * c.Speed / 3600;  // NM flown since the last update
  // Slewed or paused: it stands still, but is still sent.
  bool still = CycleTest([] {
    return (StepValue(CLngChecked(SimPauseState), "pause state") & 3) != 0;
  });
  if (!still) {
    RunStep([&] { LatLonToMap(c.Lat, c.Lon, c.Hdg, distance); });
    RunStep([&] { Climb(c, elapsed); });
  }
  Send(c);
  RunStep([] { LinkRequest(0); });
  // A stamp of 10 or less means "not armed": in the first seconds after
  // midnight the time of day is written as the day's end plus those
  // seconds, so that the record stays armed.
  c.Stamp = now > 10 ? now : now + 86400.0;
  ConflictTick = plat::TickMs();
  ConflictTickOf = c.Stamp;
}
