// Saved flight logs: the binary form (the 144-byte records of LogValues,
// elements 0 to LogCursor, as the log lies in memory) and a CSV export of
// the samples, both written through a temporary file and a rename; and the
// check of a log file before it replaces the log in memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct LogValues;

// The records of the log as a saved file holds them.
std::string LogFileBytes();
// One header line and one line per sample (elements 2 to LogCursor), s and
// the units of the log record.
std::string LogCsvText();

// The elements of a saved log (element 0 the start, the samples after it,
// one zero element at the end, as loading makes it), or false with the
// reason when the bytes cannot be a saved log: shorter than a record, a
// start time outside a day, or sample times that are not finite or run
// backwards. A trailing part record is left out.
bool ParseLogFile(std::string_view bytes, std::vector<LogValues>& out, std::string& why);

// A file name in the program folder for a log saved now: "log_HHMMSS" with
// the extension given (".flg" for a log, ".csv" for the export).
std::string SavedLogName(std::string_view extension);
// Writes the log (or its CSV export) under that name; false when it could
// not be written, the old file then left as it was.
bool SaveLog(const std::string& name);
bool SaveCsvLog(const std::string& name);
