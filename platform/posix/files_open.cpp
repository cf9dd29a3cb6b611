// Reading on POSIX: the one checked open every reader goes through, the
// whole-file read and the reader in pieces.
#include "platform/files.h"
#include "platform/files_detail.h"
#include "platform/posix/files_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace plat {
namespace files_posix {

const char* KindWords(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  if (S_ISDIR(mode)) return "a folder, not a file";
  return "not an ordinary file";
}

int OpenToRead(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

int OpenChecked(const std::string& path, struct stat& st) {
  if (path.empty()) {
    files_detail::NoteFileError(ENOENT);
    return -1;
  }
  const int fd = OpenToRead(path);
  if (fd < 0) {
    const int error = errno;
    // A socket cannot be opened at all: said as what it is.
    if (error == ENXIO && stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      files_detail::NoteFileRefused(KindWords(st.st_mode));
    else
      files_detail::NoteFileError(error);
    return -1;
  }
  if (fstat(fd, &st) != 0) {
    files_detail::NoteFileError(errno);
    close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    // Said as what it is, a folder as a pipe or a device, in the words the
    // saves use for it.
    files_detail::NoteFileRefused(KindWords(st.st_mode));
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace files_posix

using files_posix::OpenChecked;

// ---------------------------------------------------------------- whole file

bool ReadFileBytes(const std::string& path, std::string& out, int64_t maxBytes,
                   int64_t* tooLarge) {
  out.clear();
  if (tooLarge) *tooLarge = 0;
  maxBytes = std::max<int64_t>(maxBytes, 0);
  struct stat st;
  const int fd = OpenChecked(path, st);
  if (fd < 0) return false;
  const auto refuseTooLarge = [&](int64_t length) {
    if (tooLarge) *tooLarge = length;
    files_detail::NoteFileError(EFBIG);
    close(fd);
    std::string().swap(out);
    return false;
  };
  // The size first: a large file is never brought into memory.
  if (st.st_size > maxBytes) return refuseTooLarge(st.st_size);
  if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  // One byte past the limit tells a file that reads on from one that ends
  // there.
  const auto cap = static_cast<uint64_t>(maxBytes) + 1;
  char buf[65536];
  while (out.size() < cap) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof buf, cap - out.size()));
    ssize_t r = ::read(fd, buf, want);
    if (r < 0) {
      if (errno == EINTR) continue;
      files_detail::NoteFileError(errno);
      close(fd);
      out.clear();
      return false;
    }
    if (r == 0) break;
    out.append(buf, static_cast<size_t>(r));
  }
  if (static_cast<int64_t>(out.size()) > maxBytes)
    return refuseTooLarge(std::max<int64_t>(st.st_size, static_cast<int64_t>(out.size())));
  close(fd);
  return true;
}

// ---------------------------------------------------------------- pieces

bool InputFile::Open(const std::string& path) {
  Close();
  struct stat st;
  const int fd = OpenChecked(path, st);
  if (fd < 0) return false;
  file_ = fd;
  size_ = static_cast<int64_t>(st.st_size);
  return true;
}

void InputFile::Close() {
  if (file_ >= 0) close(static_cast<int>(file_));
  file_ = -1;
  size_ = 0;
}

int64_t InputFile::Read(void* buf, size_t n) {
  if (file_ < 0) {
    files_detail::NoteFileError(EBADF);
    return -1;
  }
  for (;;) {
    const ssize_t r = ::read(static_cast<int>(file_), buf, n);
    if (r >= 0) return r;
    if (errno == EINTR) continue;
    files_detail::NoteFileError(errno);
    return -1;
  }
}

bool InputFile::Seek(int64_t offset) {
  if (file_ < 0 || offset < 0) return false;
  return lseek(static_cast<int>(file_), static_cast<off_t>(offset), SEEK_SET) == offset;
}

}  // namespace plat
