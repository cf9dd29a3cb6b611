#include "app/ui/map_pick.h"

#include <cmath>
#include <cstddef>
#include <optional>

#include "app/core/convert.h"
#include "app/core/link_wrappers.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/core/value_cache.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/steering_target.h"
#include "app/ui/steering_state.h"
#include "app/map/map_lists.h"
#include "app/core/geodesy.h"
#include "app/navdata/navdata_state.h"
#include "app/gfx/menu_state.h"
#include "app/ui/mouse_state.h"
#include "app/ui/pointer_state.h"
#include "app/ui/simulator_press.h"

namespace {

// Simulator offsets of the radios (16-bit words).
constexpr int32_t kNav1 = 0x0350, kNav2 = 0x0352;
constexpr int32_t kAdf1Main = 0x034C, kAdf1Ext = 0x0356;
constexpr int32_t kAdf2Main = 0x02D4, kAdf2Ext = 0x02D6;
// Written after every tuning: the interface module's radio refresh word.
constexpr int32_t kRadioRefresh = 0x0388;
constexpr int16_t kRadioRefreshAll = 1023;

// Nautical miles: farther than any candidate.
constexpr double kNoneYet = 100000;
// The MAP page's buttons take the lowest fifth of the window.
constexpr double kMapPageButtonsFrom = 0.8;

// Not a map click: the steering flies towards its target, another page or
// the options menu is shown, or the press lies on the MAP page's buttons.
bool PickRefused() {
  if (SteeringToPick()) return true;
  if (InstructorVisible && CurrentPage != "MAP") return true;
  if (MenuOpen) return true;
  if (InstructorVisible && CurrentPage == "MAP" && MouseY > kMapPageButtonsFrom * ClientHeight)
    return true;
  return false;
}

bool Candidate(const NavaidRecord& r) {
  if (r.Kind == "VOR") return Settings.ShowVOR;
  if (r.Kind == "FIX") return Settings.ShowFIX;
  if (r.Kind == "ILS") return Settings.ShowILS;
  if (r.Kind == "NDB") return Settings.ShowNDB;
  if (r.Kind == "ICA") return Settings.ShowAirp && r.Value1 >= MinRwyLen;
  return !(r.Kind == "RWY" || r.Kind == "ARP" || r.Kind == "RWE");
}

void Search() {
  PreviousPick = static_cast<int32_t>(RoundHalfEven(PickedNavaid));
  PickedNavaid = 0;
  double best = kNoneYet;
  // Only records of the table: the window may be stale after a reload.
  const double last = std::min(std::trunc(NavRangeLast), static_cast<double>(Navaids.size()) - 1);
  for (double i = std::max(std::trunc(NavRangeFirst), 1.0); i <= last; ++i) {
    const NavaidRecord& r = Navaids[static_cast<size_t>(i)];
    if (!Candidate(r)) continue;
    const double d = DistanceNM(r.Lat, r.Lon, MouseLat, MouseLon);
    if (i != PreviousPick && d < best && d != 0) {
      best = d;
      PickedNavaid = i;
    }
  }
}

// The active frequencies move to the second receiver before the first one
// is tuned: with the first receiver's words not readable now nothing is
// tuned at all, so that its frequency is never lost.
void TuneNav(double freq) {
  const auto v = static_cast<int32_t>(RoundHalfEven((freq - 100) * 100));
  const std::optional<double> held = ReadNow(kNav1, 2);
  if (!held) return;
  LinkWriteI(kNav2, CIntClamped(*held));
  LinkWriteI(kNav1, static_cast<int16_t>(DecimalAsHexDigits(v)));
}

void TuneAdf(double freq) {
  const std::optional<double> main = ReadNow(kAdf1Main, 2);
  const std::optional<double> ext = ReadNow(kAdf1Ext, 2);
  if (!main || !ext) return;
  LinkWriteI(kAdf2Main, CIntClamped(*main));
  LinkWriteI(kAdf2Ext, CIntClamped(*ext));
  auto u = static_cast<int32_t>(std::trunc(freq));
  int32_t thousands = 0;
  if (u >= 1000) {
    thousands = 1;
    u -= 1000;
  }
  // The tenths digit; the frequency is a single, so round away its noise.
  const auto tenths = static_cast<int32_t>(std::lround(freq * 10)) % 10;
  LinkWriteI(kAdf1Main, static_cast<int16_t>(DecimalAsHexDigits(u)));
  LinkWriteI(kAdf1Ext, static_cast<int16_t>(thousands * 256 + tenths));
}

}  // namespace

int32_t DecimalAsHexDigits(int32_t v) {
  int32_t out = 0;
  for (int shift = 0; v > 0; shift += 4, v /= 10) out |= (v % 10) << shift;
  return out;
}

void TuneRadiosTo(double freq) {
  if (!(freq > 100)) return;
  if (freq < 120) {
    RunStep([&] { TuneNav(freq); });
  } else {
    RunStep([&] { TuneAdf(freq); });
  }
  RunStep([] { LinkWriteI(kRadioRefresh, kRadioRefreshAll); });
  RunStep([] { LinkRequest(0); });
}

void MapPick() {
  if (PickRefused()) return;
  RunStep(Search);
  RunStep([] { glData(3); });
  if (PickedNavaid == 0) return;
  SteerWaiting = false;
  SteerPhase = 0;
  if (!AllowSetFrq) return;
  const auto i = static_cast<size_t>(PickedNavaid);
  // The tuning is a press of its own: with no simulator it is refused.
  if (i < Navaids.size()) {
    const double freq = Navaids[i].Freq;
    RunSimulatorPress("SET FS FREQ", [freq] { TuneRadiosTo(freq); });
  }
}
