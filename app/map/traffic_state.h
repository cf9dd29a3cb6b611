// The traffic table and the traffic reader's state (traffic_reader.cpp,
// traffic_display.cpp). Positions in degrees (north and east positive),
// altitudes in feet, speeds in knots, vertical speeds in feet per minute,
// headings in degrees, times of day in seconds since midnight (single
// precision). Only the UI thread touches them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One other aircraft reported by the simulator's traffic table.
struct TrafficRecord {
  std::string Callsign;  // upper case, blank-padded to 18 characters ("" until first set)
  double Lat = 0, Lon = 0;
  int32_t Alt = 0;                  // feet, rounded
  float Heading = 0;                // true, -180 to 180
  float GroundSpeed = 0;            // knots
  float VerticalSpeed = 0;          // feet per minute, climb positive
  int32_t Id = 0;                   // the simulator's identifier; 0 marks a free entry
  float LastSeen = 0;               // time of the last update
  int32_t Slot = 0;                 // traffic slot the entry was created from
  int32_t Range = 0;                // whole nautical miles from the map centre (the sort key)
  double PrevLat = 0, PrevLon = 0;  // position before the last assignment or close refresh
  bool operator==(const TrafficRecord&) const = default;
};

// Entry 0 never holds an aircraft; entries 1 to size() - 1 do. Grows by one
// when a new aircraft finds no free entry, never shrinks.
extern std::vector<TrafficRecord> Traffic;

// The walk over the simulator's traffic slots, one slot per call.
extern int32_t TcasSlot;           // the slot to request on the next call
extern int32_t TcasRequestedSlot;  // the slot the previous call requested
extern int16_t TcasSlotCount;      // the header's slot count, as fetched by the last call
extern int16_t TcasChangeWord;     // the header's change word, as fetched by the last call
// (TcasChanges, the change word of the call before, -1 at start, is the
// start-up's: app/core/state.h.)

// The second channel: the table position whose slot it requests next, and
// what its last fetch returned (heading already in degrees).
struct TrafficFetch {
  int32_t Id = 0;
  double Lat = 0, Lon = 0, Alt = 0;
  float Heading = 0;
  int16_t GroundSpeed = 0;
  int16_t VerticalSpeed = 0;
  bool operator==(const TrafficFetch&) const = default;
};
extern int32_t TcasCloseIndex;
extern TrafficFetch CloseFetch;

// The intercept trends of the traffic are wanted (Ctrl+A); read by the
// trace timer.
extern bool ShowTrafficTrend;

// The main window's key handler (Form_KeyDown), wired by the input
// handlers; the traffic reader hands it the key of a traffic header change.
// Unset, the reader does what the handler does first with every key: it
// stamps LastInputTime.
struct TrafficCallbackSlots {
  void (*Form_KeyDown)(int16_t keyCode, int16_t shift) = nullptr;
};
TrafficCallbackSlots& TrafficCallbacks();

// Every variable of this file back to its start value (tests); the hook
// is kept.
void ResetTrafficState();
