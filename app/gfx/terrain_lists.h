// Terrain display lists: the tile under the aircraft (terrain_tiles.h) as
// triangles coloured by elevation, for the perspective 3-D view.
//
// Lists:
//   8888        calls 8900 to 9000 in order, then the light-grey preset;
//   8900 + n    the triangles of row strips 10 n .. 10 n + 9 (list 8900:
//               strips 1 to 9); vertices in degrees from the tile's centre
//               (x east, y north) and metres of elevation (z).
// Only strips 1 to 1009 are compiled: list 8888 calls nothing beyond 9000.
#pragma once

#include <GL/gl.h>

inline constexpr GLuint kTerrainList = 8888;
inline constexpr GLuint kTerrainStripList = 8900;      // the first strip list
inline constexpr GLuint kTerrainLastStripList = 9000;  // the last one list 8888 calls

// Compiles the lists of TerrainFile (opened by its name as listed, with the
// trailer TerrainHeader) when it is not "", not the tile built last
// (TerrainLoaded) and no build is running (TerrainBuilding, TerrainTile).
// TerrainLoaded is set when the build starts, so a tile whose build failed
// is tried again only after another tile was built in between. The strips
// are compiled in slices of about 10 ms, each ending at a strip list
// boundary (during the start-up, before SetupDone, in one go): the first
// inside this call, the rest from a UI timer, the event
// loop and the main cycle running in between (DrawTerrain draws nothing
// until the last). TerrainTile is raised for each slice and always lowered
// at its end. Between strip lists inside a slice it lets the event loop run
// (TerrainPump). A tile whose trailer no longer matches its file, or that
// cannot be read to its end, is logged; the strips compiled until then
// stay. Needs the OpenGL context.
void BuildTerrainLists();

// Sets the current colour for an elevation e in metres: below -1 green
// (0, 0.8, 0); -1 or 0 blue (0, 0, 1); other values below 5000 (0.3, c, c)
// with c = 0.2 + 0.8 e / 5000; 5000 and above white. Alpha 1.
void TerrainColor(double e);

// Draws list 8888 in the 3-D view's frame (origin ViewLat, ViewLon; metres,
// 1852 per nautical mile, east and north negative, heights negated): a
// vertex (x, y, z) lands at (-1852 (kLon x + dx), -z, -1852 (kLat y + dy)),
// kLat and kLon the nautical miles of a degree at the origin, dx and dy the
// tile centre's east and north distance from it. Depth test "less" on for
// the list, off afterwards. Nothing while TerrainFile is "" or a build runs.
void DrawTerrain();
