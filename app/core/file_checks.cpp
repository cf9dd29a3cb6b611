/*
 * Tests whether files can be used, logs why one cannot, and clears or reports what saves leave
 * behind. Functions taking a Windows-style name resolve it with plat::ResolvePath first, while
 * ReadRefusal and WriteScratchFile expect a path that is already resolved. ReadRefusal supplies
 * the reason that LogUnreadableFile logs, and both cleaning functions report through LogRemoved.
 */
#include "app/core/file_checks.h"

#include <algorithm>
#include <string>
#include <vector>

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
  // Looks at the first character after the last slash, or at the start of a path without one.
  if (path[slash == std::string::npos ? 0 : slash + 1] == '.') return false;  // hidden

  uint32_t t0 = plat::TickMs();
  if (gTestDelayMs) plat::SleepMs(gTestDelayMs);
  auto size = plat::FileSize(path);
  bool exists = size.has_value() && *size > 0;
  // Unsigned subtraction keeps the elapsed time right even when the tick counter wraps between the
  // two readings.
  if (plat::TickMs() - t0 > 100) {
    uint32_t ms = plat::TickMs() - t0;
    WriteLog("time to access file " + std::string(name) + " " + std::to_string(ms));
  }
  return exists;
}

std::string ReadRefusal(const std::string& path) {
  // Tested before opening, so that "missing" stays a fixed word callers can compare with.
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

namespace {

void LogRemoved(std::string_view name, size_t removed) {
  if (removed > 0)
    WriteLog(std::string(name) + ": " + std::to_string(removed) + " temporary " +
             (removed == 1 ? "file" : "files") + " of an interrupted save removed");
}

}  // namespace

void RemoveLeftTemporariesOf(std::string_view name) {
  const std::string path = plat::ResolvePath(name);
  // A negative result is raised to 0 first; cast to size_t it would become a huge count.
  LogRemoved(name, static_cast<size_t>(std::max(plat::RemoveLeftTemporaries(path), 0)));
}

void RemoveLeftTemporariesOfSaves() {
  // Every folder a writer of the program saves into: settings, positions,
  // logs and CSV logs (working folder), sessions and page files (configs),
  // moved databases (data), approach reports (reports), terrain tiles.
  static constexpr const char* kFolders[] = {"", ".\\configs\\", ".\\data\\", ".\\reports\\",
                                             ".\\terrain\\"};
  // The empty name stands for the working folder: it is opened as "." but adds nothing to the
  // logged names.
  for (const char* folder : kFolders) {
    const std::string path = *folder ? plat::ResolvePath(folder) : std::string(".");
    if (path.empty() || !plat::IsFolder(path)) continue;
    std::vector<std::string> removedFor = plat::RemoveLeftTemporariesIn(path);
    // Sorting puts equal names side by side, so each run gives one log line: b, a, b becomes a, b,
    // b and logs a with 1 and b with 2.
    std::sort(removedFor.begin(), removedFor.end());
    for (size_t i = 0; i < removedFor.size();) {
      // Starting at i makes the inner loop advance at least once, so the outer loop ends.
      size_t j = i;
      while (j < removedFor.size() && removedFor[j] == removedFor[i]) ++j;
      LogRemoved(std::string(folder) + removedFor[i], j - i);
      i = j;
    }
  }
}

plat::OwnWrite WriteScratchFile(const std::string& scratchPath, std::string_view bytes,
                                std::string_view scratchName, std::string_view targetName,
                                std::string_view who) {
  // Only kNameTaken is logged here; the caller must check the result for other failures.
  const plat::OwnWrite wrote = plat::WriteOwnFileAtomic(scratchPath, bytes);
  // Once per run: a builder that runs again (the failure pages are
  // installed twice when a type has hand-written pages) meets the same.
  if (wrote == plat::OwnWrite::kNameTaken)
    WriteLogOnce(std::string(who) + std::string(scratchName) + ": " + plat::LastFileError() +
                 "; left as it is, " + std::string(targetName) + " is written without it");
  return wrote;
}
