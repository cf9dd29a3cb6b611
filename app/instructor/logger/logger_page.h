// The flight logger's graphs: up to six channels of the log against time,
// with legend, axes, time ticks for the shown stretch (LogDataSet), value
// scales, the newest value at the end of each curve, a cursor line at the
// pointer (MouseGLX) with a read-out of every channel at the cursor, and the
// deletion-key hint while recording is paused. Compiled into display list
// kLoggerList and drawn at the same time.
#pragma once

#include <cstdint>

constexpr unsigned kLoggerList = 555;

// dy and dx (page units, in this order) move the whole drawing; the cursor
// line takes MouseGLX as it is, so callers that want it under the pointer
// pass dx 0.
void LoggerPage(float dy, float dx);

// The leading number of a stretch text ("60 SECONDS" gives 60; no number
// gives 0): optional blanks and sign, digits, an optional fraction.
double LeadingNumber(const char* text);
