// Tables of the airport diagrams (airport_diagram.h): the records of the
// loaded airports as the file holds them, the runway ends collected during
// the run, and the key of the last load. Definitions in
// airport_diagram_state.cpp.
#pragma once

#include <string>
#include <vector>

// One 24-byte record of `<base>.apd` in memory: the 8-character name
// (blank-padded; its first three characters give the kind, the first two
// for gates) and the file's two Doubles, whatever the kind (Lat holds
// Value1, Lon Value2).
struct ApdPointRecord {
  std::string Name = std::string(8, ' ');
  double Lat = 0;
  double Lon = 0;
  bool operator==(const ApdPointRecord&) const = default;
};
// The point list: the records of the loaded airports in file order, from
// element 1 (element 0 is never used). Each file pass refills it.
extern std::vector<ApdPointRecord> ApdPoints;
// One scratch record (the file pass reads into it; the main cycle's gate
// lookup uses it too).
extern ApdPointRecord ApdPoint;

// One runway end, held as text as the reference-runway lookup reads it:
// numbers as decimal text of up to 15 significant digits.
struct ApdRecord {
  std::string Airport;        // 4-character code
  std::string Runway;         // 8-character designator, blank-padded
  std::string LatText, LonText;  // degrees
  std::string HeadingText;    // degrees
  std::string ElevationText;  // feet
  bool operator==(const ApdRecord&) const = default;
};
// Element 0 is the entry under construction; 1 up are complete and unique
// by (Airport, Runway), compared exactly. Only ever grows during a run.
extern std::vector<ApdRecord> ApdRecords;

// The load key of the last diagram section; empty at start. Clearing it
// forces the next full rebuild to read the file again.
extern std::string ApdLoadedKey;

// The route-file reader's code the diagram section reads; its owner does
// not declare it yet. The airport chosen in the map menu is FoundAirport
// (app/gfx/menu_state.h).
extern std::string RouteAirports;  // "<ORIG>#<DEST>#" of the cockpit route; "" = none

// Every variable of this file back to its start value.
void ResetAirportDiagramState();
