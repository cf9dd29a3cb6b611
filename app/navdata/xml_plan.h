// Reader of the simulator's flight plans written as XML, one line at a
// time. It does not parse XML: it looks for two marker texts and cuts the
// pieces between fixed delimiters, in the layout the simulator writes, one
// element per line:
//   <ATCWaypoint id="KSEA">                               the identifier
//   <WorldPosition>N47Â° 26' 58.20",W122Â° 18' 32.00",+000433.00</WorldPosition>
// The file is read byte for byte as Windows-1252, so the UTF-8 degree sign
// (C2 B0) arrives as "Â°"; the "Â" (0xC2) marks the end of the degrees.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct XmlWaypoint {
  std::string ident;  // XmlWptId cut or padded with blanks to 5 characters
  double lat = 0;     // degrees, north positive
  double lon = 0;     // degrees, east positive
};

// Starts a plan file: empties XmlRoute() to its blank element 0 and
// forgets the identifier and position texts of the previous file. The
// flight-plan builder calls it when it opens a plan, before the first line.
void XmlPlanReset();

// Reads one line. A line containing "ATCWaypoint id=" (this exact case) sets
// the identifier (XmlWptId) to the text between its first two double quotes.
// A line containing "worldposition" in any case is a position line: its
// latitude text (hemisphere, 2 degree digits, 2 minute digits, 5 seconds
// characters, e.g. "N472658.20") and longitude text (3 degree digits) are
// assembled into XmlLatText and XmlLonText and converted. Returns the
// waypoint under the identifier last seen when every piece of the position
// was found and holds a number (after the hemisphere letter); any other
// position line gives no waypoint and one run-log line, and leaves the
// previous texts as they were. A line may carry
// both markers: the identifier is taken first.
std::optional<XmlWaypoint> XmlPlanLine(std::string_view line);

// The flight-plan builder's reader, called with every line of an XML plan
// while the plan's display list is being compiled: XmlPlanLine, and for a
// waypoint its label (three blanks and the 5-character identifier, with
// glRotText) and its waypoint symbol (glWptSymbol), both in ColorPurple,
// then the waypoint appended to XmlRoute() (identifier field: the 5
// characters and 3 blanks; latitude; longitude; nothing else set). Returns
// the waypoint.
std::optional<XmlWaypoint> xmlPlanFile(std::string_view line);
