// State of the reference airport, the loaded aircraft and the simulator's
// folder that the main cycle keeps. (RefAirport, RefRunway, RefLat/RefLon
// and RefAlt/RefHdg wait with their other readers: map_layer_state.h,
// housekeeping_state.h, overlay_state.h, app/ui/reference_state.h.)
#pragma once

#include <cstdint>
#include <string>

extern std::string RefIls;       // the reference runway's ILS as "000.00", or ""
extern std::string RefGateName;  // 4 characters: the gate nearest to the map centre
// Path of the loaded aircraft's aircraft.cfg (Windows name from the
// simulator, upper case but for the file name).
extern std::string AircraftCfgPath;
// The simulator's aircraft counter (0x32FC), which changes when an aircraft
// is loaded, and its value at the last detection.
extern double AircraftCounter, LastAircraftCounter;
// When the pending aircraft detection reads the title (2 s after the
// counter changed, so that the simulator has finished loading); 0 = none.
extern float AircraftDetectAt;
// Last detection that found no title: the next one comes at most every
// 10 s unless the counter changes.
extern float AircraftRetryTime;
extern std::string FsPath;       // the simulator's folder (Windows name)
// "" while the folder is still to be read, the text being assembled during
// a read, "X" once read.
extern std::string FsPathState;
extern int32_t PathAttempts;     // reads of the folder started
