/*
 * Defines the terrain variables in two groups, the tile table with its current tile and the lists
 * built from a tile, and offers one reset for them.
 */
#include "app/navdata/terrain_state.h"

#include "app/core/state_registry.h"

// ---- Tile table and the tile under the aircraft ----------------------------
VT_STATE(TerrainTiles);
VT_STATE(TerrainStarted, false);
VT_STATE(TerrainScanTime, 0);
VT_STATE(TerrainFile);
VT_STATE(TerrainFileAsListed);
VT_STATE(TerrainHeader);
VT_STATE(TerrainReported);

// ---- Terrain lists ----------------------------------------------------------
VT_STATE(TerrainLoaded);
VT_STATE(TerrainCentreLat, 0);
VT_STATE(TerrainCentreLon, 0);
VT_STATE(TerrainTile, false);
VT_STATE(TerrainBuilding);

// The reset is requested by this source file's own name, so the function must stay beside the
// definitions.
void ResetTerrainState() {
  ResetStateFile(__FILE__);
}
