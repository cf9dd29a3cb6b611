// Process-wide variables of the terrain: the tile table and the tile under
// the aircraft (terrain_tiles.cpp), and the lists compiled from it
// (terrain_lists.cpp). Only the UI thread touches them; each is defined
// with its start value in terrain_state.cpp (see app/core/state_registry.h).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/navdata/terrain_tile_file.h"

// One tile of the table.
struct TileEntry {
  std::string FileName;  // ".\terrain\" and the file's name as the folder listing gave it
  double CentreLat = 0;  // (SouthLat + NorthLat) / 2, degrees
  double CentreLon = 0;  // (WestLon + EastLon) / 2, degrees
  TileHeader Header;     // the file's trailer
  int16_t Decimation = 0;
  bool operator==(const TileEntry&) const = default;
};

// ---- Tile table and the tile under the aircraft (ScanTerrain) --------------
// Tiles 1..n in the order found (every ".de1" of .\terrain\, then every
// ".de2", each in listing order); element 0 is no tile. Empty until the
// first pass creates it (TerrainStarted). Only tiles whose trailer passed
// the checks are entered.
extern std::vector<TileEntry> TerrainTiles;
extern bool TerrainStarted;
// Time of day (seconds since midnight) of the last pass; 0 at start.
extern float TerrainScanTime;
// The tile under the aircraft: its FileName lower-cased (for comparisons
// and the sample-width rule), "" when there is none; and the same name as
// listed, which is what the file is opened by (file names keep their case
// here).
extern std::string TerrainFile;
extern std::string TerrainFileAsListed;
// The trailer of the tile chosen as nearest (or, when none was chosen, of
// the last file read).
extern TileHeader TerrainHeader;
// Tile files already reported as unusable or not movable, so that a file
// left in place is logged once, not on every pass.
extern std::set<std::string> TerrainReported;

// ---- Terrain lists (BuildTerrainLists) -------------------------------------
// TerrainFile of the tile whose lists were built last; "" at start.
extern std::string TerrainLoaded;
// Centre of that tile, degrees: the lists' vertices are relative to it.
extern double TerrainCentreLat, TerrainCentreLon;
// Raised while a slice of the lists is being compiled: the main cycle skips
// its work and a second build does not start.
extern bool TerrainTile;
// The tile's lists still being compiled, a slice at a time between frames
// (terrain_lists.cpp); null when no build runs.
struct TerrainBuildRun;
extern std::shared_ptr<TerrainBuildRun> TerrainBuilding;

// Every variable of this file back to its start value.
void ResetTerrainState();
