// The run log and the flight log: plain text lines appended one at a time,
// each "DD/MM/YY HH:MM:SS message" ended by CR LF, the file opened, written
// and closed again on every call so that every line is on disk at once.
// Failures (folder not writable, disk full) lose the line and nothing else.
#pragma once

#include <string>
#include <string_view>

// The run log's file name: the executable's name without its extension,
// followed by ".log" ("zqInst.log"), in the working folder.
std::string RunLogFileName();

// Deletes the run log, so that this run starts it afresh.
void RestartRunLog();

// The line as written: local date and time, a blank, the message as given.
std::string LogLine(std::string_view message);

// Appends the line to the run log; returns the whole line.
std::string WriteLog(std::string_view message);

// Appends the line to "flights.txt" when toFlights is set, else to
// "logbook.txt"; returns the whole line.
std::string LogFlight(std::string_view message, bool toFlights);
