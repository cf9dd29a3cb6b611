// Appending on POSIX (the logs): AppendFile.
#include "platform/files.h"
#include "platform/files_detail.h"
#include "platform/posix/files_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace plat {
namespace {

using files_posix::KindWords;
using files_posix::WriteAll;

// Notes why an open of path for writing failed: what stands there when it
// is no ordinary file (a folder; a named pipe nobody reads, which a
// non-waiting open refuses; a socket, which cannot be opened), else the
// system's error.
void NoteWriteRefused(const std::string& path, int error) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    files_detail::NoteFileRefused(KindWords(st.st_mode));
  else
    files_detail::NoteFileError(error);
}

}  // namespace

bool AppendFile(const std::string& path, std::string_view bytes) {
  if (path.empty()) {
    files_detail::NoteFileError(ENOENT);
    return false;
  }
  // Opened without waiting: a named pipe nobody reads would hold the open
  // (and the program with it) until a reader comes. A link is followed, as
  // a log moved elsewhere by a link is still the log; what the open gives is
  // looked at before a byte is written, and anything but an ordinary file
  // (a pipe with a reader, a device, a link to one) is refused.
  int fd =
      open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) {
    NoteWriteRefused(path, errno);
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    files_detail::NoteFileError(errno);
    close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    files_detail::NoteFileRefused(KindWords(st.st_mode));
    close(fd);
    return false;
  }
  // An ordinary file: writes wait for the disk as they always did.
  const int flags = fcntl(fd, F_GETFL);
  if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  // A write the disk took only in part is cut off again: the file never
  // ends in half a line.
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  if (!ok) files_detail::NoteFileError(errno);
  if (!ok) (void)!ftruncate(fd, st.st_size);
  ok = (close(fd) == 0) && ok;
  return ok;
}

}  // namespace plat
