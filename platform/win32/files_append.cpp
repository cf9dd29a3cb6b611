// The logs and markers on Windows: AppendFile, EmptyFile for a log that
// starts afresh, CreateNewFile for a marker file.
#include "platform/win32/files_win32.h"

#include <string>

#include "platform/files.h"
#include "platform/files_detail.h"

namespace plat {

using files_win32::Handle;
using files_win32::kShareAll;
using files_win32::Wide;
using files_win32::WriteAll;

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

bool EmptyFile(const std::string& path) {
  if (path.empty()) return false;
  if (IsFolder(path)) {
    files_detail::NoteFileRefused("a folder, not a file");
    return false;
  }
  // Opened without creating (a link is followed); only a file on disk is
  // cut, a pipe or a device ("NUL", "CON") is left as it is.
  Handle file(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) {
    const DWORD e = GetLastError();
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;
  }
  const DWORD type = GetFileType(file.h);
  if (type != FILE_TYPE_DISK) {
    files_detail::NoteFileRefused(type == FILE_TYPE_PIPE ? "a named pipe, not a file"
                                                         : "a device, not a file");
    return false;
  }
  // A new handle stands at the start: the end is moved there.
  return SetEndOfFile(file.h) != 0 && file.Close();
}

bool CreateNewFile(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  // Handles are not passed on to programs started later (no inheritable
  // security attributes).
  Handle out(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!out.ok()) return false;
  const bool wrote = WriteAll(out.h, bytes.data(), bytes.size());
  if (out.Close() && wrote) return true;
  DeleteFileW(Wide(path).c_str());
  return false;
}

}  // namespace plat
