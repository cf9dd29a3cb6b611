// The map's route tables and the vertical profile's view: the table of the
// route files last read from the network folder, the simulator plan search
// flag, and the profile's range and altitude as set and as drawn.
#pragma once

#include <string>
#include <vector>

#include "app/navdata/route_record.h"

// The route file last read (pfd.pln, else tmp.pln, else awy.tmp), from
// element 0 in file order; a whole file leaves its last element blank.
// Read by the vertical profile and the 3-D view.
extern std::vector<RouteRecord> Route;

// Set once the simulator's plan share held no plan: no later search for
// the life of the process.
extern bool FsPlansMissing;


// Vertical profile view, written by the VPATH page's buttons: the distance
// along the route at the left edge (NM, 0 or more) and the altitude at the
// top edge (feet; 0 is taken as 50000).
extern double VPathRange, VPathAlt;
// The same as drawn, gliding a quarter of the way on each drawing.
extern double VPathRangeShown, VPathAltShown;
// The route's length (NM): the largest Distance drawn by the last drawing.
extern double VPathTop;
