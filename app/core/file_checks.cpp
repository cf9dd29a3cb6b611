#include "app/core/file_checks.h"

#include <string>

#include "app/core/run_log.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {
uint32_t gTestDelayMs = 0;
}

void SetFileExistsDelayForTesting(uint32_t ms) { gTestDelayMs = ms; }

bool FileExists(std::string_view name) {
  if (name.empty() || name.find_first_of("*?") != std::string_view::npos) return false;
  std::string path = plat::ResolvePath(name);
  if (path.empty() || !plat::IsRegularFile(path)) return false;
  size_t slash = path.find_last_of('/');
  if (path[slash == std::string::npos ? 0 : slash + 1] == '.') return false;  // hidden

  uint32_t t0 = plat::TickMs();
  if (gTestDelayMs) plat::SleepMs(gTestDelayMs);
  auto size = plat::FileSize(path);
  bool exists = size.has_value() && *size > 0;
  if (plat::TickMs() - t0 > 100) {
    uint32_t ms = plat::TickMs() - t0;
    WriteLog("time to access file " + std::string(name) + " " + std::to_string(ms));
  }
  return exists;
}

std::string ReadRefusal(const std::string& path) {
  if (path.empty() || !plat::FileExists(path)) return "missing";
  plat::InputFile file;
  if (file.Open(path)) return "";
  return plat::LastFileError();
}

void LogUnreadableFile(std::string_view name) {
  const std::string path = plat::ResolvePath(name);
  const std::string why = ReadRefusal(path);
  if (why.empty() || why == "missing") return;
  WriteLogOnce(path + " not read: " + why);
}

void RemoveLeftTemporariesOf(std::string_view name) {
  const std::string path = plat::ResolvePath(name);
  const int removed = plat::RemoveLeftTemporaries(path);
  if (removed > 0)
    WriteLog(std::string(name) + ": " + std::to_string(removed) + " temporary " +
             (removed == 1 ? "file" : "files") + " of an interrupted save removed");
}
