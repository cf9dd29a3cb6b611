// The run log's own memory: which once-only lines were said, and whether the
// log file could be written the last time.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Keys (message and content hashed) of the lines WriteLogOnce wrote.
extern std::set<uint64_t> LoggedOnce;
// The last append to the run log failed; said once on stderr, cleared when
// an append works again.
extern bool RunLogFailing;
// While the start has not found its data files the working folder may be
// the wrong one: lines for the run log and the flight logs are kept here
// (file name, line) and the run log's restart waits, until the start
// releases them.
extern bool LogsHeld;
extern std::vector<std::pair<std::string, std::string>> HeldLogLines;
extern bool RunLogRestartHeld;
