// The weather presets and training sessions read from .\configs\.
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
