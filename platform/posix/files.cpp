// Index: case mapping; mount points; ResolvePath; file tests; reading and
// the atomic writers; listing; line splitting.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace plat {

// ---------------------------------------------------------------- case

char LowerCp1252(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  // Accented capitals 0xC0..0xDE except the multiplication sign 0xD7.
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  switch (u) {
    case 0x8A: return static_cast<char>(0x9A);  // S caron
    case 0x8C: return static_cast<char>(0x9C);  // OE
    case 0x8E: return static_cast<char>(0x9E);  // Z caron
    case 0x9F: return static_cast<char>(0xFF);  // Y diaeresis
    default: return c;
  }
}

char UpperCp1252(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  switch (u) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return c;
  }
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerCp1252(a[i]) != LowerCp1252(b[i])) return false;
  return true;
}

namespace {

std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = LowerCp1252(c);
  return r;
}

bool IsSep(char c) { return c == '\\' || c == '/'; }

// ---------------------------------------------------------------- mounts

std::mutex gMountMutex;
bool gMountsSet = false;
std::vector<MountPoint> gMounts;

std::vector<MountPoint> CurrentMounts() {
  std::lock_guard<std::mutex> lock(gMountMutex);
  if (!gMountsSet) {
    const char* env = std::getenv("VELTRANE_MOUNTS");
    gMounts = env ? ParseMountPoints(env) : std::vector<MountPoint>{};
    gMountsSet = true;
  }
  return gMounts;
}

// Windows prefix without trailing separators, "/" as "\", lower case.
std::string NormalPrefix(std::string_view p) {
  std::string r;
  for (char c : p) r += IsSep(c) ? '\\' : LowerCp1252(c);
  while (!r.empty() && r.back() == '\\') r.pop_back();
  return r;
}

bool IsWindowsAbsolute(std::string_view s) {
  if (s.empty()) return false;
  if (s[0] == '\\') return true;  // "\\server\share" or "\dir" on the current drive
  unsigned char c0 = static_cast<unsigned char>(s[0]);
  return s.size() >= 2 && s[1] == ':' && ((c0 | 0x20) >= 'a' && (c0 | 0x20) <= 'z');
}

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

bool WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// A temporary file beside path, hidden so that listings never show it.
int MakeTempBeside(const std::string& path, std::string& tempPath) {
  std::string dir = ParentOf(path);
  tempPath = (dir == "/" ? "" : dir) + "/." + BaseOf(path) + ".tmpXXXXXX";
  std::vector<char> buf(tempPath.begin(), tempPath.end());
  buf.push_back('\0');
  int fd = mkstemp(buf.data());
  if (fd >= 0) tempPath.assign(buf.data());
  return fd;
}

// Gives a new file the mode of the one it replaces, else rw-r--r--.
void SetModeFor(int fd, const std::string& path) {
  struct stat st;
  mode_t mode = 0644;
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 07777;
  fchmod(fd, mode);
}

// Makes the rename itself durable; failure here loses nothing.
void SyncFolder(const std::string& path) {
  int dfd = open(ParentOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
}

// Finishes a temporary file: flush, close, rename over path. Removes the
// temporary file on any failure.
bool CommitTemp(int fd, const std::string& tempPath, const std::string& path) {
  bool ok = fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  if (ok) ok = rename(tempPath.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(tempPath.c_str());
    return false;
  }
  SyncFolder(path);
  return true;
}

}  // namespace

std::vector<MountPoint> ParseMountPoints(std::string_view text) {
  std::vector<MountPoint> out;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find(';', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view pair = text.substr(pos, end - pos);
    size_t eq = pair.find('=');
    if (eq != std::string_view::npos && eq > 0 && eq + 1 < pair.size())
      out.push_back({std::string(pair.substr(0, eq)), std::string(pair.substr(eq + 1))});
    pos = end + 1;
  }
  return out;
}

std::vector<MountPoint> MountPoints() {
  return CurrentMounts();
}

void SetMountPoints(std::vector<MountPoint> mounts) {
  std::lock_guard<std::mutex> lock(gMountMutex);
  gMounts = std::move(mounts);
  gMountsSet = true;
}

// ---------------------------------------------------------------- paths

std::string ResolvePath(std::string_view name) {
  if (name.empty()) return {};
  std::string base;  // "" = working folder
  std::string_view rest = name;
  if (name[0] == '/') {
    base = "/";
    rest = name.substr(1);
  } else if (IsWindowsAbsolute(name)) {
    std::string lowered = NormalPrefix(name);
    const MountPoint* best = nullptr;
    size_t bestLen = 0;
    std::vector<MountPoint> mounts = CurrentMounts();
    for (const MountPoint& m : mounts) {
      std::string p = NormalPrefix(m.windowsPrefix);
      if (p.empty() || p.size() < bestLen || lowered.compare(0, p.size(), p) != 0) continue;
      // The prefix must end at a separator: "C:\FS" is not a prefix of "C:\FSX".
      if (lowered.size() > p.size() && lowered[p.size()] != '\\') continue;
      best = &m;
      bestLen = p.size();
    }
    if (!best) return {};
    // bestLen counts characters of the normalised name, which has the
    // trailing separators of name only where more follows.
    base = best->localFolder;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    rest = name.substr(std::min(bestLen, name.size()));
  }

  std::vector<std::string> comps;
  std::string cur;
  for (char c : rest) {
    if (IsSep(c)) {
      if (!cur.empty() && cur != ".") comps.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty() && cur != ".") comps.push_back(cur);
  bool trailingSep = !rest.empty() && IsSep(rest.back()) && (!comps.empty() || !base.empty());

  std::string path = base;
  bool searching = true;  // stop scanning once a folder is missing
  for (const std::string& comp : comps) {
    std::string use = comp;
    if (searching && comp != "..") {
      auto found = FindEntryNoCase(path, comp);
      if (found)
        use = *found;
      else
        searching = false;
    }
    if (path.empty())
      path = use;
    else if (path == "/")
      path += use;
    else
      path += "/" + use;
  }
  if (path.empty()) path = ".";
  if (trailingSep && path.back() != '/') path += "/";
  return path;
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

// ---------------------------------------------------------------- read/write

bool ReadFileBytes(const std::string& path, std::string& out) {
  out.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return false;
  }
  if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      close(fd);
      out.clear();
      return false;
    }
    if (r == 0) break;
    out.append(buf, static_cast<size_t>(r));
  }
  close(fd);
  return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  std::string temp;
  int fd = MakeTempBeside(path, temp);
  if (fd < 0) return false;
  SetModeFor(fd, path);
  if (!WriteAll(fd, bytes.data(), bytes.size())) {
    close(fd);
    unlink(temp.c_str());
    return false;
  }
  return CommitTemp(fd, temp, path);
}

bool AppendFile(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  ok = (close(fd) == 0) && ok;
  return ok;
}

bool CopyFileComplete(const std::string& src, const std::string& dst) {
  if (src.empty() || dst.empty()) return false;
  int in = open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st;
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(in);
    return false;
  }
  std::string temp;
  int out = MakeTempBeside(dst, temp);
  if (out < 0) {
    close(in);
    return false;
  }
  fchmod(out, st.st_mode & 07777);
  int64_t copied = 0;
  bool ok = true;
  char buf[65536];
  for (;;) {
    ssize_t r = ::read(in, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      ok = false;
      break;
    }
    if (r == 0) break;
    if (!WriteAll(out, buf, static_cast<size_t>(r))) {
      ok = false;
      break;
    }
    copied += r;
  }
  close(in);
  // A source that changed size while being copied is not a complete copy.
  if (!ok || copied != static_cast<int64_t>(st.st_size)) {
    close(out);
    unlink(temp.c_str());
    return false;
  }
  if (!CommitTemp(out, temp, dst)) return false;
  return FileSize(dst) == copied;
}

bool RemoveFile(const std::string& path) {
  if (path.empty()) return false;
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
  if (unlink(path.c_str()) == 0) return true;
  return errno == ENOENT;
}

bool MakeDir(const std::string& path) {
  if (path.empty()) return false;
  if (mkdir(path.c_str(), 0755) == 0) return true;
  return IsFolder(path);
}

// ---------------------------------------------------------------- listing

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  auto match = [](std::string_view p, std::string_view n) {
    size_t pi = 0, ni = 0, starP = std::string_view::npos, starN = 0;
    while (ni < n.size()) {
      if (pi < p.size() && (p[pi] == '?' || LowerCp1252(p[pi]) == LowerCp1252(n[ni]))) {
        ++pi;
        ++ni;
      } else if (pi < p.size() && p[pi] == '*') {
        starP = pi++;
        starN = ni;
      } else if (starP != std::string_view::npos) {
        pi = starP + 1;
        ni = ++starN;
      } else {
        return false;
      }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
  };
  if (match(pattern, name)) return true;
  // As on Windows, "x*.*" also finds names without an extension.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos)
    return match(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view wildcard) {
  std::vector<std::string> names;
  std::string dir = folder.empty() ? "." : folder;
  DIR* d = opendir(dir.c_str());
  if (!d) return names;
  while (dirent* e = readdir(d)) {
    std::string n(e->d_name);
    if (n.empty() || n[0] == '.') continue;  // hidden files, our temporaries
    if (!WildcardMatch(wildcard, n)) continue;
    if (!IsRegularFile(dir + "/" + n)) continue;
    names.push_back(std::move(n));
  }
  closedir(d);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string la = Lower(a), lb = Lower(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

// ---------------------------------------------------------------- lines

std::vector<std::string> SplitLinesCr(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace plat
