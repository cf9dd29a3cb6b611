// Finding the link's shared block from the test: it is an anonymous memory
// file labelled with the block's name, which shows in this process's
// descriptor table as "/memfd:<name> (deleted)" while the client holds it.
#pragma once
#include <cstdlib>
#include <string>

#ifdef _WIN32
// On Windows the block is a named file mapping: it is held while a mapping
// of that name can be opened.
#include <windows.h>

namespace vt_test {

inline bool BlockHeld(const std::string& name) {
  HANDLE m = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
  if (!m) return false;
  CloseHandle(m);
  return true;
}

}  // namespace vt_test
#else
#include <dirent.h>
#include <unistd.h>

namespace vt_test {

// The descriptor of the block of that name that this process holds, or -1.
inline int HeldBlockFd(const std::string& name) {
  const std::string want = "/memfd:" + name + " (deleted)";
  int found = -1;
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return -1;
  while (dirent* e = readdir(dir)) {
    char target[512];
    std::string link = std::string("/proc/self/fd/") + e->d_name;
    ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    if (n <= 0) continue;
    target[n] = '\0';
    if (want == target) found = std::atoi(e->d_name);
  }
  closedir(dir);
  return found;
}

inline bool BlockHeld(const std::string& name) { return HeldBlockFd(name) >= 0; }

}  // namespace vt_test
#endif
