// Terrain tiles: the table of the tiles in .\terrain\ and the choice of the
// tile under the aircraft (terrain_state.h holds both). The map's full
// rebuild calls ScanTerrain; it works at most once every 10 seconds.
//
// One pass:
//   1. within 10 s (absolute difference of the times of day) of the last
//      pass: nothing, and the list builder is not called either;
//   2. while the table holds no tile: create .\terrain when it lists no
//      file; move the tile files dropped into the working folder ("*.de1",
//      then "*.de2") into it; enter every "*.de1", then every "*.de2" of
//      it. Once a tile is known the folders are not listed again until the
//      program restarts;
//   3. the tile whose centre is nearest the map centre of the last main
//      cycle (LastMapLat, LastMapLon; under 10000 NM, the first of equally
//      near ones) gives TerrainHeader, and TerrainFile when the aircraft
//      lies strictly inside its cover area; a farther tile's cover area is
//      not looked at;
//   4. BuildTerrainLists.
//
// Damaged input never stops the terrain: a tile whose trailer fails
// TileProblem, or that cannot be read, is logged once and left out, and the
// others are entered. A move copies through a temporary file and a rename
// and deletes the dropped file only when the whole file arrived, so a
// failed move loses neither the dropped file nor a tile it would replace;
// such a file is logged once and stepped past.
#pragma once

#include <string>

#include "app/navdata/terrain_tile_file.h"

void ScanTerrain();

// Lets pending window events and timers run during long terrain work
// (between file moves and between the strip lists of a build), keeping the
// OpenGL matrices and attributes of the frame that is being drawn, so that
// a frame painted in between does not disturb it.
void TerrainPump();
// Replaces what TerrainPump runs (nullptr: the event loop's single pass).
void SetTerrainPumpForTesting(void (*pump)());

// Reads a tile's trailer from a file (a POSIX path) and checks it with the
// sample width of name; "" when usable, else why not.
std::string ReadTileFile(const std::string& path, const std::string& name, TileHeader& h);
