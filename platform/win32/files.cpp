// Files on Windows. Index: name conversion; ResolvePath; file tests;
// reading and the atomic writers; mapped files; listing. The system-independent half is
// files_common.cpp.
//
// Names are bytes in the system's ANSI code page, as the rest of the
// Windows side has them (the executable's path, the command line); they
// are widened for the system calls, so that no conversion differs between
// what the program was given and what it opens. Paths come back with "/"
// as the separator, which every call here accepts, so that callers split
// them the same way on both systems.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/files_detail.h"

namespace plat {
namespace {

using files_detail::IsSep;
using files_detail::IsWindowsAbsolute;
using files_detail::JoinPath;

// ---------------------------------------------------------------- names

std::wstring Wide(std::string_view s) {
  if (s.empty()) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, s.data(), int(s.size()), nullptr, 0);
  std::wstring w(size_t(std::max(n, 0)), L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, s.data(), int(s.size()), w.data(), n);
  return w;
}

// The ANSI form of a name from the system; false when some character has
// none (such a file could not be opened again by that name).
bool Narrow(const wchar_t* w, std::string& out) {
  // A system whose ANSI code page is UTF-8 loses nothing, and the call
  // refuses the loss report for it.
  const bool utf8 = GetACP() == CP_UTF8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL lossy = FALSE;
  int n = WideCharToMultiByte(CP_ACP, flags, w, -1, nullptr, 0, nullptr, utf8 ? nullptr : &lossy);
  if (n <= 0 || lossy) return false;
  out.assign(size_t(n), '\0');
  WideCharToMultiByte(CP_ACP, flags, w, -1, out.data(), n, nullptr, nullptr);
  out.pop_back();  // the terminating zero
  return true;
}

std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  if (slash == 0) return path.substr(0, 1);
  if (slash == 2 && path[1] == ':') return path.substr(0, 3);  // "C:/"
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The spelling the folder entry has on disk; nullopt when it is missing.
// The file system ignores case itself, so the lookup is one call.
std::optional<std::string> EntryOnDisk(const std::string& dir, const std::string& comp) {
  if (comp.find_first_of("*?") != std::string::npos) return std::nullopt;  // no wildcards
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileExW(Wide(JoinPath(dir, comp)).c_str(), FindExInfoBasic, &fd,
                              FindExSearchNameMatch, nullptr, 0);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  FindClose(h);
  std::string name;
  if (!Narrow(fd.cFileName, name) || !EqualsNoCase(name, comp)) return comp;
  return name;
}

// ---------------------------------------------------------------- handles

struct Handle {
  HANDLE h = INVALID_HANDLE_VALUE;
  Handle() = default;
  explicit Handle(HANDLE v) : h(v) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }
  bool Close() {
    if (h == INVALID_HANDLE_VALUE) return true;
    bool ok = CloseHandle(h) != 0;
    h = INVALID_HANDLE_VALUE;
    return ok;
  }
  bool ok() const { return h != INVALID_HANDLE_VALUE; }
};

// Readers let writers replace or remove the file meanwhile, as on POSIX.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE OpenForReading(const std::string& path) {
  return CreateFileW(Wide(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

// Opens path for reading as every reader does, into `in`: a folder, and
// (looked at on the open handle) a pipe or a device ("NUL", "CON", "COM1"),
// are refused before a byte is read, with the reason noted.
bool OpenDiskFile(const std::string& path, Handle& in) {
  if (path.empty()) return false;
  if (IsFolder(path)) {
    files_detail::NoteFileError(EISDIR);
    return false;
  }
  // Opening never waits here: a busy pipe is refused by the system at once.
  in.h = OpenForReading(path);
  if (!in.ok()) return false;
  const DWORD type = GetFileType(in.h);
  if (type != FILE_TYPE_DISK) {
    files_detail::NoteFileRefused(type == FILE_TYPE_PIPE ? "a named pipe, not a file"
                                                         : "a device, not a file");
    in.Close();
    return false;
  }
  return true;
}

bool WriteAll(HANDLE h, const char* p, size_t n) {
  while (n > 0) {
    DWORD chunk = DWORD(std::min<size_t>(n, 1u << 30)), wrote = 0;
    if (!WriteFile(h, p, chunk, &wrote, nullptr) || wrote == 0) return false;
    p += wrote;
    n -= wrote;
  }
  return true;
}

// A new temporary file beside path, its name starting with "." so that
// listings never show it; created exclusively, so two writers never share
// one.
HANDLE MakeTempBeside(const std::string& path, std::string& tempPath) {
  static LONG counter = 0;
  const std::string dir = ParentOf(path);
  const std::string stem = "." + BaseOf(path) + ".tmp" + std::to_string(GetCurrentProcessId()) + "_";
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = JoinPath(dir, stem + std::to_string(InterlockedIncrement(&counter)));
    HANDLE h = CreateFileW(Wide(tempPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) return h;
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  tempPath.clear();
  return INVALID_HANDLE_VALUE;
}

// Finishes a temporary file: flush, close, move over path. Removes the
// temporary file on any failure, so the old file stays as it was.
bool CommitTemp(Handle& temp, const std::string& tempPath, const std::string& path) {
  bool ok = FlushFileBuffers(temp.h) != 0;
  ok = temp.Close() && ok;
  if (ok) {
    ok = MoveFileExW(Wide(tempPath).c_str(), Wide(path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  }
  if (!ok) DeleteFileW(Wide(tempPath).c_str());
  return ok;
}

bool Attributes(const std::string& path, WIN32_FILE_ATTRIBUTE_DATA& data) {
  return !path.empty() &&
         GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) != 0;
}

}  // namespace

// ---------------------------------------------------------------- paths

std::string ResolvePath(std::string_view name) {
  if (name.empty()) return {};
  std::string base;  // "" = working folder
  std::string_view rest = name;
  if (name[0] == '/') {
    base = "/";  // the current drive's root
    rest = name.substr(1);
  } else if (IsWindowsAbsolute(name)) {
    std::string_view mapped;
    if (files_detail::MapThroughMounts(name, base, mapped)) {
      rest = mapped;
    } else if (name.size() >= 2 && IsSep(name[0]) && IsSep(name[1])) {
      // "\\server\share": the share is the root; it is used as it is.
      size_t server = name.find_first_of("\\/", 2);
      size_t share = server == std::string_view::npos ? server : name.find_first_of("\\/", server + 1);
      std::string_view root = name.substr(0, share);
      for (char c : root) base += IsSep(c) ? '/' : c;
      base += '/';
      rest = share == std::string_view::npos ? std::string_view{} : name.substr(share + 1);
    } else if (name[0] == '\\') {
      base = "/";
      rest = name.substr(1);
    } else {
      // "C:\..." is used as it is; "C:rel" stays relative to that drive.
      base = std::string(name.substr(0, 2));
      rest = name.substr(2);
      if (!rest.empty() && IsSep(rest[0])) {
        base += '/';
        rest.remove_prefix(1);
      }
    }
  }

  return files_detail::WalkComponents(std::move(base), rest, EntryOnDisk);
}

// ---------------------------------------------------------------- tests

bool FileExists(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA d;
  return Attributes(path, d);
}

bool IsRegularFile(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA d;
  return Attributes(path, d) && !(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA d;
  return Attributes(path, d) && (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<int64_t> FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA d;
  if (!Attributes(path, d) || (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
  return int64_t((uint64_t(d.nFileSizeHigh) << 32) | d.nFileSizeLow);
}

std::optional<int64_t> FileMTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA d;
  if (!Attributes(path, d)) return std::nullopt;
  // 100 ns ticks since 1601-01-01 UTC; 1970-01-01 is 11644473600 s later.
  const int64_t ticks =
      int64_t((uint64_t(d.ftLastWriteTime.dwHighDateTime) << 32) | d.ftLastWriteTime.dwLowDateTime);
  return (ticks - 116444736000000000LL) * 100;
}

// ---------------------------------------------------------------- read/write

bool ReadFileBytes(const std::string& path, std::string& out, int64_t maxBytes,
                   int64_t* tooLarge) {
  out.clear();
  if (tooLarge) *tooLarge = 0;
  maxBytes = std::max<int64_t>(maxBytes, 0);
  Handle in;
  if (!OpenDiskFile(path, in)) return false;
  const auto refuseTooLarge = [&](int64_t length) {
    if (tooLarge) *tooLarge = length;
    files_detail::NoteFileError(EFBIG);
    std::string().swap(out);
    return false;
  };
  LARGE_INTEGER size{};
  const bool sized = GetFileSizeEx(in.h, &size) != 0;
  if (sized && size.QuadPart > maxBytes) return refuseTooLarge(size.QuadPart);
  if (sized && size.QuadPart > 0) out.reserve(size_t(size.QuadPart));
  // One byte past the limit tells a file that reads on from one that ends
  // there.
  const uint64_t cap = uint64_t(maxBytes) + 1;
  char buf[65536];
  while (out.size() < cap) {
    DWORD got = 0;
    const DWORD want = DWORD(std::min<uint64_t>(sizeof buf, cap - out.size()));
    if (!ReadFile(in.h, buf, want, &got, nullptr)) {
      out.clear();
      return false;
    }
    if (got == 0) break;
    out.append(buf, got);
  }
  if (int64_t(out.size()) > maxBytes)
    return refuseTooLarge(std::max<int64_t>(sized ? size.QuadPart : 0, int64_t(out.size())));
  return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  if (IsFolder(path)) {
    files_detail::NoteFileRefused("a folder, not a file");
    return false;
  }
  RemoveLeftTemporariesIn(ParentOf(path));
  std::string tempPath;
  Handle temp(MakeTempBeside(path, tempPath));
  if (!temp.ok()) return false;
  if (!WriteAll(temp.h, bytes.data(), bytes.size())) {
    temp.Close();
    DeleteFileW(Wide(tempPath).c_str());
    return false;
  }
  return CommitTemp(temp, tempPath, path);
}

bool AppendFile(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  // Append-only access keeps each write at the end of the file, whoever
  // else appends to it.
  Handle out(CreateFileW(Wide(path).c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES, kShareAll,
                         nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!out.ok()) return false;
  // Only a file on disk takes a log line: a pipe or a device ("NUL",
  // "CON") is refused before a byte is written to it.
  if (GetFileType(out.h) != FILE_TYPE_DISK) {
    files_detail::NoteFileRefused(GetFileType(out.h) == FILE_TYPE_PIPE ? "a named pipe, not a file"
                                                                       : "a device, not a file");
    return false;
  }
  LARGE_INTEGER before{};
  const bool sized = GetFileSizeEx(out.h, &before) != 0;
  const bool wrote = WriteAll(out.h, bytes.data(), bytes.size());
  const bool closed = out.Close();
  if (!wrote && sized) {
    // A write the disk took only in part is cut off again, so that the
    // file never ends in half a line. The append-only handle cannot move
    // the end of the file; a second one, for writing, can.
    Handle cut(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (cut.ok() && SetFilePointerEx(cut.h, before, nullptr, FILE_BEGIN)) SetEndOfFile(cut.h);
  }
  return wrote && closed;
}

bool CopyFileComplete(const std::string& src, const std::string& dst) {
  if (src.empty() || dst.empty() || !IsRegularFile(src)) return false;
  Handle in(OpenForReading(src));
  if (!in.ok()) return false;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(in.h, &size)) return false;
  RemoveLeftTemporariesIn(ParentOf(dst));
  std::string tempPath;
  Handle out(MakeTempBeside(dst, tempPath));
  if (!out.ok()) return false;
  int64_t copied = 0;
  bool ok = true;
  char buf[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(in.h, buf, sizeof buf, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    if (!WriteAll(out.h, buf, got)) {
      ok = false;
      break;
    }
    copied += got;
  }
  in.Close();
  // A source that changed size while being copied is not a complete copy.
  if (!ok || copied != size.QuadPart) {
    out.Close();
    DeleteFileW(Wide(tempPath).c_str());
    return false;
  }
  if (!CommitTemp(out, tempPath, dst)) return false;
  return FileSize(dst) == copied;
}

namespace {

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
  const std::string base = BaseOf(path);
  return int(RemoveTempsOf(ParentOf(path), "." + base + ".tmp", base).size());
}

std::vector<std::string> RemoveLeftTemporariesIn(const std::string& folder) {
  return RemoveTempsOf(folder, ".", "");
}

// Windows has no file-size limit signal: a write past a quota fails already.
void FailWritesPastFileSizeLimit() {}

bool RemoveFile(const std::string& path) {
  if (path.empty() || IsFolder(path)) return false;
  if (DeleteFileW(Wide(path).c_str())) return true;
  DWORD e = GetLastError();
  return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;
}

bool MakeDir(const std::string& path) {
  if (path.empty()) return false;
  if (CreateDirectoryW(Wide(path).c_str(), nullptr)) return true;
  return IsFolder(path);
}

// ---------------------------------------------------------------- mapped files
//
// The system refuses to cut a file while a view of it is mapped (the other
// program's SetEndOfFile fails), so every mapped byte stays the file's.

bool MappedFile::Open(const std::string& path) {
  Close();
  if (path.empty() || IsFolder(path)) return false;
  HANDLE f = OpenForReading(path);
  if (f == INVALID_HANDLE_VALUE) return false;
  file_ = reinterpret_cast<intptr_t>(f);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(f, &size) || GetFileType(f) != FILE_TYPE_DISK ||
      uint64_t(size.QuadPart) > SIZE_MAX) {
    Close();
    return false;
  }
  if (size.QuadPart == 0) return true;  // a view of nothing cannot be made
  HANDLE m = CreateFileMappingW(f, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (!m) {
    Close();
    return false;
  }
  mapping_ = reinterpret_cast<intptr_t>(m);
  void* view = MapViewOfFile(m, FILE_MAP_READ, 0, 0, 0);
  if (!view) {
    Close();
    return false;
  }
  data_ = static_cast<const unsigned char*>(view);
  size_ = size_t(size.QuadPart);
  return true;
}

void MappedFile::Close() {
  if (data_) UnmapViewOfFile(data_);
  if (mapping_ != -1) CloseHandle(reinterpret_cast<HANDLE>(mapping_));
  if (file_ != -1) CloseHandle(reinterpret_cast<HANDLE>(file_));
  data_ = nullptr;
  size_ = 0;
  file_ = -1;
  mapping_ = -1;
}

// The system reads ahead in a mapped view of its own.
void MappedFile::Prepare(size_t, size_t) const {}

void MappedFile::Release(size_t upTo) const {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  upTo = std::min(upTo, size_) / info.dwPageSize * info.dwPageSize;
  // Unlocking pages that are not locked takes them out of the working set
  // (the call then reports that they were not locked).
  if (data_ && upTo > 0) VirtualUnlock(const_cast<unsigned char*>(data_), upTo);
}

size_t MappedFile::ReadableBytes() const {
  LARGE_INTEGER now{};
  if (file_ != -1 && GetFileSizeEx(reinterpret_cast<HANDLE>(file_), &now) && now.QuadPart >= 0 &&
      uint64_t(now.QuadPart) < size_)
    return size_t(now.QuadPart);
  return size_;
}

// ---------------------------------------------------------------- listing

namespace {

// Names of the entries of folder that match wildcard, those starting with
// "." (our temporaries) left out: the files (hidden ones left out too), or
// (files false) the folders.
std::vector<std::string> ListEntries(const std::string& folder, std::string_view wildcard,
                                     bool files) {
  std::vector<std::string> names;
  const std::string dir = folder.empty() ? "." : folder;
  WIN32_FIND_DATAW fd;
  // Every entry, matched by our own wildcard rule: the system's would also
  // match the short 8.3 names.
  HANDLE h = FindFirstFileExW(Wide(JoinPath(dir, "*")).c_str(), FindExInfoBasic, &fd,
                              FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const DWORD a = fd.dwFileAttributes;
    if (files ? (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN)) != 0
              : (a & FILE_ATTRIBUTE_DIRECTORY) == 0)
      continue;
    std::string n;
    if (!Narrow(fd.cFileName, n) || n.empty() || n[0] == '.') continue;  // our temporaries
    if (!WildcardMatch(wildcard, n)) continue;
    names.push_back(std::move(n));
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  files_detail::SortNoCase(names);
  return names;
}

}  // namespace

std::vector<std::string> ListFiles(const std::string& folder, std::string_view wildcard) {
  return ListEntries(folder, wildcard, true);
}

std::vector<std::string> ListNonFiles(const std::string& folder, std::string_view wildcard) {
  return ListEntries(folder, wildcard, false);
}

bool InputFile::Open(const std::string& path) {
  Close();
  Handle in;
  if (!OpenDiskFile(path, in)) return false;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(in.h, &size)) return false;
  file_ = reinterpret_cast<intptr_t>(in.h);
  in.h = INVALID_HANDLE_VALUE;
  size_ = size.QuadPart;
  return true;
}

void InputFile::Close() {
  if (file_ != -1) CloseHandle(reinterpret_cast<HANDLE>(file_));
  file_ = -1;
  size_ = 0;
}

int64_t InputFile::Read(void* buf, size_t n) {
  if (file_ == -1) return -1;
  DWORD got = 0;
  const DWORD want = DWORD(std::min<size_t>(n, 1u << 30));
  if (!::ReadFile(reinterpret_cast<HANDLE>(file_), buf, want, &got, nullptr)) return -1;
  return got;
}

bool InputFile::Seek(int64_t offset) {
  if (file_ == -1 || offset < 0) return false;
  LARGE_INTEGER to{};
  to.QuadPart = offset;
  return SetFilePointerEx(reinterpret_cast<HANDLE>(file_), to, nullptr, FILE_BEGIN) != 0;
}


}  // namespace plat
