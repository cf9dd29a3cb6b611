// The whole-file saves' temporary files on Windows: how they are named and
// made, and the sweep that removes those a stopped writer left.
#include "platform/win32/files_win32.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/files_detail.h"

namespace plat {
namespace files_win32 {

HANDLE MakeTempBeside(const std::string& path, std::string& tempPath) {
  static LONG counter = 0;
  const std::string dir = ParentOf(path);
  const std::string stem = "." + BaseOf(path) + ".tmp" + std::to_string(GetCurrentProcessId()) + "_";
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = files_detail::JoinPath(dir, stem + std::to_string(InterlockedIncrement(&counter)));
    HANDLE h = CreateFileW(Wide(tempPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) return h;
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  tempPath.clear();
  return INVALID_HANDLE_VALUE;
}

}  // namespace files_win32

namespace {

using files_detail::JoinPath;
using files_win32::BaseOf;
using files_win32::Narrow;
using files_win32::ParentOf;
using files_win32::Wide;

// The name of the file a temporary of that name was written for, or "" when
// the name is not one MakeTempBeside gives: "." + name + ".tmp" + the
// writer's process id, "_", a count. *pid gets the writer's process id.
std::string TempTarget(const std::string& n, DWORD* pid) {
  const auto digits = [](std::string_view t) {
    return !t.empty() && t.size() <= 10 &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const size_t bar = n.rfind('_');
  const size_t tmp = n.rfind(".tmp", bar);
  if (n.size() < 2 || n[0] != '.' || bar == std::string::npos || tmp == std::string::npos ||
      tmp < 2 || !digits(std::string_view(n).substr(tmp + 4, bar - tmp - 4)) ||
      !digits(std::string_view(n).substr(bar + 1)))
    return {};
  *pid = DWORD(std::strtoul(n.substr(tmp + 4, bar - tmp - 4).c_str(), nullptr, 10));
  return n.substr(1, tmp - 1);
}

// Removes the temporary files of dir whose names start with stem ("." for
// all) and whose writer no longer runs; the names of the files they were
// written for, one per file removed.
std::vector<std::string> RemoveTempsOf(const std::string& dir, const std::string& stem,
                                       const std::string& onlyTarget) {
  std::vector<std::string> removedFor;
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileExW(Wide(JoinPath(dir, stem + "*")).c_str(), FindExInfoBasic, &fd,
                              FindExSearchNameMatch, nullptr, 0);
  if (h == INVALID_HANDLE_VALUE) return removedFor;
  do {
    std::string n;
    if (fd.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    DWORD pid = 0;
    std::string target;
    if (!Narrow(fd.cFileName, n) || (target = TempTarget(n, &pid)).empty()) continue;
    if (!onlyTarget.empty() && target != onlyTarget) continue;
    // A writer that still runs may be between closing its file and moving
    // it: its files are left to it (a file it holds open cannot be
    // deleted anyway, it is opened unshared).
    bool running = pid == GetCurrentProcessId();
    if (HANDLE p = running ? nullptr : OpenProcess(SYNCHRONIZE, FALSE, pid)) {
      running = WaitForSingleObject(p, 0) == WAIT_TIMEOUT;
      CloseHandle(p);
    }
    if (!running && DeleteFileW(Wide(JoinPath(dir, n)).c_str())) removedFor.push_back(target);
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  return removedFor;
}

}  // namespace

int RemoveLeftTemporaries(const std::string& path) {
  if (path.empty()) return 0;
  // A save through a link writes its temporary beside the file the link
  // names: both folders are looked at.
  const auto beside = [](const std::string& file) {
    const std::string base = BaseOf(file);
    return int(RemoveTempsOf(ParentOf(file), "." + base + ".tmp", base).size());
  };
  int removed = beside(path);
  const std::string target = FileBehindLinks(path);
  if (!target.empty() && target != path) removed += beside(target);
  return removed;
}

std::vector<std::string> RemoveLeftTemporariesIn(const std::string& folder) {
  return RemoveTempsOf(folder, ".", "");
}

}  // namespace plat
