#include "app/map/terrain_check.h"

#include <string>

#include "app/core/run_log.h"
#include "app/core/step_guard.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"
#include "app/navdata/navaid_db.h"
#include "app/navdata/navdata_state.h"
#include "app/gfx/terrain_tiles.h"

namespace {

void Log(const char* word) {
  RunStep([word] { WriteLog(word); });
}

}  // namespace

void TerrainCheck() {
  Log("check DEM");
  RunStep(CheckError);
  RunStep(ScanTerrain);
  Log("check DEM end");
  RunStep(CheckError);
}

void VerifyNavaidFile() {
  Log("verify nav");
  // Only an empty table: the loader replaces the whole table and its index
  // lists, which a loaded table must keep.
  if (Navaids.size() <= 1) RunStep(LoadNavaids);
  Log("verify nav end");
}
