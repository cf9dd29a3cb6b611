// Two short steps of the map's full rebuild, between the airport diagrams
// and the navaid, runway and airport lists:
//   - the terrain check: every full rebuild asks the tile scanner to look
//     again for the tile under the aircraft (it works at most every 10 s);
//     run-log words "check DEM" and "check DEM end";
//   - the navaid-file check: a fallback for a rebuild that comes before
//     the database was loaded: while Navaids() is empty it is loaded the
//     way start-up loads it (LoadNavaids: records from element 1, element 0
//     blank, index lists by kind); words "verify nav" and "verify nav end".
// A failure inside either step is absorbed; the rebuild goes on.
#pragma once

void TerrainCheck();
void VerifyNavaidFile();
