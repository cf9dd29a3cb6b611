// The whole-file saves' temporary files on POSIX: how they are named, made
// and held, and the sweep that removes those a stopped writer left.
#include "platform/files.h"
#include "platform/posix/files_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace plat {
namespace {

using files_posix::BaseOf;
using files_posix::ParentOf;

// Temporary files beside path are named "." + its name + ".tmp" + six
// letters or digits (mkstemp's), hidden so that listings never show them.
std::string TempStem(const std::string& path) { return "." + BaseOf(path) + ".tmp"; }

constexpr size_t kUnique = 6;  // the letters mkstemp puts in place of XXXXXX

bool IsTempOf(std::string_view name, std::string_view stem) {
  if (name.size() != stem.size() + kUnique || name.substr(0, stem.size()) != stem) return false;
  for (char c : name.substr(stem.size())) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

// The name of the file a temporary of that name was written for, or "" when
// the name is not one TempStem gives (whatever the file).
std::string TempTarget(std::string_view name) {
  constexpr std::string_view kTmp = ".tmp";
  if (name.size() < 1 + 1 + kTmp.size() + kUnique || name[0] != '.') return {};
  const std::string target(name.substr(1, name.size() - 1 - kTmp.size() - kUnique));
  return IsTempOf(name, TempStem(target)) ? target : std::string();
}

// Removes dir/name when it is a temporary file nobody holds: removed only
// while this lock is held, which no running writer's temporary file gives,
// and only if the name still leads to the file locked (not to one made
// under it since). Never follows a link, never waits on what is no file.
bool RemoveUnheldTemp(const std::string& dir, const char* name) {
  const std::string temp = (dir == "/" ? "" : dir) + "/" + name;
  const int fd = open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) return false;
  struct stat held, named;
  const bool removed = fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
                       flock(fd, LOCK_EX | LOCK_NB) == 0 && lstat(temp.c_str(), &named) == 0 &&
                       named.st_dev == held.st_dev && named.st_ino == held.st_ino &&
                       unlink(temp.c_str()) == 0;
  close(fd);
  return removed;
}

}  // namespace

namespace files_posix {

int MakeTempBeside(const std::string& path, std::string& tempPath) {
  std::string dir = ParentOf(path);
  for (int attempt = 0; attempt < 10; ++attempt) {
    tempPath = (dir == "/" ? "" : dir) + "/" + TempStem(path) + "XXXXXX";
    std::vector<char> buf(tempPath.begin(), tempPath.end());
    buf.push_back('\0');
    int fd = mkostemp(buf.data(), O_CLOEXEC);
    if (fd < 0) return fd;
    tempPath.assign(buf.data());
    // Between mkstemp and the lock a cleaner may have found the new file
    // unheld and removed it: then it has no name left, and another is made.
    struct stat st;
    if (flock(fd, LOCK_EX) == 0 && fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    close(fd);
  }
  errno = EEXIST;
  return -1;
}

}  // namespace files_posix

namespace {

// The temporaries of path's own name in path's own folder.
int RemoveLeftTemporariesBeside(const std::string& path) {
  const std::string dir = ParentOf(path), stem = TempStem(path);
  DIR* d = opendir(dir.c_str());
  if (!d) return 0;
  int removed = 0;
  while (dirent* e = readdir(d))
    if (IsTempOf(e->d_name, stem) && RemoveUnheldTemp(dir, e->d_name)) ++removed;
  closedir(d);
  return removed;
}

}  // namespace

int RemoveLeftTemporaries(const std::string& path) {
  if (path.empty()) return 0;
  // A save through a link writes its temporary beside the file the link
  // names: both folders are looked at.
  int removed = RemoveLeftTemporariesBeside(path);
  const std::string target = FileBehindLinks(path);
  if (!target.empty() && target != path) removed += RemoveLeftTemporariesBeside(target);
  return removed;
}

std::vector<std::string> RemoveLeftTemporariesIn(const std::string& folder) {
  std::vector<std::string> removedFor;
  const std::string dir = folder.empty() ? "." : folder;
  DIR* d = opendir(dir.c_str());
  if (!d) return removedFor;
  while (dirent* e = readdir(d)) {
    std::string target = TempTarget(e->d_name);
    if (!target.empty() && RemoveUnheldTemp(dir, e->d_name))
      removedFor.push_back(std::move(target));
  }
  closedir(d);
  return removedFor;
}

}  // namespace plat
