// The world layer: the static background of the moving map and the shapes
// the rest of the map reuses.
//
// crtWorld loads the world outline `<base>.wrl` (working folder) once per
// run and compiles, in this order: list 1 (clear), 22 (compass rose, drawn
// through the frame's rose transform, list 8), 2 (outline and, while
// Settings.Showgrid is on, the 10-degree grid, in minutes of arc), then the
// 3-D view's globe list (make3dlist), 24 and 25 (circles of radius 5 and 12),
// the navaid shapes 10, 5010, 5011, 5012, 11 and 111 (symbol units, see
// navaid_symbols.h), and 6405 (the head-up display's low-altitude scale).
//
// `<base>.wrl`: headerless little-endian records of 6 bytes: signed 16-bit
// code, latitude and longitude in minutes of arc. A code above 7 starts a
// polyline (class = code / 1000; classes 6 and 7 blue, others green), codes
// 1 to 7 continue it, others are passed over without ending it. The file's
// first record is never drawn; a trailing partial record is read with its
// missing bytes as zero.
#pragma once

#include <cstdint>
#include <string>

// Loads the outline when the navaid table holds records and none is loaded
// yet, then brings every list above up to date: a list is compiled anew
// when what it draws changed (the outline, Showgrid, BackGroundWhite, the
// font smoothing of the numbers) or it is gone, and kept otherwise. The
// argument is not used. A missing outline file is created empty; a missing,
// empty, unreadable or ragged file gets one run-log line per run, and the
// lists are compiled with what there is (an empty outline at worst). While
// nothing is loaded, a call reads the file again only once its size or
// time has changed, or a second after the last read. Ends with the default
// pointer.
void crtWorld(int16_t unused);

// The coastline shapes of .\data\world*.wshp (LoadWorldShapes, list 3336),
// built once; while the folder holds none, one run-log line per run says so.
void LoadCoastlines();

// The map frame's world step: its recentre, outline, coastlines and land;
// the trace and the logged points.
void DrawWorldBackground();

// The world outline file's name as the program opens it: BaseName + ".wrl".
std::string WorldOutlineFileName();

// Forgets which outline troubles were logged this run (tests).
void ResetWorldLayerLogs();
