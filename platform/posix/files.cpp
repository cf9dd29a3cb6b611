// Files on POSIX. Index: ResolvePath; file tests; reading and the atomic
// writers; mapped files; listing. The system-independent half is files_common.cpp.
#include "platform/files.h"
#include "platform/files_detail.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace plat {
namespace {

using files_detail::IsSep;
using files_detail::IsWindowsAbsolute;

// Finds the entry of dir whose name equals comp without regard to case; an
// exact match wins, else the first match in byte order.
std::optional<std::string> FindEntryNoCase(const std::string& dir, const std::string& comp) {
  std::string probe = dir.empty() ? comp : (dir == "/" ? "/" + comp : dir + "/" + comp);
  struct stat st;
  if (lstat(probe.c_str(), &st) == 0) return comp;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* e = readdir(d)) {
    std::string_view n(e->d_name);
    if (n == "." || n == "..") continue;
    if (EqualsNoCase(n, comp) && (!best || n < *best)) best = std::string(n);
  }
  closedir(d);
  return best;
}

std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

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

// Temporary files beside path are named "." + its name + ".tmp" + six
// letters or digits (mkstemp's), hidden so that listings never show them.
std::string TempStem(const std::string& path) { return "." + BaseOf(path) + ".tmp"; }

constexpr size_t kUnique = 6;  // the letters mkstemp puts in place of XXXXXX

bool IsTempOf(std::string_view name, std::string_view stem) {
  if (name.size() != stem.size() + kUnique || name.substr(0, stem.size()) != stem) return false;
  for (char c : name.substr(stem.size())) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

// The name of the file a temporary of that name was written for, or "" when
// the name is not one TempStem gives (whatever the file).
std::string TempTarget(std::string_view name) {
  constexpr std::string_view kTmp = ".tmp";
  if (name.size() < 1 + 1 + kTmp.size() + kUnique || name[0] != '.') return {};
  const std::string target(name.substr(1, name.size() - 1 - kTmp.size() - kUnique));
  return IsTempOf(name, TempStem(target)) ? target : std::string();
}

// Removes dir/name when it is a temporary file nobody holds: removed only
// while this lock is held, which no running writer's temporary file gives,
// and only if the name still leads to the file locked (not to one made
// under it since). Never follows a link, never waits on what is no file.
bool RemoveUnheldTemp(const std::string& dir, const char* name) {
  const std::string temp = (dir == "/" ? "" : dir) + "/" + name;
  const int fd = open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) return false;
  struct stat held, named;
  const bool removed = fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
                       flock(fd, LOCK_EX | LOCK_NB) == 0 && lstat(temp.c_str(), &named) == 0 &&
                       named.st_dev == held.st_dev && named.st_ino == held.st_ino &&
                       unlink(temp.c_str()) == 0;
  close(fd);
  return removed;
}

// A temporary file beside path, created exclusively. Its writer holds a
// lock on it until it is renamed (or removed): the lock goes with the
// process, so a temporary file nobody holds was left by a writer that was
// stopped, and RemoveLeftTemporaries may take it away.
int MakeTempBeside(const std::string& path, std::string& tempPath) {
  std::string dir = ParentOf(path);
  for (int attempt = 0; attempt < 10; ++attempt) {
    tempPath = (dir == "/" ? "" : dir) + "/" + TempStem(path) + "XXXXXX";
    std::vector<char> buf(tempPath.begin(), tempPath.end());
    buf.push_back('\0');
    int fd = mkostemp(buf.data(), O_CLOEXEC);
    if (fd < 0) return fd;
    tempPath.assign(buf.data());
    // Between mkstemp and the lock a cleaner may have found the new file
    // unheld and removed it: then it has no name left, and another is made.
    struct stat st;
    if (flock(fd, LOCK_EX) == 0 && fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    close(fd);
  }
  errno = EEXIST;
  return -1;
}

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
bool CommitTemp(int fd, const std::string& tempPath, const std::string& path) {
  const int lockFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  int error = 0;
  if (fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(tempPath.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    files_detail::NoteFileError(error);
    unlink(tempPath.c_str());
  }
  if (lockFd >= 0) close(lockFd);
  if (error != 0) return false;
  SyncFolder(path);
  return true;
}

// What a file refused for its kind is, for LastFileError.
const char* KindWords(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  if (S_ISDIR(mode)) return "a folder, not a file";
  return "not an ordinary file";
}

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

// A whole-file save replaces what is at path by a rename, which never
// waits and never follows a link (a link is replaced, as a file is). It
// would replace a named pipe, a device or a socket as well, taking it from
// the program that made it: those are refused, and so is a folder, before a
// temporary file is made.
bool MayReplace(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return true;
  files_detail::NoteFileRefused(KindWords(st.st_mode));
  return false;
}

// Opens path for reading without waiting: a named pipe with no writer
// would hold the open until one comes, a terminal would become ours.
int OpenToRead(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
}

// Opens path for reading and checks the open file: an ordinary file, or -1
// with the reason noted for LastFileError. The one open of every reader, so
// that none looks at a name and then opens what may since have replaced it.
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
    // A folder is said as the system says it, as it always was.
    if (S_ISDIR(st.st_mode))
      files_detail::NoteFileError(EISDIR);
    else
      files_detail::NoteFileRefused(KindWords(st.st_mode));
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// ---------------------------------------------------------------- paths

std::string ResolvePath(std::string_view name) {
  if (name.empty()) return {};
  std::string base;  // "" = working folder
  std::string_view rest = name;
  if (name[0] == '/') {
    base = "/";
    rest = name.substr(1);
  } else if (IsWindowsAbsolute(name)) {
    std::string_view mapped;
    if (!files_detail::MapThroughMounts(name, base, mapped)) return {};
    rest = mapped;
  }

  return files_detail::WalkComponents(std::move(base), rest, FindEntryNoCase);
}

// ---------------------------------------------------------------- tests

bool FileExists(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<int64_t> FileSize(const std::string& path) {
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<int64_t>(st.st_size);
}

std::optional<int64_t> FileMTime(const std::string& path) {
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// ---------------------------------------------------------------- read/write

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

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  if (path.empty()) {
    files_detail::NoteFileError(ENOENT);
    return false;
  }
  if (!MayReplace(path)) return false;
  RemoveLeftTemporariesIn(ParentOf(path));
  std::string temp;
  int fd = MakeTempBeside(path, temp);
  if (fd < 0) {
    files_detail::NoteFileError(errno);
    return false;
  }
  SetModeFor(fd, path);
  if (!WriteAll(fd, bytes.data(), bytes.size())) {
    // The reason before close and unlink can replace it.
    files_detail::NoteFileError(errno);
    close(fd);
    unlink(temp.c_str());
    return false;
  }
  return CommitTemp(fd, temp, path);
}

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

bool CopyFileComplete(const std::string& src, const std::string& dst) {
  if (src.empty() || dst.empty()) return false;
  int in = OpenToRead(src);
  if (in < 0) return false;
  struct stat st;
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(in);
    return false;
  }
  if (!MayReplace(dst)) {
    close(in);
    return false;
  }
  RemoveLeftTemporariesIn(ParentOf(dst));
  std::string temp;
  int out = MakeTempBeside(dst, temp);
  if (out < 0) {
    close(in);
    return false;
  }
  fchmod(out, st.st_mode & 07777);
  int64_t copied = 0;
  bool ok = true;
  char buf[65536];
  for (;;) {
    ssize_t r = ::read(in, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      ok = false;
      break;
    }
    if (r == 0) break;
    if (!WriteAll(out, buf, static_cast<size_t>(r))) {
      ok = false;
      break;
    }
    copied += r;
  }
  close(in);
  // A source that changed size while being copied is not a complete copy.
  if (!ok || copied != static_cast<int64_t>(st.st_size)) {
    close(out);
    unlink(temp.c_str());
    return false;
  }
  if (!CommitTemp(out, temp, dst)) return false;
  return FileSize(dst) == copied;
}

int RemoveLeftTemporaries(const std::string& path) {
  if (path.empty()) return 0;
  const std::string dir = ParentOf(path), stem = TempStem(path);
  DIR* d = opendir(dir.c_str());
  if (!d) return 0;
  int removed = 0;
  while (dirent* e = readdir(d))
    if (IsTempOf(e->d_name, stem) && RemoveUnheldTemp(dir, e->d_name)) ++removed;
  closedir(d);
  return removed;
}

std::vector<std::string> RemoveLeftTemporariesIn(const std::string& folder) {
  std::vector<std::string> removedFor;
  const std::string dir = folder.empty() ? "." : folder;
  DIR* d = opendir(dir.c_str());
  if (!d) return removedFor;
  while (dirent* e = readdir(d)) {
    std::string target = TempTarget(e->d_name);
    if (!target.empty() && RemoveUnheldTemp(dir, e->d_name))
      removedFor.push_back(std::move(target));
  }
  closedir(d);
  return removedFor;
}

void FailWritesPastFileSizeLimit() {
  signal(SIGXFSZ, SIG_IGN);
}

bool RemoveFile(const std::string& path) {
  if (path.empty()) return false;
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
  if (unlink(path.c_str()) == 0) return true;
  return errno == ENOENT;
}

bool MakeDir(const std::string& path) {
  if (path.empty()) return false;
  if (mkdir(path.c_str(), 0755) == 0) return true;
  return IsFolder(path);
}

// ---------------------------------------------------------------- mapped files
//
// A mapped file that another program cuts shorter (or whose page the disk
// cannot deliver) raises SIGBUS at the first read of a page that is gone.
// While a file is mapped here, a handler of ours takes SIGBUS: for an
// address inside one of our mappings it maps zero pages over the rest of
// that mapping and notes where, so the read that faulted goes on with
// zeros and the reader learns of it through ReadableBytes(). Any other
// SIGBUS goes to the disposition there was before, which is put back when
// the last mapped file is closed.

namespace {

struct GuardSlot {
  std::atomic<uintptr_t> base{0};          // 0: slot free
  std::atomic<size_t> length{0};           // whole pages
  std::atomic<size_t> firstBad{SIZE_MAX};  // offset of the first page replaced
};

constexpr size_t kGuardSlots = 16;  // files mapped at once
GuardSlot guardSlots[kGuardSlots];
std::mutex guardMutex;  // installs and removes the handler, hands out slots
int guardUsers = 0;
struct sigaction previousBusAction;
uintptr_t pageSize = 4096;  // read before the handler is installed

void OnBusError(int sig, siginfo_t* info, void* context) {
  const auto addr = reinterpret_cast<uintptr_t>(info->si_addr);
  for (GuardSlot& slot : guardSlots) {
    const uintptr_t base = slot.base.load(std::memory_order_acquire);
    const size_t length = slot.length.load(std::memory_order_acquire);
    if (base == 0 || addr < base || addr - base >= length) continue;
    const uintptr_t page = addr & ~(pageSize - 1);
    void* zeros = mmap(reinterpret_cast<void*>(page), base + length - page, PROT_READ,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (zeros == MAP_FAILED) break;
    size_t offset = page - base, seen = slot.firstBad.load();
    while (offset < seen && !slot.firstBad.compare_exchange_weak(seen, offset)) {
    }
    return;
  }
  // Not one of ours: as if this handler were not there.
  if (previousBusAction.sa_flags & SA_SIGINFO) {
    previousBusAction.sa_sigaction(sig, info, context);
    return;
  }
  if (previousBusAction.sa_handler != SIG_DFL && previousBusAction.sa_handler != SIG_IGN) {
    previousBusAction.sa_handler(sig);
    return;
  }
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigaction(sig, &dfl, nullptr);
  // A fault happens again on return and stops the program as it would have;
  // a sent signal has to be sent again.
  if (info->si_code <= 0) raise(sig);
}

// A slot for [base, base + length), the handler installed; -1 when all
// slots are taken.
int TakeGuardSlot(const void* base, size_t length) {
  std::lock_guard<std::mutex> lock(guardMutex);
  for (size_t i = 0; i < kGuardSlots; ++i) {
    GuardSlot& slot = guardSlots[i];
    if (slot.base.load() != 0) continue;
    if (guardUsers++ == 0) {
      pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
      struct sigaction action {};
      action.sa_sigaction = OnBusError;
      action.sa_flags = SA_SIGINFO;
      sigemptyset(&action.sa_mask);
      sigaction(SIGBUS, &action, &previousBusAction);
    }
    slot.firstBad.store(SIZE_MAX);
    slot.length.store((length + pageSize - 1) & ~(pageSize - 1), std::memory_order_release);
    slot.base.store(reinterpret_cast<uintptr_t>(base), std::memory_order_release);
    return static_cast<int>(i);
  }
  return -1;
}

void GiveGuardSlot(int i) {
  std::lock_guard<std::mutex> lock(guardMutex);
  guardSlots[i].base.store(0, std::memory_order_release);
  if (--guardUsers == 0) sigaction(SIGBUS, &previousBusAction, nullptr);
}

}  // namespace

bool MappedFile::Open(const std::string& path) {
  Close();
  struct stat st;
  const int fd = OpenChecked(path, st);
  if (fd < 0) return false;
  if (static_cast<uint64_t>(st.st_size) > SIZE_MAX) {
    close(fd);
    return false;
  }
  file_ = fd;
  if (st.st_size == 0) return true;
  const auto size = static_cast<size_t>(st.st_size);
  void* m = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (m == MAP_FAILED) {
    Close();
    return false;
  }
  const int slot = TakeGuardSlot(m, size);
  if (slot < 0) {
    munmap(m, size);
    Close();
    return false;
  }
  data_ = static_cast<const unsigned char*>(m);
  size_ = size;
  mapping_ = slot;
  return true;
}

void MappedFile::Close() {
  if (data_) {
    munmap(const_cast<unsigned char*>(data_), size_);
    GiveGuardSlot(static_cast<int>(mapping_));
  }
  if (file_ >= 0) close(static_cast<int>(file_));
  data_ = nullptr;
  size_ = 0;
  file_ = -1;
  mapping_ = -1;
}

namespace {

// [from, to) widened to whole pages inside the mapping at data: its first
// page and the length; false when that holds no whole page.
bool WholePages(const unsigned char* data, size_t size, size_t from, size_t to, char*& start,
                size_t& length) {
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  to = std::min(to, size);
  from = (from + page - 1) / page * page;  // the mapping starts on a page
  if (!data || from >= to) return false;
  start = const_cast<char*>(reinterpret_cast<const char*>(data)) + from;
  length = (to - from) / page * page;
  return length > 0;
}

}  // namespace

void MappedFile::Prepare(size_t from, size_t to) const {
  char* start = nullptr;
  size_t length = 0;
#ifdef MADV_POPULATE_READ
  // Older systems refuse the advice: the pages then come in as they are read.
  if (WholePages(data_, size_, from, to, start, length))
    (void)madvise(start, length, MADV_POPULATE_READ);
#else
  (void)from, (void)to, (void)start, (void)length;
#endif
}

void MappedFile::Release(size_t upTo) const {
  char* start = nullptr;
  size_t length = 0;
  // Unchanged pages of a private mapping: dropping them loses nothing.
  if (WholePages(data_, size_, 0, upTo, start, length)) (void)madvise(start, length, MADV_DONTNEED);
}

size_t MappedFile::ReadableBytes() const {
  size_t n = size_;
  if (mapping_ >= 0) n = std::min(n, guardSlots[mapping_].firstBad.load());
  struct stat st;
  if (file_ >= 0 && fstat(static_cast<int>(file_), &st) == 0 && st.st_size >= 0)
    n = std::min<uint64_t>(n, static_cast<uint64_t>(st.st_size));
  return n;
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

// ---------------------------------------------------------------- listing

namespace {

// Names of the entries of folder that match wildcard, hidden ones (and our
// temporaries) left out: the ordinary files, or (files false) the rest.
std::vector<std::string> ListEntries(const std::string& folder, std::string_view wildcard,
                                     bool files) {
  std::vector<std::string> names;
  std::string dir = folder.empty() ? "." : folder;
  DIR* d = opendir(dir.c_str());
  if (!d) return names;
  while (dirent* e = readdir(d)) {
    std::string n(e->d_name);
    if (n.empty() || n[0] == '.') continue;  // hidden files, our temporaries
    if (!WildcardMatch(wildcard, n)) continue;
    if (IsRegularFile(dir + "/" + n) != files) continue;
    names.push_back(std::move(n));
  }
  closedir(d);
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

}  // namespace plat
