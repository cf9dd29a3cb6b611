// The flight logger's recording: the in-memory log that the main cycle
// appends a sample to eight times a second, and its running extremes.
// Only the UI thread touches these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One logger sample. The layout is the 144-byte record of a saved log file
// (little-endian, one record after another; the gaps are reserved and stay
// 0), so that a log is saved and loaded as it lies in memory.
struct LogValues {
  float LogTime = 0;  // s since the log's start; element 0: start as s since midnight
  float LogN1 = 0;    // engine 1 N1, %
  float LogN2 = 0;    // engine 1 N2, %
  uint8_t reserved12[4] = {};
  float LogIAS = 0;       // kt
  float LogApSpeed = 0;   // autopilot selected speed, kt
  int32_t LogVS = 0;      // ft/min
  int32_t LogApVS = 0;    // autopilot selected vertical speed, ft/min
  double LogAlt = 0;      // ft
  int32_t LogApAlt = 0;   // autopilot selected altitude, ft
  float LogPitch = 0;     // degrees
  float LogBank = 0;      // degrees
  float LogThrottle = 0;  // %; -1 for a reading above 105
  double LogLat = 0;      // map centre, degrees
  double LogLon = 0;
  float LogHdg = 0;  // degrees
  int16_t LogFlaps = 0;  // 0 up .. 16383 full
  int16_t LogGear = 0;   // 0 up .. 16383 down
  uint8_t reserved80[4] = {};
  int16_t LogSpoiler = 0;
  int16_t LogAileron = 0;
  int16_t LogElevator = 0;
  int16_t LogRudder = 0;
  uint8_t reserved92[4] = {};
  int32_t LogTrim = 0;
  float LogTAS = 0;  // kt
  uint8_t reserved104[16] = {};
  float LogRadAlt = 0;  // ft above ground
  float LogAoA = 0;     // angle of attack, degrees (-5 .. 30)
  float LogG = 0;       // load factor, g
  float LogN1b = 0;     // engine 2 N1, %
  uint8_t reserved136[8] = {};

  bool operator==(const LogValues&) const = default;
};
static_assert(sizeof(LogValues) == 144, "a log record is 144 bytes");
static_assert(offsetof(LogValues, LogAlt) == 32 && offsetof(LogValues, LogLat) == 56 &&
                  offsetof(LogValues, LogSpoiler) == 84 && offsetof(LogValues, LogTrim) == 96 &&
                  offsetof(LogValues, LogRadAlt) == 120 && offsetof(LogValues, LogN1b) == 132,
              "log record layout");

// Element 0 holds the start time only, element 1 stays zero in a recorded
// log, samples are elements 2 to LogCursor. Created with element 0 alone;
// always LogCursor + 1 elements long once a sample has been taken.
extern std::vector<LogValues> LogData;
extern int32_t LogCursor;  // index of the newest sample; 0 = the log is empty
extern LogValues LogMin, LogMax;
extern float LoggerRate;     // samples per second: 8 at start, or as the SAMPLE TIME list chose
extern float LastLogSample;  // s since midnight of the last sampling decision
// Monotonic twin of the log's start (element 0's time), so that sample
// times do not jump when the clock passes midnight. LogStartTickOf is the
// start time it belongs to; a log whose element 0 holds another time (one
// loaded from a file) is timed from the time of day instead.
extern uint32_t LogStartTick;  // ms, platform tick
extern float LogStartTickOf;

// Outputs of fsEngines and fsAnglesEx in output order, refreshed before
// each sample and read by the instructor pages too. EngOut1-3: N1 and N2 of
// engine 1, N1 of engine 2 (%); AngleOut2: incidence (radians); AngleOut4:
// the load-factor word (625 per g).
extern double EngOut1, EngOut2, EngOut3, EngOut4, EngOut5, EngOut6, EngOut7, EngOut8, EngOut9,
    EngOut10, EngOut11, EngOut12, EngOut13;
extern double AngleOut1, AngleOut2, AngleOut3, AngleOut4;
