// Appending on Windows (the logs): AppendFile.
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

}  // namespace plat
