// The main cycle's link steps: keeping the link up and bringing the
// aircraft's state into the program. They run in this order inside one
// cycle (main_cycle.cpp places them among the other sub-tasks):
//
//   ConnectStep        while down: first cycle stamps the time, then a
//                      connect attempt every 10 s ("connected to fs")
//   RefreshValueCache  (value_cache.h) while connected
//   PlaceholderPosition  while down: the aircraft at 45.0/10.0
//   PollStep           while connected: exactly one fsReadData
//   ReadsAfterPoll     while connected: radios, controls, control inputs, axes
//   SimulatorIdentity  every cycle: getSimulator
//   ZeroPositionCheck  every cycle: an aircraft at exactly 0/0 is no link
//   WindAndTrack       while connected: wind, layer top, fix, ground track
//   ReconnectStep      after a failed attempt or poll: re-initialise at
//                      most every 11 s (never sets FsConnected itself)
//
// status is the cycle's link status: 0 at the start of every cycle, then
// the result of the last connect attempt or poll of the cycle.
#pragma once

#include <cstdint>

// False when the cycle must end here (the first cycle that finds the link
// down only takes the time); the caller then enables the timer.
bool ConnectStep(int16_t& status);
void PlaceholderPosition();
// False when the poll's exchange failed (status 1): the caller repaints and
// ends the cycle. FsConnected stays set until the next cycle's poll reports
// that the library is no longer linked.
bool PollStep(int16_t& status);
void ReadsAfterPoll();
void SimulatorIdentity();
void ZeroPositionCheck();
void WindAndTrack();
void ReconnectStep(int16_t& status);

// One poll of the aircraft's state now. A poll that reads the simulator
// puts the position into the aircraft's own pair (AcftReadLat/AcftReadLon)
// and AcftLat/AcftLon, panned or not, and into the map centre only while
// the map follows the aircraft. Returns the poll's status (a failed poll
// leaves the last known values). Also for actions that need the state of
// this moment rather than of the last cycle.
int16_t PollAircraftNow();
// The same poll with the altitude going to alt (a block fetch reads the
// aircraft into AcftAltCopy).
int16_t PollAircraftInto(double& alt);

// Conversions used by the steps above.
// Raw axis words as signed values: AxisIn1-3 above 17000 become negative;
// AxisIn5 maps -16384..16384 onto 0..16384.
void ConvertAxes();
// The interface version word read as a version number: its hexadecimal
// digits read back as a decimal number, divided by 1000 (0x3481 -> 3.481).
double InterfaceVersionFromWord(double word);
// The wind direction in degrees, (0, 360], from the raw word (65536 = 360
// degrees): as reported inside the surface layer (radio altitude below its
// top), with the magnetic variation added above it.
double WindDirection(double raw, double radAlt, double layerTop, double magVar);
// The magnetic ground track from true heading, wind (direction it blows
// from, speed) and true airspeed: the heading turned by the drift, less the
// variation. Not brought into 0-360 after the subtraction.
double GroundTrack(double heading, double windDir, double windSpeed, double tas, double magVar);
