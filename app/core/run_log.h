// The run log and the flight log: plain text lines appended one at a time,
// each "DD/MM/YY HH:MM:SS message" ended by CR LF, the file opened, written
// and closed again on every call so that every line is on disk at once.
// Failures (folder not writable, disk full) lose the line and nothing else:
// no half line stays in the file, and the line goes to stderr instead, after
// one "cannot write the run log" line there.
//
// A message is written as printable text: control bytes (and the bytes
// Windows-1252 leaves undefined) as \xNN, and a message longer than
// kMaxLogMessage bytes cut there, with its full length said.
#pragma once

#include <string>
#include <string_view>

// The run log's file name: the executable's name without its extension,
// followed by ".log" ("zqInst.log"), in the working folder.
std::string RunLogFileName();

// Starts the run log afresh for this run: its file (or the file a link at
// its name names) is emptied. What is no file there is left as it is.
void RestartRunLog();

// Until the start knows that it runs in its working folder, nothing may be
// written there: from HoldLogs on, the lines of the run log and the flight
// logs (and the run log's restart) are kept in memory; ReleaseLogs(true)
// then does the restart and writes them, in order; ReleaseLogs(false)
// drops them (a start in the wrong folder leaves nothing behind there).
void HoldLogs();
void ReleaseLogs(bool write);

// The line as written: local date and time, a blank, the message as given.
std::string LogLine(std::string_view message);

inline constexpr size_t kMaxLogMessage = 400;

// The message as the run log writes it, readable in any UTF-8 viewer: the
// program's Windows-1252 letters ("\xB0", "\xC9") as UTF-8, a UTF-8 name
// from the file system as it is, controls and unassigned bytes as \xNN,
// cut at kMaxLogMessage bytes. The editor turns the run log back into
// Windows-1252 when it shows it.
std::string PrintableLogText(std::string_view message);

// Appends the line to the run log; returns the whole line.
std::string WriteLog(std::string_view message);

// As WriteLog, but once per run for the same message about the same content
// (the bytes of the file it is about): a reader that runs at every rebuild
// says a fault of an unchanged file once. True when it wrote.
bool WriteLogOnce(std::string_view message, std::string_view content = {});

// As WriteLog, and on stderr as well: for what stops the program from
// working and a user at a terminal should see at once.
std::string WriteLogAndStderr(std::string_view message);

// Appends the line to "flights.txt" when toFlights is set, else to
// "logbook.txt"; returns the whole line.
std::string LogFlight(std::string_view message, bool toFlights);
