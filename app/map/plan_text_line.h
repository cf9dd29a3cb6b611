// One waypoint line of the simulator's text flight plans (".pln" files that
// are not XML), e.g.
//   waypoint.1=EGLL, A, N51* 28.65', W0* 27.68', +000083.00,
// The reader cuts the line at its "=", commas, "*" and apostrophes; a piece
// whose delimiter is missing is empty, which reads as 0, so a damaged line
// gives a wrong or zero position and never a read outside the line. No
// OpenGL here.
#pragma once

#include <string>
#include <string_view>

#include "app/navdata/navaid_record.h"

struct PlanPointRecord {
  FixedText<5> Ident;  // blank-padded
  double Lat = 0;      // degrees, north positive
  double Lon = 0;      // degrees, east positive
  // False when a delimiter of the position was missing (the position is
  // then partly or wholly 0).
  bool complete = true;
};

// Reads one line that contains "waypoint.". altLayout is the file's layout
// flag: a line whose first field (after "=") is empty sets it, and while
// it is set each line is first rewritten into the usual layout (the
// region field dropped) and its ident gets the prefix "XX".
PlanPointRecord ParsePlanWaypointLine(std::string_view line, bool& altLayout);
