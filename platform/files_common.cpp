// The system-independent half of the files: Windows-1252 case mapping, the
// mount points, wildcards, line splitting and the name order of listings.
#include <algorithm>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/files.h"
#include "platform/files_detail.h"

namespace plat {

// ---------------------------------------------------------------- case

char LowerCp1252(char c) {
  // Plain char may be signed, and then bytes from 0x80 up would be negative and miss the ranges
  // below.
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  // Accented capitals 0xC0..0xDE except the multiplication sign 0xD7.
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  // These pairs don't lie 32 apart: 0x8A to 0x9A is 16, 0x9F to 0xFF is 96.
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
  // 0xF7, the division sign, is no partner of 0xD7. 0xFF stays out because its capital is 0x9F,
  // and sharp s (0xDF) lies below the range and is returned unchanged.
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

// ---------------------------------------------------------------- mounts

std::mutex gMountMutex;
bool gMountsSet = false;
std::vector<MountPoint> gMounts;

std::vector<MountPoint> CurrentMounts() {
  std::lock_guard<std::mutex> lock(gMountMutex);
  // The environment is read on first use, unless SetMountPoints came before; ResetMountPoints
  // makes the next call read it again.
  if (!gMountsSet) {
    const char* env = std::getenv("VELTRANE_MOUNTS");
    gMounts = env ? ParseMountPoints(env) : std::vector<MountPoint>{};
    gMountsSet = true;
  }
  // A copy made under the lock, so callers can walk the list while another thread replaces it.
  return gMounts;
}

// Windows prefix without trailing separators, "/" as "\", lower case.
std::string NormalPrefix(std::string_view p) {
  std::string r;
  // One character out for each one in, so a length measured here is also a position in p;
  // MapThroughMounts cuts the original name by it.
  for (char c : p) r += files_detail::IsSep(c) ? '\\' : LowerCp1252(c);
  while (!r.empty() && r.back() == '\\') r.pop_back();
  return r;
}

}  // namespace

std::vector<MountPoint> ParseMountPoints(std::string_view text) {
  std::vector<MountPoint> out;
  size_t pos = 0;
  // The last pair sets pos to size + 1, which ends the loop. Empty text gives one empty pair,
  // dropped below.
  while (pos <= text.size()) {
    size_t end = text.find(';', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view pair = text.substr(pos, end - pos);
    size_t eq = pair.find('=');
    // Both sides must be non-empty: "C:\SIM=/srv/sim;D:=;x" gives one mount point. The first "="
    // divides, so a folder may contain further ones.
    if (eq != std::string_view::npos && eq > 0 && eq + 1 < pair.size())
      out.push_back({std::string(pair.substr(0, eq)), std::string(pair.substr(eq + 1))});
    pos = end + 1;
  }
  return out;
}

std::vector<MountPoint> MountPoints() {
  return CurrentMounts();
}

void ResetMountPoints() {
  std::lock_guard<std::mutex> lock(gMountMutex);
  gMounts.clear();
  gMountsSet = false;
}

void SetMountPoints(std::vector<MountPoint> mounts) {
  std::lock_guard<std::mutex> lock(gMountMutex);
  gMounts = std::move(mounts);
  // An empty list counts as set too, and keeps the environment from being read.
  gMountsSet = true;
}

namespace {
// Each thread keeps its own last failure. Of this and the refusal at most one is set, as each Note
// function clears the other.
thread_local int gLastFileError = 0;
thread_local const char* gLastFileRefusal = nullptr;  // a kind refused, in words
}  // namespace

std::string LastFileError() {
  if (gLastFileRefusal) return gLastFileRefusal;
  if (gLastFileError == 0) return "reason unknown";
  // A name whose folder part names a file: said as what stands there is
  // said ("a folder, not a file").
  if (gLastFileError == ENOTDIR) return "a file, not a folder";
  std::string why = std::strerror(gLastFileError);
  if (!why.empty() && why[0] >= 'A' && why[0] <= 'Z') why[0] = char(why[0] - 'A' + 'a');
  return why;
}

namespace files_detail {

void NoteFileError(int error) {
  gLastFileError = error;
  gLastFileRefusal = nullptr;
}

void NoteFileRefused(const char* words) {
  gLastFileError = 0;
  gLastFileRefusal = words;
}


bool IsSep(char c) { return c == '\\' || c == '/'; }

bool IsWindowsAbsolute(std::string_view s) {
  if (s.empty()) return false;
  if (s[0] == '\\') return true;  // "\\server\share" or "\dir" on the current drive
  // A share written with "/" ("//server/share"): never a name of this
  // computer's own (those start with one "/").
  if (s.size() >= 2 && IsSep(s[0]) && IsSep(s[1])) return true;
  unsigned char c0 = static_cast<unsigned char>(s[0]);
  // Setting bit 0x20 folds ASCII capitals: "C" (0x43) becomes "c" (0x63). No separator is asked
  // for, so "C:file" counts as well.
  return s.size() >= 2 && s[1] == ':' && ((c0 | 0x20) >= 'a' && (c0 | 0x20) <= 'z');
}

bool MapThroughMounts(std::string_view name, std::string& localBase, std::string_view& rest) {
  std::string lowered = NormalPrefix(name);
  const MountPoint* best = nullptr;
  size_t bestLen = 0;
  // This copy must outlive best, which points into it.
  std::vector<MountPoint> mounts = CurrentMounts();
  for (const MountPoint& m : mounts) {
    std::string p = NormalPrefix(m.windowsPrefix);
    // Only shorter prefixes are passed over, so of two equal ones the later in the list wins. An
    // empty prefix would match every name.
    if (p.empty() || p.size() < bestLen || lowered.compare(0, p.size(), p) != 0) continue;
    // The prefix must end at a separator: "C:\SIM" is not a prefix of "C:\SIMS".
    if (lowered.size() > p.size() && lowered[p.size()] != '\\') continue;
    best = &m;
    bestLen = p.size();
  }
  if (!best) return false;
  // bestLen counts characters of the normalised name, which has the
  // trailing separators of name only where more follows.
  localBase = best->localFolder;
  while (localBase.size() > 1 && localBase.back() == '/') localBase.pop_back();
  // Cut from name itself, so rest keeps its spelling and leading separator: with the prefix
  // "C:\SIM", "C:\SIM\Gauges\a.bmp" leaves "\Gauges\a.bmp". It is a view, valid only as long as
  // the characters behind name.
  rest = name.substr(std::min(bestLen, name.size()));
  return true;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (IsSep(dir.back()) || (dir.size() == 2 && dir[1] == ':')) return dir + name;
  return dir + "/" + name;
}

std::string WalkComponents(std::string base, std::string_view rest, EntryLookup lookup) {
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
  // Worked out before base is moved from below.
  const bool trailingSep = !rest.empty() && IsSep(rest.back()) && (!comps.empty() || !base.empty());

  std::string path = std::move(base);
  bool searching = true;  // stop looking once a folder is missing
  for (const std::string& comp : comps) {
    std::string use = comp;
    // A ".." is joined on as it stands and doesn't end the search. With base "/srv", rest
    // "\GAUGES\New\a.bmp" and only "Gauges" on disk, the result is "/srv/Gauges/New/a.bmp", and
    // a.bmp is never looked up.
    if (searching && comp != "..") {
      if (auto found = lookup(path, comp))
        use = std::move(*found);
      else
        searching = false;
    }
    path = JoinPath(path, use);
  }
  // (A trailing separator always comes with a component or a base.)
  if (path.empty()) return std::string(".");
  if (trailingSep && path.back() != '/') path += '/';
  return path;
}

void SortNoCase(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string la = Lower(a), lb = Lower(b);
    // The byte order settles names that differ only in case, since std::sort may leave equal
    // elements in either order.
    return la != lb ? la < lb : a < b;
  });
}

}  // namespace files_detail

// ---------------------------------------------------------------- listing

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // Greedy match that remembers only the last "*". "a*b" on "axbyb" first pairs "b" with the
  // middle one, fails at "y", goes back to the star, lets it take one character more each time and
  // ends on the last "b".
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
    // Left-over stars match nothing, but a left-over "?" fails: "a?" doesn't match "a".
    return pi == p.size();
  };
  if (match(pattern, name)) return true;
  // As on Windows, "x*.*" also finds names without an extension.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos)
    return match(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

// ---------------------------------------------------------------- lines

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // CR LF is one line end, while a lone CR or LF also ends a line: "a\r\n\nb" gives "a", "" and
    // "b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Text that ends in a line break gets no extra empty line, and empty text gives no lines.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// ---------------------------------------------------------------- InputFileBuf

InputFileBuf::int_type InputFileBuf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  // place_ is the file offset of the buffer's start, so it moves past the used block before the
  // next read overwrites it.
  place_ += egptr() - eback();
  const int64_t got = file_.Read(buf_, sizeof buf_);
  if (got <= 0) {
    // Emptying the get area keeps a repeated call at the end from adding the same block to place_
    // again.
    setg(buf_, buf_, buf_);
    return traits_type::eof();
  }
  setg(buf_, buf_, buf_ + got);
  return traits_type::to_int_type(*gptr());
}

InputFileBuf::pos_type InputFileBuf::seekoff(off_type off, std::ios_base::seekdir dir,
                                             std::ios_base::openmode which) {
  // The file's own position is already behind the whole buffered block, so the reader's position
  // is counted from the buffer.
  const int64_t here = place_ + (gptr() - eback());
  const int64_t base = dir == std::ios_base::beg   ? 0
                       : dir == std::ios_base::cur ? here
                                                   : file_.Size();
  return seekpos(pos_type(off_type(base + off)), which);
}

InputFileBuf::pos_type InputFileBuf::seekpos(pos_type pos, std::ios_base::openmode) {
  const auto to = static_cast<int64_t>(off_type(pos));
  // A failed seek returns before place_ or the buffer changes, so both still agree.
  if (!file_.Seek(to)) return pos_type(off_type(-1));
  place_ = to;
  // The empty get area makes the next read go through underflow, which fills the buffer from the
  // new position.
  setg(buf_, buf_, buf_);
  return pos;
}

}  // namespace plat
