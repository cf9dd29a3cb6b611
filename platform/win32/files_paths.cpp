// Names on Windows: their conversion to and from the system's, ResolvePath,
// the tests on a name, removing a file and making a folder.
#include "platform/win32/files_win32.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/files.h"
#include "platform/files_detail.h"

namespace plat {
namespace files_win32 {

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

bool Attributes(const std::string& path, WIN32_FILE_ATTRIBUTE_DATA& data) {
  return !path.empty() &&
         GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) != 0;
}

}  // namespace files_win32

namespace {

using files_detail::IsSep;
using files_detail::IsWindowsAbsolute;
using files_detail::JoinPath;
using files_win32::Attributes;
using files_win32::Narrow;
using files_win32::Wide;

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

}  // namespace

// ---------------------------------------------------------------- paths

std::string ResolvePath(std::string_view name) {
  if (name.empty()) return {};
  std::string base;  // "" = working folder
  std::string_view rest = name;
  // "//server/share" is a share as "\\server\share" is: the Windows names
  // (and the mount points) first, then "/dir" on the current drive.
  if (!IsWindowsAbsolute(name) && name[0] == '/') {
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
    } else if (name[0] == '\\') {  // "\dir": the current drive's root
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

// ---------------------------------------------------------------- links

std::string FileBehindLinks(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA d;
  if (!Attributes(path, d) || !(d.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
  // The system follows the whole chain when it opens the link; the name it
  // then gives for the open file is the file's own. A link to nothing
  // cannot be opened, and is written by its own name.
  files_win32::Handle h(CreateFileW(Wide(path).c_str(), 0, files_win32::kShareAll, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!h.ok()) return path;
  std::wstring w(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(h.h, w.data(), DWORD(w.size()), VOLUME_NAME_DOS);
  if (n >= w.size()) {
    w.assign(n + 1, L'\0');
    n = GetFinalPathNameByHandleW(h.h, w.data(), DWORD(w.size()), VOLUME_NAME_DOS);
  }
  if (n == 0 || n >= w.size()) return path;
  w.resize(n);
  // "\\?\C:\dir\file" or "\\?\UNC\server\share\file": the plain forms.
  if (w.rfind(L"\\\\?\\UNC\\", 0) == 0)
    w = L"\\\\" + w.substr(8);
  else if (w.rfind(L"\\\\?\\", 0) == 0)
    w = w.substr(4);
  std::string out;
  if (!Narrow(w.c_str(), out)) return path;
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

// ---------------------------------------------------------------- remove, make

bool RemoveFile(const std::string& path) {
  if (path.empty() || IsFolder(path)) return false;
  if (DeleteFileW(Wide(path).c_str())) return true;
  DWORD e = GetLastError();
  return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;
}

bool RemoveOwnFile(const std::string& path) {
  // Looked at by the name itself: the attributes of a link are its own.
  const DWORD a = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(Wide(path).c_str());
  if (a == INVALID_FILE_ATTRIBUTES ||
      (a & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)))
    return false;
  return DeleteFileW(Wide(path).c_str()) != 0;
}

bool MakeDir(const std::string& path) {
  if (path.empty()) return false;
  if (CreateDirectoryW(Wide(path).c_str(), nullptr)) return true;
  return IsFolder(path);
}

}  // namespace plat
