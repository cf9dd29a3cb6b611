// The option lists that choose the reference airport and runway and place
// the aircraft at a gate of it, registered with the list-selection handler:
//   "NEAREST AIRPORTS"   an airport of the nearest-airports list
//   "REFERENCE RUNWAY"   an option whose characters 1-4 are the airport,
//                        10-12 the runway
//   "REFERENCE AIRPORT"  1 type an airport, 2 nearest airports, 3 saved
//                        positions in the map menu, 4 save the position
//   "SELECT GATE"        a gate name (up to the first blank) of the
//                        reference airport's diagram in <base>.apd
#pragma once

#include <string>

// Registers the four actions; calling it again changes nothing.
void RegisterReferenceListChoices();

// The nearest-airports list text: up to 10 airports with a runway longer
// than 6000 ft within 200 NM of (lat, lon), nearest first, each "ident
// name&" (fields untrimmed). Only the first 100 qualifying airports in
// AirportIdx order are considered.
std::string NearestAirportsList(double lat, double lon);

bool ChooseNearestAirport();     // "NEAREST AIRPORTS"
bool ChooseReferenceRunway();    // "REFERENCE RUNWAY"
bool ChooseAirportListOption();   // "REFERENCE AIRPORT"
bool ChooseGate();               // "SELECT GATE"

// The openers, on the MAP page's buttons. The runway list offers the runway
// ends of the reference airport as "<airport> RWY <designator, 3>"; the
// gate list the gates of its section of the diagram file as "<gate> AT
// <airport>". Both are empty (the list shows its cancel row only) without
// a reference airport.
void OpenReferenceAirportList();   // "REFERENCE AIRPORT"
void OpenReferenceRunwayList();    // "REFERENCE RUNWAY"
void OpenSelectGateList();         // "SELECT GATE"
std::string ReferenceRunwayOptions();
std::string GateOptions();
