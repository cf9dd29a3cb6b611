// The own aircraft on the map: list 3, compiled anew on every frame by
// glAircraft and replayed by the frame right after.
//
// Airplane mode (Settings.AircraftTarget off): a cross with an arrowhead at
// its up end (or, with AircraftSymbol, the airplane drawing of list 3300),
// turned to the aircraft's heading on a north-up or panned map; while the
// map follows the aircraft and ShowRose is on, also the heading line, the
// compass rose (list 22), the 5 and 10 NM range rings and the autopilot's
// selected-heading marker. Target mode: only the rose, the marker and a
// heading pointer (the aircraft itself is drawn as a traffic target by the
// frame). Nothing of the rose family while the map is panned.
//
// List 3 is drawn in the frame the map frame sets for it: map units
// (minutes of arc) with the map plane at z = FrameZoom. The rose is sized by
// the set zoom (and drawn at 0.9 in full-screen mode); the range rings
// measure distance on the map and are 5 and 10 NM on its own scale at every
// latitude, zoom and orientation.
#pragma once

// Compiles list 3 (replacing it) for the aircraft at (lat, lon), degrees.
// A Zoom of exactly 0 is set to -200 in the settings record first.
void glAircraft(double lat, double lon);

// Four value-to-offset functions of the main window kept with the aircraft
// symbol (nothing calls them); k = |Zoom| / 12000.
double UpperBandY(double v);      // 195 v - 3800
double LowerBandY(double v);      // 90 v - 13400
double UpperBandZoomY(double v);  // k (50 v - 2300)
double LowerBandZoomY(double v);  // k (50 v - 8300)
