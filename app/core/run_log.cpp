#include "app/core/run_log.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/library.h"

namespace {

// Opens by the relative name as the program always has; a file a Windows
// user left with another case ("Logbook.txt") is the same file.
void AppendLine(std::string_view fileName, const std::string& line) {
  std::string path = plat::ResolvePath(fileName);
  plat::AppendFile(path, line + "\r\n");  // a failure loses the line only
}

}  // namespace

std::string RunLogFileName() { return plat::ExeBaseName() + ".log"; }

void RestartRunLog() { plat::RemoveFile(plat::ResolvePath(RunLogFileName())); }

std::string LogLine(std::string_view message) {
  plat::LocalTime t = plat::LocalNow();
  // The date and time separators are fixed: there is no per-user locale
  // setting for them here.
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d/%02d/%02d %02d:%02d:%02d ", t.day, t.month,
                t.year % 100, t.hour, t.minute, t.second);
  return std::string(stamp) + std::string(message);
}

std::string WriteLog(std::string_view message) {
  std::string line = LogLine(message);
  AppendLine(RunLogFileName(), line);
  return line;
}

std::string LogFlight(std::string_view message, bool toFlights) {
  std::string line = LogLine(message);
  AppendLine(toFlights ? "flights.txt" : "logbook.txt", line);
  return line;
}
