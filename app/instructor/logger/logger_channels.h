// The flight logger's channels and graph arithmetic: the 25 named channels
// (the sample field behind each and its range), the extremes of the log,
// and the mapping of a sample to the graph window, x -200 (start of the
// shown stretch) .. 200 (newest sample), y -100 (bottom of the channel's
// range) .. 100 (top). A result without value is std::nullopt and counts as
// 0 wherever a number is needed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct LogValues;

struct LogChannelDef {
  const char* name;                    // lower case, compared exactly
  double (*value)(const LogValues&);   // the plotted value
  double (*bottom)();                  // the value drawn at y = -100
  double (*top)();                     // the value drawn at y = 100
  double stepBase;                     // smallest distance between scale lines
  const char* labelFormat;             // "0.0", "000" for altitude
};

// The channel of that name, or nullptr when the name is not a channel.
const LogChannelDef* FindLogChannel(std::string_view name);

// Mode 0 resets LogMin/LogMax to their start values; any other mode widens
// them over the samples 2 .. LogCursor. Widening only looks at samples it
// has not seen since the last reset (it never narrows, so seeing a sample
// twice changes nothing), which keeps a long recording from growing
// quadratic; the vertical speed is widened only while the simulator runs.
void LoggerMinMax(int16_t mode);

// x of sample index in the shown stretch (LogStart .. LogCursor); may repair
// a newest sample's time of 0 and sets LogMarkIndex when x lies within 1 of
// LogMarkX.
std::optional<float> LoggerX(double index);

// Scale 0: y of the channel's value in sample index (LogLastValue gets the
// value). Scale 1 to 3: draws the channel's value scale in that style and
// gives no value. "timer" copies the sample's time to LogMarkTime.
std::optional<double> LoggerY(double index, std::string_view channel, int16_t scale);
// The same with the channel already looked up (nullptr: not a channel).
std::optional<double> LoggerY(double index, const LogChannelDef* channel, int16_t scale);

// The left-hand value scale of "ias" (any other name: one line at y 0).
void LoggerScale(std::string_view channel);
