// The logs and markers on POSIX: AppendFile, EmptyFile for a log that starts
// afresh, CreateNewFile for a marker file.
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

bool EmptyFile(const std::string& path) {
  if (path.empty()) {
    files_detail::NoteFileError(ENOENT);
    return false;
  }
  // Looked at before it is opened: opening a device can act (a tape
  // rewinds, a watchdog starts), and what is no file is left as it is.
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    // Nothing there, or a link to nothing: the next append makes the file.
    if (errno == ENOENT) return true;
    files_detail::NoteFileError(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    files_detail::NoteFileRefused(KindWords(st.st_mode));
    return false;
  }
  // Opened without waiting or creating, and looked at again on the open
  // file: a name swapped for a named pipe since cannot hold the program.
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    NoteWriteRefused(path, errno);
    return false;
  }
  bool ok = fstat(fd, &st) == 0;
  if (!ok) {
    files_detail::NoteFileError(errno);
  } else if (!S_ISREG(st.st_mode)) {
    files_detail::NoteFileRefused(KindWords(st.st_mode));
    ok = false;
  } else if (ftruncate(fd, 0) != 0) {
    files_detail::NoteFileError(errno);
    ok = false;
  }
  close(fd);
  return ok;
}

bool CreateNewFile(const std::string& path, std::string_view bytes) {
  if (path.empty()) {
    files_detail::NoteFileError(ENOENT);
    return false;
  }
  // Exclusive: whatever stands there (a link too) is never opened.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    files_detail::NoteFileError(errno);
    return false;
  }
  int error = WriteAll(fd, bytes.data(), bytes.size()) ? 0 : errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return true;
  files_detail::NoteFileError(error);
  unlink(path.c_str());
  return false;
}

}  // namespace plat
