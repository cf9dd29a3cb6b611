// The run log's own memory: which once-only lines were said, and whether the
// log file could be written the last time.
#pragma once

#include <cstdint>
#include <set>

// Keys (message and content hashed) of the lines WriteLogOnce wrote.
extern std::set<uint64_t> LoggedOnce;
// The last append to the run log failed; said once on stderr, cleared when
// an append works again.
extern bool RunLogFailing;
