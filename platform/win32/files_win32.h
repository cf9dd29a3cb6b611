// What the Windows file backends share (not for the program: it uses
// platform/files.h). Index of the backend, one topic a file:
//   files_paths.cpp   name conversion, ResolvePath, the tests on a name,
//                     removing a file, making a folder
//   files_open.cpp    the one checked open of every reader; ReadFileBytes,
//                     InputFile
//   files_mapped.cpp  MappedFile
//   files_save.cpp    the whole-file saves: WriteFileAtomic, CopyFileComplete
//   files_append.cpp  AppendFile
//   files_temp.cpp    the saves' temporary files: made, and swept when their
//                     writer was stopped
//   files_list.cpp    ListFiles, ListNonFiles
//
// Names are bytes in the system's ANSI code page, as the rest of the
// Windows side has them (the executable's path, the command line); they
// are widened for the system calls, so that no conversion differs between
// what the program was given and what it opens. Paths come back with "/"
// as the separator, which every call here accepts, so that callers split
// them the same way on both systems.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace plat::files_win32 {

// A name widened for the system calls.
std::wstring Wide(std::string_view s);
// The ANSI form of a name from the system; false when some character has
// none (such a file could not be opened again by that name).
bool Narrow(const wchar_t* w, std::string& out);
// The folder of path ("." for a bare name; a root keeps its separator).
std::string ParentOf(const std::string& path);
// The last component of path.
std::string BaseOf(const std::string& path);
// The attributes of path; false when it is missing.
bool Attributes(const std::string& path, WIN32_FILE_ATTRIBUTE_DATA& data);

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

HANDLE OpenForReading(const std::string& path);
// Opens path for reading as every reader does, into `in`: a folder, and
// (looked at on the open handle) a pipe or a device ("NUL", "CON", "COM1"),
// are refused before a byte is read, with the reason noted.
bool OpenDiskFile(const std::string& path, Handle& in);
// Writes all n bytes; false when a write fails.
bool WriteAll(HANDLE h, const char* p, size_t n);
// A new temporary file beside path, its name starting with "." so that
// listings never show it; created exclusively, so two writers never share
// one.
HANDLE MakeTempBeside(const std::string& path, std::string& tempPath);

}  // namespace plat::files_win32
