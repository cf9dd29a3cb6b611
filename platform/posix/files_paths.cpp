// Names on POSIX: ResolvePath, the tests on a name, removing a file and
// making a folder.
#include "platform/files.h"
#include "platform/files_detail.h"
#include "platform/posix/files_posix.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace plat {
namespace files_posix {

std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace files_posix

namespace {

using files_detail::IsWindowsAbsolute;

// Finds the entry of dir whose name equals comp without regard to case; an
// exact match wins, else the first match in byte order.
std::optional<std::string> FindEntryNoCase(const std::string& dir, const std::string& comp) {
  std::string probe = dir.empty() ? comp : (dir == "/" ? "/" + comp : dir + "/" + comp);
  struct stat st;
  if (lstat(probe.c_str(), &st) == 0) return comp;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* e = readdir(d)) {
    std::string_view n(e->d_name);
    if (n == "." || n == "..") continue;
    if (EqualsNoCase(n, comp) && (!best || n < *best)) best = std::string(n);
  }
  closedir(d);
  return best;
}

}  // namespace

// ---------------------------------------------------------------- paths

std::string ResolvePath(std::string_view name) {
  if (name.empty()) return {};
  std::string base;  // "" = working folder
  std::string_view rest = name;
  // A Windows name first: "//server/share" is a share of the simulator's
  // computer, not this computer's root.
  if (IsWindowsAbsolute(name)) {
    std::string_view mapped;
    if (!files_detail::MapThroughMounts(name, base, mapped)) return {};
    rest = mapped;
  } else if (name[0] == '/') {
    base = "/";
    rest = name.substr(1);
  }
  return files_detail::WalkComponents(std::move(base), rest, FindEntryNoCase);
}

// ---------------------------------------------------------------- links

std::string FileBehindLinks(const std::string& path) {
  // As many links as the system itself follows in one name.
  constexpr int kMostLinks = 40;
  std::string at = path;
  for (int hop = 0; hop <= kMostLinks; ++hop) {
    struct stat st;
    if (at.empty() || lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    char text[4096];
    const ssize_t n = readlink(at.c_str(), text, sizeof text);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof text) {
      files_detail::NoteFileError(n < 0 ? errno : ENAMETOOLONG);
      return {};
    }
    const std::string to(text, static_cast<size_t>(n));
    if (to[0] == '/' || at.find('/') == std::string::npos) {
      at = to;
    } else {
      const std::string dir = files_posix::ParentOf(at);
      at = (dir == "/" ? "" : dir) + "/" + to;
    }
  }
  files_detail::NoteFileError(ELOOP);
  return {};
}

// ---------------------------------------------------------------- tests

bool FileExists(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<int64_t> FileSize(const std::string& path) {
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<int64_t>(st.st_size);
}

std::optional<int64_t> FileMTime(const std::string& path) {
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// ---------------------------------------------------------------- remove, make

bool RemoveFile(const std::string& path) {
  if (path.empty()) return false;
  struct stat st;
  // Missing: gone already. A link to nothing stays: it is no file.
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT && lstat(path.c_str(), &st) != 0;
  // A named pipe, a device or a socket belongs to the program that made it.
  if (!S_ISREG(st.st_mode)) return false;
  if (unlink(path.c_str()) == 0) return true;
  return errno == ENOENT;
}

bool RemoveOwnFile(const std::string& path) {
  struct stat st;
  // Looked at by the name itself: a link is never followed.
  if (path.empty() || lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return unlink(path.c_str()) == 0;
}

bool MakeDir(const std::string& path) {
  if (path.empty()) return false;
  if (mkdir(path.c_str(), 0755) == 0) return true;
  return IsFolder(path);
}

}  // namespace plat
