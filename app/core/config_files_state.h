// The weather presets and training sessions read from .\configs\, and the
// modification times of the page definition files at their last load by
// the main cycle's check (seconds since midnight for the check's stamp).
#pragma once

#include <string>
#include <vector>

// Element 0 the empty text; one line per element from 1, upper-cased.
extern std::vector<std::string> WeatherLines;  // weather.txt: one preset per line
extern std::vector<std::string> SessionLines;  // sessions.txt, cleaned, empty lines included
// The session in progress (session name, "|", trainee name); empty while
// none runs. Set by the sessions page; the loader leaves the lines alone
// while it is not empty.
extern std::string SessionsLoaded;

extern float LastConfigCheck;        // last check of the definition files' dates
extern std::string ControlFileDate;  // control.txt's modification time at its last load
extern std::string FailFileDate;     // fail.txt's (or ata.txt's) at its last load
