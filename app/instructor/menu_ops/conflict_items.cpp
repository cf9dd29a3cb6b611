// The CONFLICT page: one target set up ahead of the trainee, started head-on
// and stopped. The main cycle moves a started target (conflict_traffic.h).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/conflict_state.h"
#include "app/core/conflict_traffic.h"
#include "app/core/convert.h"
#include "app/core/geodesy.h"
#include "app/core/link_wrappers.h"
#include "app/core/sim_status_state.h"
#include "app/core/status_line.h"
#include "app/core/step_guard.h"
#include "app/core/wait.h"
#include "app/instructor/menu_ops/menu_op.h"
#include "app/instructor/menu_ops/menu_ops_state.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kBlock = 0x1F80;  // one traffic slot of the simulator
constexpr char kCallSign[8] = {'S', 'I', 'E', 'R', 'R', 'A', '6', '\0'};
constexpr double kDefaultVs = 700;  // ft/min when a kind is chosen without one
constexpr double kStopGapMs = 500;  // the stopped record goes twice, this far apart
constexpr double kGroundClearanceFt = 500;  // a target below starts no lower above the ground
constexpr double kMinClimbFpm = 100;  // less is no target below: it would fly level

void SendStopped(const ConflictRecord& c) {
  LinkWriteL(kBlock, 12);
  LinkWriteF(kBlock + 0x04, c.Lat);
  LinkWriteF(kBlock + 0x08, c.Lon);
  LinkWriteF(kBlock + 0x0C, c.Alt);
  RunStep([&] { LinkWriteI(kBlock + 0x10, ConflictHeadingWord(c.Hdg)); });
  LinkWriteI(kBlock + 0x12, 0);  // speed zero
  if (auto vs = CIntChecked(c.VS)) LinkWriteI(kBlock + 0x14, *vs);
  double bytes;
  std::memcpy(&bytes, kCallSign, sizeof bytes);
  LinkWriteD(kBlock + 0x16, bytes);
  LinkRequest();
}

void Stop() {
  ConflictRecord& c = Conflict[0];
  for (int pass = 0; pass < 2; ++pass) {
    c.Stamp = 0;
    SendStopped(c);
    if (pass == 0) {
      double wait = kStopGapMs;
      WaitMs(wait);  // keeps the window alive meanwhile
    }
  }
}

// A target needs its kind, its speed and its start distance: without a
// kind it would not be placed at all, without the others it would stand
// still on the trainee's own position. The first missing, in the page's
// order, is named and nothing starts. Without a simulator the press is
// refused as every press that writes to one is, whatever was entered.
bool ReadyToCommence(const ConflictRecord& c) {
  if (!FsConnected) return true;
  const char* missing = ConflictKind != "A" && ConflictKind != "S" && ConflictKind != "B"
                            ? "CHOOSE ABOVE, LEVEL OR BELOW"
                        : c.Speed == 0    ? "ENTER TARGET SPEED"
                        : c.Distance == 0 ? "ENTER START NM"
                                          : nullptr;
  if (!missing) return true;
  ShowStatus(std::string("COMMENCE: ") + missing, kRefusalSeconds);
  return false;
}

// Where the target starts and how it climbs, or nothing when it cannot be
// placed (the line says why).
struct Placing {
  double alt = 0;  // ft
  double vs = 0;   // ft/min
};

// The lowest a target flies, ft: kGroundClearanceFt above the ground under
// the trainee.
double GroundFloor() {
  return AcftTrueAlt - std::max(AcftRadAlt, 0.0) + kGroundClearanceFt;
}

// The ground the two could meet over is taken as the ground under the
// trainee (its altitude less its radio altitude): the ground ahead is not
// known. A target below starts no lower than kGroundClearanceFt above it:
// where the rate entered would start it lower, the rate is cut so that it
// starts there and still reaches the trainee's level as they meet; where
// less than kMinClimbFpm would be left, it is not started.
std::optional<Placing> PlaceTarget(const ConflictRecord& c) {
  Placing p{c.Alt, ConflictVsOfKind(ConflictKind, c.VS)};
  if (ConflictKind == "S") {
    p.alt = AcftTrueAlt;
    return p;
  }
  if (ConflictKind != "A" && ConflictKind != "B") return p;  // no kind: the altitude stays
  const double closing = c.Speed + AcftGS;  // knots
  if (!(closing > 0)) return p;             // cannot meet: the altitude stays
  const double minutes = c.Distance / (closing / 60);  // until the two meet
  p.alt = AcftTrueAlt - minutes * p.vs;
  if (ConflictKind != "B") return p;
  const double floor = GroundFloor();
  if (p.alt >= floor) return p;
  const double fits = std::floor((AcftTrueAlt - floor) / minutes);  // ft/min
  if (fits < kMinClimbFpm) {
    ShowStatus("COMMENCE: TOO NEAR THE GROUND FOR BELOW", kRefusalSeconds);
    return std::nullopt;
  }
  p.vs = fits;
  p.alt = AcftTrueAlt - minutes * p.vs;
  ShowStatus("COMMENCE: V/S LIMITED TO " + std::to_string(static_cast<long>(fits)) +
                 " FPM BY THE GROUND",
             kRefusalSeconds);
  return p;
}

void Commence() {
  ConflictRecord& c = Conflict[0];
  if (!ReadyToCommence(c)) return;
  const std::optional<Placing> placing = PlaceTarget(c);
  if (!placing) return;
  double lat = AcftLat, lon = AcftLon;
  const double track = AcftTrack;
  LatLonToMap(lat, lon, track, c.Distance);  // ahead on the trainee's ground track
  // Armed with a stamp above 10 also in the first seconds of a day, and
  // timed on the monotonic clock from here on.
  const float now = plat::SecondsSinceMidnight();
  c.Stamp = now > 10 ? now : now + 86400.0;
  ConflictTick = plat::TickMs();
  ConflictTickOf = c.Stamp;
  c.Lat = lat;
  c.Lon = lon;
  c.Alt = placing->alt;
  c.VS = placing->vs;
  c.Hdg = Norm360(track + 180);
  // A target above descends past the trainee and on: it levels off where a
  // target below would start at the lowest, never into the ground.
  c.Floor = GroundFloor();
}

}  // namespace

double ConflictVsOfKind(const std::string& kind, double vs) {
  if (kind == "S") return 0;
  if (kind != "A" && kind != "B") return vs;
  double rate = ConflictVsTyped != 0 ? ConflictVsTyped : std::fabs(vs);
  if (rate == 0) rate = kDefaultVs;
  return kind == "A" ? -rate : rate;
}

void ConflictItems(int16_t slot, const std::string& label) {
  ConflictRecord& c = Conflict[0];
  if (slot == 27) OpenEntry("CONFSPD", "TARGET SPEED", 3);
  if (slot == 28) OpenEntry("CONFVS", "TARGET V/S", 4);
  if (slot == 30) OpenEntry("CONFDIS", "START NM", 4);
  if (slot == 2) ConflictKind = "A";
  if (slot == 3) ConflictKind = "S";
  if (slot == 4) ConflictKind = "B";
  if (slot >= 2 && slot <= 4) c.VS = ConflictVsOfKind(ConflictKind, c.VS);
  if (Has(label, "STOP")) Stop();
  if (Has(label, "COMMENCE")) Commence();
}
