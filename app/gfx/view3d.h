// The perspective 3-D view of the VIEW page: a shaded ground plane, a sky,
// the terrain, the reference airport's diagram, the flight-path plot and
// the FMC route in three dimensions, and, while the eye is detached from
// the aircraft, the aircraft itself (the 3-D model, list 3222) with three
// axis lines. The eye either rides 20 ft above the aircraft, looking along
// its heading plus ViewHeading and banking and pitching with it, or stands
// where the VIEW page's keys put it (ViewTargetLat, view3d_state.h).
//
// The view's frame: metres from the reference airport (ViewLat, ViewLon =
// RefLat, RefLon; ViewScale 1852 per nautical mile); x is minus the
// distance east, y minus the height (feet / 3.28084), z minus the distance
// north; the ground is y = 0. The camera turns it so that east is to the
// right, up at the top and north ahead when the view looks north.
//
// What a caller sets up: the OpenGL context current, colour buffer cleared
// (the view draws its ground and sky over it, without depth buffer), and
// the values the view reads kept by their owners: RefLat/RefLon, the
// aircraft state, NearRunways (filled by the map's full rebuild), list
// 6664 (the map's 3-D airport diagram), the terrain tile's lists,
// GfxCallbacks().glData, and View3dCallbacks().ViewRouteLegs (view3d_state.h) for the route. The
// map's full rebuild deletes list 3223 when it collects the runways, and
// the route's owner deletes list 9221 when the route changes, so that the
// view takes them in again.
#pragma once

#include <string_view>

inline constexpr unsigned kViewGroundList = 16999;  // the ground plane, built once
inline constexpr unsigned kViewRouteList = 9221;    // the FMC route in 3-D
inline constexpr unsigned kViewDiagramMark = 3223;  // one call of list 6664

// One frame of the view. Each of the first four calls of the process puts
// the VIEW inputs back to 0, asks the map for a full rebuild (GfxCallbacks().glData
// with 2) and makes "VIEW" the current page. While the map has collected
// no runway near the aircraft it switches the runway layer on (so the next
// full rebuild collects them) and draws nothing. Sets the projection
// (frustum -1..1 at 1, far 1,000,000 m) and the model-view matrix itself;
// leaves the projection set, the model-view matrix on the camera, and
// MatrixDepth as it was.
void ShowView();

// One runway as a flat rectangle with its name, in the view's frame and
// the current model-view matrix (restored afterwards): reference point at
// lat, lon (degrees), elevation in feet, turned by heading (degrees) about
// the vertical axis; it spans length / 4 to either side along its x and
// width / 4 along its z (units of the frame, metres). The label with
// trailing blanks removed lies flat on it, length / 4 high.
void ShowRunway(double lat, double lon, double elevation, double heading, double length,
                double width, std::string_view label);
