// Mapped files on POSIX: MappedFile, and the guard that keeps a reader
// going when another program cuts the file shorter.
#include "platform/files.h"
#include "platform/posix/files_posix.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace plat {

using files_posix::OpenChecked;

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

}  // namespace plat
