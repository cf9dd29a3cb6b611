// State of the SESSIONS page (training sessions of configs/sessions.txt).
// The file's lines (SessionLines) and the selected session (SessionsLoaded)
// belong to the core's loader (app/core/config_files_state.h).
#pragma once

#include <string>
#include <vector>

// Element 0 empty; then the item lines ("=") of the selected trainee of the
// selected session, in file order. Emptied at each selection.
extern std::vector<std::string> SessionList;
// "COLDDARK", "APUONLY" or "ENGINES": the starting state last chosen.
extern std::string SessionStartState;
// The objective lines of the selections so far, each followed by CR LF.
extern std::string SessionObjectives;
