// Index: the header and its change key; the regular channel (match or
// create an entry); the second channel; the sort after a walk; the list
// rebuild on every fourth call.
#include "app/map/traffic_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/core/convert.h"
#include "app/core/link_api.h"
#include "app/core/aircraft_state.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/core/map_frame_state.h"
#include "app/map/traffic_display.h"
#include "app/map/traffic_state.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

constexpr int32_t kSlotBytes = 40;   // one slot of the simulator's traffic table
constexpr int64_t kIdLimit = 64000;  // identifiers at or beyond this are not aircraft
constexpr size_t kCallsignLength = 18;
constexpr size_t kCloseChannelFrom = 18;       // entries before the second channel starts
constexpr int32_t kCloseSearch = 15;           // table positions its results are matched against
constexpr int32_t kCloseCycle = 10;            // table positions it cycles over
constexpr int16_t kKeyC = 99, kShiftCtrl = 2;  // the key a header change delivers

// What one channel fetched, as the link delivered it.
struct Fetched {
  int32_t id = 0;
  double lat = 0, lon = 0, alt = 0;
  int32_t heading = 0, speed = 0, vs = 0;
};

int16_t Low16(int32_t v) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFF));
}

int32_t Feet(double alt) {
  return StepValue(CLngChecked(alt), "traffic altitude");
}

// A header change reaches the key handler as Ctrl+"c". The handler stamps
// LastInputTime, the stamp the map frame waits on for 2 s of quiet before
// its full rebuild. A simulator that changes the header more often than
// that would postpone the rebuild for ever (the navaid lists would stop
// following the map), so the key may arm a rebuild but never pushes back
// one that is already pending.
void DeliverHeaderKey() {
  const float pending = LastInputTime;
  if (TrafficCallbacks().Form_KeyDown) {
    TrafficCallbacks().Form_KeyDown(kKeyC, kShiftCtrl);
  } else {
    LastInputTime = plat::SecondsSinceMidnight();
  }
  if (pending != 0) LastInputTime = pending;
}

std::string ReadLabel() {
  zq::Label19 text{};
  zq::getTCASLabel(text);
  text.back() = '\0';
  return TrafficCallsign(text.data());
}

// The fields both channels refresh.
void SetMotion(TrafficRecord& e, const Fetched& f, float now) {
  e.Lat = f.lat;
  e.Lon = f.lon;
  e.Alt = Feet(f.alt);
  e.VerticalSpeed = Low16(f.vs);
  e.Heading = TrafficHeading(f.heading);
  e.GroundSpeed = Low16(f.speed);
  e.LastSeen = now;
}

// The entry of a reported aircraft, or a new one: the free entry with the
// highest index, else one more at the end.
void TakeReport(const Fetched& f, int32_t slot, float now) {
  const size_t n = Traffic.size() - 1;
  for (size_t i = 1; i <= n; ++i) {
    TrafficRecord& e = Traffic[i];
    if (e.Id != f.id) continue;
    const std::string callsign = ReadLabel();
    SetMotion(e, f, now);
    e.Callsign = callsign;
    return;
  }
  const std::string callsign = ReadLabel();
  size_t k = 0;
  for (size_t i = n; i >= 1; --i) {
    if (Traffic[i].Id == 0) {
      k = i;
      break;
    }
  }
  if (k == 0) {
    Traffic.emplace_back();
    k = Traffic.size() - 1;
  }
  TrafficRecord& e = Traffic[k];
  e.Id = f.id;
  e.PrevLat = e.Lat;
  e.PrevLon = e.Lon;
  SetMotion(e, f, now);
  e.Callsign = callsign;
  e.Slot = slot;
}

// The second channel's last fetch refreshes its entry among the nearest
// fifteen.
void CloseRefresh(float now) {
  if (CloseFetch.Id == 0) return;
  const size_t last = std::min<size_t>(kCloseSearch, Traffic.size() - 1);
  for (size_t i = 1; i <= last; ++i) {
    TrafficRecord& e = Traffic[i];
    if (e.Id != CloseFetch.Id) continue;
    e.PrevLat = e.Lat;
    e.PrevLon = e.Lon;
    e.Lat = CloseFetch.Lat;
    e.Lon = CloseFetch.Lon;
    e.Alt = Feet(CloseFetch.Alt);
    e.VerticalSpeed = CloseFetch.VerticalSpeed;
    e.Heading = CloseFetch.Heading;
    e.GroundSpeed = CloseFetch.GroundSpeed;
    e.LastSeen = now;
    return;
  }
}

// Asks the second channel for the slot of table position TcasCloseIndex
// and keeps what its previous request brought.
void CloseRequest() {
  if (TcasCloseIndex < 0 || static_cast<size_t>(TcasCloseIndex) >= Traffic.size())
    throw StepFailed("close traffic index");
  Fetched f;
  zq::getTCASclose(Traffic[static_cast<size_t>(TcasCloseIndex)].Slot * kSlotBytes, f.id, f.lat,
                   f.lon, f.alt, f.heading, f.speed, f.vs);
  CloseFetch.Id = f.id;
  CloseFetch.Lat = f.lat;
  CloseFetch.Lon = f.lon;
  CloseFetch.Alt = f.alt;
  CloseFetch.Heading = TrafficHeading(f.heading);
  CloseFetch.GroundSpeed = Low16(f.speed);
  CloseFetch.VerticalSpeed = Low16(f.vs);
}

// Ascending range by exchanges; equal ranges keep their order relative to
// the entry compared against.
void SortByRange() {
  const size_t n = Traffic.size() - 1;
  for (size_t i = 1; i < n; ++i)
    for (size_t j = i + 1; j <= n; ++j)
      if (Traffic[i].Range > Traffic[j].Range) std::swap(Traffic[i], Traffic[j]);
}

}  // namespace

float TrafficHeading(int32_t word) {
  const double h = Low16(word);
  return static_cast<float>(RoundHalfEven(h / 65536.0 * 360.0));
}

std::string TrafficCallsign(std::string_view label) {
  const size_t end = label.find('\0');
  std::string s(label.substr(0, end));
  for (char& c : s) c = plat::UpperCp1252(c);
  s.resize(kCallsignLength, ' ');
  return s;
}

void ReadTraffic() {
  if (!FsConnected) return;
  int32_t count = 0, change = 0;
  zq::getTCASHeader(count, change);
  TcasSlotCount = Low16(count);
  TcasChangeWord = Low16(change);
  if (TcasChangeWord != TcasChanges) {
    if (TcasChanges != -1) DeliverHeaderKey();
    TcasChanges = TcasChangeWord;
  }
  if (TcasSlotCount == 0) return;

  // The answer belongs to the slot the previous call asked for.
  const int32_t dataSlot = TcasRequestedSlot;
  Fetched f;
  zq::getTCAS(TcasSlot * kSlotBytes, f.id, f.lat, f.lon, f.alt, f.heading, f.speed, f.vs);
  TcasRequestedSlot = TcasSlot;
  const float now = plat::SecondsSinceMidnight();
  const int64_t id = f.id;
  // A value the link cannot convert (an altitude beyond 32 bits) loses this
  // report alone; the walk goes on.
  if (std::llabs(id) < kIdLimit && id != 0) RunStep([&] { TakeReport(f, dataSlot, now); });
  ++TcasSlot;

  if (Traffic.size() - 1 >= kCloseChannelFrom) {
    RunStep([&] { CloseRefresh(now); });
    RunStep(CloseRequest);
    ++TcasCloseIndex;
  }
  if (TcasSlot > TcasSlotCount) {
    SortByRange();
    TcasSlot = 0;
  }
  if (TcasCloseIndex > kCloseCycle) TcasCloseIndex = 1;
  if (TcasSlot % 4 == 0) RebuildTrafficList();
}
