// The flight-logger page's marks and the shown stretch of the log. Only the
// UI thread touches these.
#pragma once

#include <cstdint>

extern double LogLastValue;   // value of the channel last converted to a position
extern double LogMarkTime;    // s since the log's start: the sample under the cursor line
extern int32_t LogMarkX;      // page x of the cursor line, -200..200
extern int32_t LogMarkIndex;  // index of the sample under the cursor line
extern int32_t LogStart;      // first index of the shown stretch; 0 = the whole log
extern int32_t LogCount;      // number of samples of the shown stretch
// The cursor read-out took LogMarkTime from a real sample while the log had
// LogMarkCursor as its newest index and LogMarkSize elements. The deletion
// keys act only while the log is still that log: a mark taken before a cut
// names another sample afterwards.
extern bool LogMarkValid;
extern int32_t LogMarkCursor;
extern int64_t LogMarkSize;
// Index up to which LoggerMinMax has widened the extremes (1 = nothing yet),
// and the same for the vertical speed, which is left out while paused.
extern int32_t LogWidenedTo;
extern int32_t LogVsWidenedTo;
