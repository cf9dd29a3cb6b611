// Process-wide variables of the program core. Link and aircraft state: the
// connection step, the poll and the reads that follow it in the main cycle.
// Only the UI thread touches them; each is defined with its start value in
// aircraft_state.cpp (see app/core/state_registry.h).
#pragma once

#include <cstdint>
#include <string>

// ---- Link and aircraft state: the connection step, the poll and the reads
// that follow it in the main cycle. Positions in degrees (north and east
// positive), altitudes in feet, speeds in knots, vertical speed in feet per
// minute, angles in degrees.
extern bool FsConnected;      // the link is up, as the main program sees it
// Writes to the simulator, and reads of the moment that a write waits on,
// asked for while the link was down and so dropped: a press can tell that
// it did nothing there.
extern uint32_t LinkCallsDropped;
extern float LastConnectTry;  // seconds since midnight of the last connect attempt; 0 = none yet
// Counts the links to the simulator made and lost (the connect step, a
// failed poll, the link taken down). A task spread over several cycles
// keeps the count it began with: when it has changed, the simulator it
// wrote to may be gone, and a new one has had none of its writes.
extern uint32_t LinkSession;
// The LinkSession of the last poll that read the aircraft: equal to
// LinkSession when AcftLat, AcftLon, ... come from the simulator connected
// now, not from one before a loss of the link.
extern uint32_t AircraftReadSession;
extern bool MouseHeld;        // a mouse button is held: no connect and no reconnect meanwhile
extern std::string LinkRefusalSaid;  // the last reason a connect attempt failed that was logged
// MapPanned (the map centre is detached from the aircraft) is the map's: app/map/state.h.
// The map centre: where the map looks, and nothing more. It follows the
// aircraft only while the map is not panned, so it never stands for the
// aircraft: read the aircraft through AircraftAsRead (map_centre.h).
extern double MapLat, MapLon;
// The aircraft as the last poll that read it left it, whether or not the
// map is panned, kept over a loss of the link: written only by a poll that
// read the simulator, never by a pan, a find or a zoom. 0/0 until a poll has
// read a position.
extern double AcftReadLat, AcftReadLon;
extern double AcftLat, AcftLon;        // the aircraft while linked; 45.0/10.0 while the link is down
extern double AcftAlt, AcftHdg, AcftPitch, AcftBank, AcftIAS, AcftTAS, AcftVS, AcftRadAlt, AcftMach,
    AcftThrottle, AcftMagVar;  // the poll's outputs 3 to 13
extern double AcftAltCopy;     // AcftAlt as the last poll left it
extern double Control1, Control2, Control3, Control4, Control5, Control6, Control7, Control8,
    Control9, Control10, Control11, Control12;  // fsControls, in output order
extern double ControlIn1, ControlIn2, ControlIn3, ControlIn4, ControlIn5, ControlIn6, ControlIn7,
    ControlIn8, ControlIn9, ControlIn10, ControlIn11, ControlIn12;  // fsControlsIn
inline double& CtlInBrakeLeft = ControlIn8;
extern double AxisIn1, AxisIn2, AxisIn3, AxisIn4, AxisIn5;  // fsAxis, signed and scaled
// Simulator identity (getSimulator): the simulator's version word, the
// interface version as a number (3.481 for the word 0x3481) and its raw
// word, the remaining outputs, and the mode bit 0x100 of the fourth.
extern double SimVersion, InterfaceVersion, InterfaceVersionWord;
extern double SimIdentity3, SimModeWord, SimIdentity5, SimIdentity6;
extern bool SimModeBit;
extern double WindDirNow, WindSpeedNow;  // wind at the aircraft: degrees, knots
extern double FixLat, FixLon, FixAlt;    // the product family's fix
extern double AcftGS;                    // ground speed (knots), capped at 999
extern double AcftTrack;  // magnetic ground track from heading, wind and true airspeed
// Flags of other subsystems that the main cycle's frame reads, kept here
// until their owners land: the mouse handlers raise MapDragging while the
// map is dragged (a cycle run from the drag ends early). TerrainTile is the
// terrain's (app/navdata/terrain_state.h).
extern bool MapDragging;

// Every variable of this file back to its start value.
void ResetLinkState();
