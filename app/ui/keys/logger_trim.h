// Cutting the flight log at a time mark (seconds since the log's start),
// as the LOGGER page's Home and End keys do.
#pragma once

// Keeps the samples before the mark (the last one earlier than it becomes
// the newest); none earlier: only the start element is left.
void TrimLogEnd(double mark);
// Keeps the samples from the first one later than the mark, moved to the
// front with their times re-based on it; none later: the log is emptied.
void TrimLogStart(double mark);
