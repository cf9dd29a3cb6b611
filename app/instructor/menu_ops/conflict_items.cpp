// The CONFLICT page: one target set up ahead of the trainee, started head-on
// and stopped. The main cycle moves a started target (conflict_traffic.h).
#include <cmath>
#include <cstring>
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

// A target needs its speed and its start distance: without them it would
// stand still on the trainee's own position. The missing entry is named and
// nothing starts. Without a simulator the press is refused as every press
// that writes to one is, whatever was entered.
bool ReadyToCommence(const ConflictRecord& c) {
  if (!FsConnected) return true;
  const char* missing = c.Speed == 0 ? "TARGET SPEED" : c.Distance == 0 ? "START NM" : nullptr;
  if (!missing) return true;
  ShowStatus(std::string("COMMENCE: ENTER ") + missing, kRefusalSeconds);
  return false;
}

void Commence() {
  ConflictRecord& c = Conflict[0];
  if (!ReadyToCommence(c)) return;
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
  if (ConflictKind == "A" || ConflictKind == "B") {
    const double closing = c.Speed + AcftGS;  // knots
    if (closing != 0) {
      const double minutes = c.Distance / (closing / 60);  // until the two meet
      c.Alt = AcftTrueAlt - minutes * c.VS;
    }
  }
  if (ConflictKind == "S") c.Alt = AcftTrueAlt;
  c.Hdg = Norm360(track + 180);
}

}  // namespace

void ConflictItems(int16_t slot, const std::string& label) {
  ConflictRecord& c = Conflict[0];
  if (slot == 27) OpenEntry("CONFSPD", "TARGET SPEED", 3);
  if (slot == 28) OpenEntry("CONFVS", "TARGET V/S", 4);
  if (slot == 30) OpenEntry("CONFDIS", "START NM", 4);
  if (slot == 2) {
    ConflictKind = "A";
    c.VS = -std::fabs(c.VS);
    if (c.VS == 0) c.VS = -kDefaultVs;
  }
  if (slot == 3) {
    ConflictKind = "S";
    c.VS = 0;
  }
  if (slot == 4) {
    ConflictKind = "B";
    c.VS = std::fabs(c.VS);
    if (c.VS == 0) c.VS = kDefaultVs;
  }
  if (Has(label, "STOP")) Stop();
  if (Has(label, "COMMENCE")) Commence();
}
