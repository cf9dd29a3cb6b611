#include "app/core/run_log.h"

#include <cstdio>
#include <functional>

#include "app/core/run_log_state.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/library.h"

namespace {

// Opens by the relative name as the program always has; a file a Windows
// user left with another case ("Logbook.txt") is the same file. False when
// the line could not be written (a failure loses the line only).
bool AppendLine(std::string_view fileName, const std::string& line, std::string* path) {
  if (LogsHeld) {
    *path = std::string(fileName);
    HeldLogLines.emplace_back(fileName, line);
    return true;
  }
  *path = plat::ResolvePath(fileName);
  return plat::AppendFile(*path, line + "\r\n");
}

// Bytes shown as \xNN: controls, DEL, and those Windows-1252 leaves undefined.
bool Unprintable(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// A line the run log could not take goes to stderr, after one line saying so
// and why (the run log cannot hold its own refusal).
void ToStderr(const std::string& path, const std::string& line, bool logWritten) {
  if (logWritten) {
    RunLogFailing = false;
    return;
  }
  if (!RunLogFailing)
    std::fprintf(stderr, "cannot write the run log %s: %s\n", path.c_str(),
                 plat::LastFileError().c_str());
  RunLogFailing = true;
  std::fprintf(stderr, "%s\n", line.c_str());
}

// The line for a flight log that refused a line, the reason taken before
// the run log's own write can replace it: said once per run and reason, the
// program going on without the line (a named pipe nobody reads is never
// waited for).
std::string CannotWrite(const std::string& path) {
  return "cannot write " + path + ": " + plat::LastFileError();
}

}  // namespace

std::string RunLogFileName() {
  return plat::ExeBaseName() + ".log";
}

void RestartRunLog() {
  if (LogsHeld) {
    RunLogRestartHeld = true;
    return;
  }
  // Emptied, not removed: a link stays a link (the file it names is
  // emptied), and a named pipe, a socket or a device there is no old log to
  // drop but what some program made; it is left as it is, and the first
  // line's refusal names it on stderr.
  plat::EmptyFile(plat::ResolvePath(RunLogFileName()));
}

void HoldLogs() {
  LogsHeld = true;
}

void ReleaseLogs(bool write) {
  LogsHeld = false;
  std::vector<std::pair<std::string, std::string>> held;
  held.swap(HeldLogLines);
  const bool restart = RunLogRestartHeld;
  RunLogRestartHeld = false;
  if (!write) return;
  if (restart) RestartRunLog();
  const std::string runLog = RunLogFileName();
  for (const auto& [file, line] : held) {
    std::string path;
    const bool ok = AppendLine(file, line, &path);
    if (file == runLog)
      ToStderr(path, line, ok);
    else if (!ok)
      WriteLogOnce(CannotWrite(path));
  }
}

std::string LogLine(std::string_view message) {
  plat::LocalTime t = plat::LocalNow();
  // The date and time separators are fixed: there is no per-user locale
  // setting for them here.
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d/%02d/%02d %02d:%02d:%02d ", t.day, t.month, t.year % 100,
                t.hour, t.minute, t.second);
  return std::string(stamp) + std::string(message);
}

std::string PrintableLogText(std::string_view message) {
  std::string out;
  const std::string_view kept = message.substr(0, kMaxLogMessage);
  out.reserve(kept.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    const auto c = static_cast<unsigned char>(kept[i]);
    if (c < 0x80 && !Unprintable(c)) {
      out += kept[i];
    } else if (const size_t n = plat::Utf8SequenceAt(kept, i)) {
      out.append(kept, i, n);  // a name from the file system, already UTF-8
      i += n - 1;
    } else if (!Unprintable(c)) {
      out += plat::Cp1252ToUtf8(kept.substr(i, 1));
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  if (message.size() > kept.size()) out += " ... (" + std::to_string(message.size()) + " bytes)";
  return out;
}

std::string WriteLog(std::string_view message) {
  std::string line = LogLine(PrintableLogText(message));
  std::string path;
  ToStderr(path, line, AppendLine(RunLogFileName(), line, &path));
  return line;
}

bool WriteLogOnce(std::string_view message, std::string_view content) {
  const uint64_t key =
      std::hash<std::string_view>{}(message)*1000003u ^ std::hash<std::string_view>{}(content);
  if (!LoggedOnce.insert(key).second) return false;
  WriteLog(message);
  return true;
}

std::string WriteLogAndStderr(std::string_view message) {
  std::string line = WriteLog(message);
  // Already there when the run log could not take it.
  if (!RunLogFailing) std::fprintf(stderr, "%s\n", line.c_str());
  return line;
}

std::string LogFlight(std::string_view message, bool toFlights) {
  std::string line = LogLine(message);
  std::string path;
  if (!AppendLine(toFlights ? "flights.txt" : "logbook.txt", line, &path))
    WriteLogOnce(CannotWrite(path));
  return line;
}
