// Whole-file saves on POSIX: WriteFileAtomic and CopyFileComplete write a
// temporary file beside the file (files_temp.cpp), flush it and rename it
// over the old one, so that a save stopped at any moment leaves the old
// file or the new one, never a torn one.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/files_detail.h"
#include "platform/posix/files_posix.h"

namespace plat {

namespace files_posix {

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

}  // namespace files_posix

namespace {

using files_posix::KindWords;
using files_posix::MakeTempBeside;
using files_posix::OpenChecked;
using files_posix::ParentOf;
using files_posix::WriteAll;

// Gives a new file the mode of the one it replaces, else rw-r--r--.
void SetModeFor(int fd, const std::string& path) {
  struct stat st;
  mode_t mode = 0644;
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 07777;
  fchmod(fd, mode);
}

// Makes the rename itself durable; failure here loses nothing.
void SyncFolder(const std::string& path) {
  int dfd = open(ParentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
}

// Finishes a temporary file: flush, close, rename over path. Removes the
// temporary file on any failure. The lock on it is held (through a second
// descriptor of the same open file) until it has its new name.
// *notReplaced, when given, tells whether the rename failed while something
// stood at path: what stands there could not be replaced.
bool CommitTemp(int fd, const std::string& tempPath, const std::string& path,
                bool* notReplaced = nullptr) {
  const int lockFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  int error = 0;
  if (fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(tempPath.c_str(), path.c_str()) != 0) {
    error = errno;
    struct stat st;
    if (notReplaced) *notReplaced = lstat(path.c_str(), &st) == 0;
  }
  if (error != 0) {
    files_detail::NoteFileError(error);
    unlink(tempPath.c_str());
  }
  if (lockFd >= 0) close(lockFd);
  if (error != 0) return false;
  SyncFolder(path);
  return true;
}

// The file a whole-file save of path replaces: the file at the end of a
// chain of links, so that a link stays and the file it names gets the new
// bytes (the rename that replaces it never follows a link, and a temporary
// file beside the link would lie in another folder, perhaps on another
// disk). The rename would replace a named pipe, a device or a socket as
// well, taking it from the program that made it: those are refused, and so
// is a folder, before a temporary file is made. "" when refused, the reason
// noted.
std::string FileToReplace(const std::string& path) {
  if (path.empty()) {
    files_detail::NoteFileError(ENOENT);
    return {};
  }
  std::string target = FileBehindLinks(path);
  struct stat st;
  if (target.empty() || lstat(target.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return target;
  files_detail::NoteFileRefused(KindWords(st.st_mode));
  return {};
}

// What stands at a name the program keeps for itself and is no file of
// its own, in LastFileError's words; nullptr when nothing or an ordinary
// file stands there. Looked at by the name itself (lstat): a link is never
// followed, whatever it names.
const char* OwnRefusalWords(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return nullptr;
  if (S_ISLNK(st.st_mode)) return "a link, not a file";
  return KindWords(st.st_mode);
}

// Writes bytes into a new temporary file beside target and renames it onto
// target; the old file stays whole on any failure. With ownFile, target is
// a name the program keeps for itself: kNameTaken when what stands there
// is not the program's to replace.
OwnWrite WriteThroughTemp(const std::string& target, std::string_view bytes, bool ownFile = false) {
  RemoveLeftTemporariesIn(ParentOf(target));
  std::string temp;
  int fd = MakeTempBeside(target, temp);
  if (fd < 0) {
    files_detail::NoteFileError(errno);
    return OwnWrite::kFailed;
  }
  SetModeFor(fd, target);
  if (!WriteAll(fd, bytes.data(), bytes.size())) {
    // The reason before close and unlink can replace it.
    files_detail::NoteFileError(errno);
    close(fd);
    unlink(temp.c_str());
    return OwnWrite::kFailed;
  }
  // Something put at the program's own name meanwhile is not renamed over.
  if (const char* words = ownFile ? OwnRefusalWords(target) : nullptr) {
    files_detail::NoteFileRefused(words);
    close(fd);
    unlink(temp.c_str());
    return OwnWrite::kNameTaken;
  }
  bool notReplaced = false;
  if (CommitTemp(fd, temp, target, &notReplaced)) return OwnWrite::kWritten;
  return ownFile && notReplaced ? OwnWrite::kNameTaken : OwnWrite::kFailed;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  const std::string target = FileToReplace(path);
  if (target.empty()) return false;
  return WriteThroughTemp(target, bytes) == OwnWrite::kWritten;
}

std::string OwnFileRefusal(const std::string& path) {
  if (path.empty()) return {};
  const char* words = OwnRefusalWords(path);
  return words ? words : "";
}

OwnWrite WriteOwnFileAtomic(const std::string& path, std::string_view bytes) {
  if (path.empty()) {
    files_detail::NoteFileError(ENOENT);
    return OwnWrite::kFailed;
  }
  if (const char* words = OwnRefusalWords(path)) {
    files_detail::NoteFileRefused(words);
    return OwnWrite::kNameTaken;
  }
  return WriteThroughTemp(path, bytes, /*ownFile=*/true);
}

bool CopyFileComplete(const std::string& src, const std::string& dst) {
  struct stat st;
  const int in = OpenChecked(src, st);
  if (in < 0) return false;
  const std::string target = FileToReplace(dst);
  if (target.empty()) {
    close(in);
    return false;
  }
  RemoveLeftTemporariesIn(ParentOf(target));
  std::string temp;
  int out = MakeTempBeside(target, temp);
  if (out < 0) {
    files_detail::NoteFileError(errno);
    close(in);
    return false;
  }
  fchmod(out, st.st_mode & 07777);
  int64_t copied = 0;
  int error = 0;
  char buf[65536];
  for (;;) {
    ssize_t r = ::read(in, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0 || (r > 0 && !WriteAll(out, buf, static_cast<size_t>(r)))) {
      error = errno;
      break;
    }
    if (r == 0) break;
    copied += r;
  }
  close(in);
  if (error != 0) files_detail::NoteFileError(error);
  // A source that changed size while being copied is not a complete copy.
  const bool whole = error == 0 && copied == static_cast<int64_t>(st.st_size);
  if (error == 0 && !whole) files_detail::NoteFileRefused("the file changed while it was copied");
  if (!whole) {
    close(out);
    unlink(temp.c_str());
    return false;
  }
  if (!CommitTemp(out, temp, target)) return false;
  return FileSize(target) == copied;
}

void FailWritesPastFileSizeLimit() {
  signal(SIGXFSZ, SIG_IGN);
}

}  // namespace plat
