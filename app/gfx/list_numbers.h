// Display-list numbers of the moving map. The numbers are fixed: lists are
// compiled by one procedure and called by number from others (the frame,
// the symbol painters, the head-up display, the 3-D view). None may lie in
// the fonts' glyph lists (1000 + code, 2000 + code, 16000 + code, 17000 +
// code, 41000 + code, 42000 + code, codes 32-255): a list compiled there
// replaces a character, and every text holding it draws that list instead.
#pragma once

// Compiled by the frame on its first frame (and by the world layer).
inline constexpr unsigned kClearList = 1;  // clear colour and depth buffers

// World layer (crtWorld).
inline constexpr unsigned kWorldOutlineList = 2;    // outline and grid, minutes of arc
inline constexpr unsigned kRoseList = 22;           // compass rose with numbers
inline constexpr unsigned kAirportCircleList = 24;  // circle, radius 5 symbol units
inline constexpr unsigned kCircle12List = 25;       // circle, radius 12 symbol units
inline constexpr unsigned kVorList = 10;            // hexagon with three lobes
inline constexpr unsigned kTriangleList = 11;       // fix and NDB
inline constexpr unsigned kStarList = 111;          // flight-plan waypoint
inline constexpr unsigned kVorLobesList = 5010;     // lobed hexagon outline
inline constexpr unsigned kVorHexList = 5011;       // hexagon, radius 4
inline constexpr unsigned kVorSmallHexList = 5012;  // hexagon, radius 2
inline constexpr unsigned kScaleTapeList = 6405;    // head-up display's low-altitude scale

// Transforms compiled by the frame every frame.
inline constexpr unsigned kTextTransformList = 6;    // map texts
inline constexpr unsigned kSymbolTransformList = 7;  // navaid symbols
// The symbols' size without their turn: lines that carry a map direction
// (a course through a station) are drawn in it, so that they turn with the
// map while the symbols stay upright.
inline constexpr unsigned kCourseFrameList = 27;
inline constexpr unsigned kRoseTransformList = 8;    // compass rose
inline constexpr unsigned kTransform9List = 9;       // compiled, called by nothing
inline constexpr unsigned kTransform16List = 16;     // compiled, called by nothing

// Called by the frame, compiled elsewhere.
inline constexpr unsigned kOwnAircraftList = 3;    // own aircraft, rose, rings
inline constexpr unsigned kTraceDotsList = 14;     // trace dots and traffic trends
inline constexpr unsigned kFoundNavaidList = 15;   // the navaid picked by a click
inline constexpr unsigned kPlotPointsList = 20;    // plot points (builder mode 4)
inline constexpr unsigned kRouteList = 114;        // route files or simulator plan
inline constexpr unsigned kPlotLineList = 115;     // flight-path plot line
inline constexpr unsigned kTrafficList = 2700;     // traffic symbols
inline constexpr unsigned kLogPointsList = 88115;  // points of the fscserver logs
inline constexpr unsigned kVorClassList = 4000;    // + 0, 1, 2 by class
inline constexpr unsigned kNdbClassList = 4010;    // + 0, 1, 2 by class
inline constexpr unsigned kFixClassList = 4020;    // + 0, 1, 2 by class
inline constexpr unsigned kIlsList = 4030;
inline constexpr unsigned kAirportsList = 4040;
inline constexpr unsigned kRunwaysList = 4050;
inline constexpr unsigned kDiagramList = 6667;        // airport diagram
inline constexpr unsigned kDiagramLabelsList = 6668;  // its labels

// Compiled by the frame when their inputs change, and called by it.
inline constexpr unsigned kRadioList = 26;             // stations the radios are tuned to
inline constexpr unsigned kMeasureList = 112;          // measuring line to the pointer
inline constexpr unsigned kApproachList = 113;         // approach geometry around ILS and fix
inline constexpr unsigned kAirportCirclesList = 33;    // range circles round the reference airport

// Compiled by the full rebuild for the perspective view.
inline constexpr unsigned kDiagram3dList = 6664;  // airport diagram in three dimensions
