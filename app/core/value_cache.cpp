#include "app/core/value_cache.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/startup_state.h"
#include "app/core/cache_state.h"
#include "app/core/step_guard.h"

namespace {

// Bytes a size code reads: 1, 2, 4 or 8; 1 for a bit code; 0 for the others.
int WidthOf(int16_t size) {
  if (size == 1 || size == 2 || size == 4 || size == 8) return size;
  if (size >= 100) return 1;
  return 0;
}

void Subscribe(int page) {
  if (PageWanted[page] != 0) return;
  PageList.push_back(static_cast<int16_t>(page));
  PageWanted[page] = 1;
}

// Reads into value (empty on entry); see ReadCached.
bool ReadValue(int32_t offset, int16_t size, int bitLimit, CacheValue& value, double& result) {
  result = 0;
  int width = WidthOf(size);
  if (offset < 0 || offset >= kCacheEnd) return false;
  // A value must lie inside the mirror as a whole: offsets come from user
  // files, and the mirror is all the memory there is to read.
  if (width > 0 && offset > kCacheEnd - width) return false;

  int page = offset / 256;
  Subscribe(page);
  if (width > 1) Subscribe((offset + width - 1) / 256);

  const uint8_t* p = PageBuf.data() + offset;
  switch (width) {
    case 1:
      if (size >= 100) {
        int n = size - 100;
        if (n > bitLimit) return true;  // unread code: 0
        // The mask is 2^n as a 32-bit number; beyond that the runtime's
        // conversion overflows and the read fails.
        if (n >= 31) throw StepFailed("bit code out of range");
        int32_t bit = static_cast<int32_t>(p[0]) & (int32_t{1} << n);
        value = bit;
        result = bit;
      } else {
        value = p[0];
        result = p[0];
      }
      return true;
    case 2: {
      int16_t v;
      std::memcpy(&v, p, 2);
      value = v;
      result = v;
      return true;
    }
    case 4: {
      int32_t v;
      std::memcpy(&v, p, 4);
      value = v;
      result = v;
      return true;
    }
    case 8: {
      double v;
      std::memcpy(&v, p, 8);
      value = v;
      result = v;
      return true;
    }
    default:
      return true;  // a code that reads nothing: 0, page subscribed
  }
}

// The shared reader. bitLimit is the highest bit code read as a bit; codes
// above it give 0. False when the value lies (partly) outside the mirror:
// nothing is subscribed then. value is set only by a read that succeeds: a
// refused one (false, or a throw) leaves the caller's variable as it was.
bool ReadCached(int32_t offset, int16_t size, int bitLimit, CacheValue& out, double& result) {
  CacheValue value;
  const bool read = ReadValue(offset, size, bitLimit, value, result);
  if (read) out = value;
  return read;
}

}  // namespace

double fsReadGen(int32_t offset, int16_t size, CacheValue& value) {
  double result;
  if (!ReadCached(offset, size, 1 << 15, value, result)) {
    throw StepFailed("offset " + std::to_string(offset) + " outside the value cache");
  }
  return result;
}

double CachedRead(int32_t offset, int16_t size, CacheValue& value) {
  double result;
  // Outside the mirror this read gives 0, in the value as well.
  if (!ReadCached(offset, size, 15, value, result)) value = std::monostate{};
  return result;
}

namespace {

constexpr int kPagesPerKB = 4;

// Files the pages of one immediate 1 KB read from page first on. Each
// page gets the new contents; those subscribed (the caller's own among
// them) count as fetched, the others are not refreshed and do not.
void FileKB(int first, const zq::BlockKB& block) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(block.data());
  for (int k = 0; k < kPagesPerKB; ++k) {
    const int page = first + k;
    std::memcpy(PageBuf.data() + page * 256, bytes + k * 256, 256);
    PageFilled[static_cast<size_t>(page)] = PageWanted[static_cast<size_t>(page)] != 0;
  }
}

}  // namespace

bool CacheNow(int32_t offset, int32_t size) {
  if (offset < 0 || size < 1 || offset + size > kCacheEnd) return false;
  if (!FsConnected || PageFetchFailed) return false;
  const int last = (offset + size - 1) / 256;
  for (int page = offset / 256; page <= last; ++page) {
    Subscribe(page);  // refreshed from now on, like a page read by fsReadGen
    if (PageFilled[static_cast<size_t>(page)]) continue;
    // The read stays inside the mirror: near its end it starts lower.
    const int first = std::min(page, kCachePages - kPagesPerKB);
    zq::BlockKB block{};
    if (zq::fsReadKB(first * 256, block) != 0) {
      PageFetchFailed = true;
      return false;
    }
    FileKB(first, block);
  }
  return true;
}

std::optional<double> ReadNow(int32_t offset, int16_t size) {
  const int width = WidthOf(size);
  // A value read for a write to follow: without a link the write is dropped
  // too, and the press that asked for it can say so.
  if (!FsConnected) ++LinkCallsDropped;
  if (width == 0 || !CacheNow(offset, width)) return std::nullopt;
  CacheValue v;
  return fsReadGen(offset, size, v);
}

bool CacheFetched(int32_t offset, int32_t size) {
  if (offset < 0 || size < 1 || offset + size > kCacheEnd) return false;
  for (int page = offset / 256; page <= (offset + size - 1) / 256; ++page)
    if (!PageFilled[static_cast<size_t>(page)]) return false;
  return true;
}

void ForgetFetchedPages() {
  PageFilled.fill(false);
}

void ValueCacheOnNewConnection() {
  ForgetFetchedPages();
  PageBlockFromBefore = true;
}

bool FileFetchedPage(int32_t fetchedOffset, const zq::Block64& block) {
  uint32_t low = static_cast<uint32_t>(fetchedOffset) & 0xFFFFu;
  if (low == 0) return false;
  uint32_t page = low / 256;
  if (page >= static_cast<uint32_t>(kCachePages)) return false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(block.data());
  if (PageShadowed[page]) {
    // Fetched before this program's writes went out: those bytes keep what
    // was written, the others take the simulator's values.
    for (uint32_t i = 0; i < 256; ++i)
      if (!ByteShadowed[page * 256 + i]) PageBuf[page * 256 + i] = bytes[i];
  } else {
    std::memcpy(PageBuf.data() + page * 256, bytes, 256);
  }
  // A page nobody reads any more is not refreshed: it does not count as
  // fetched, or its contents would pass for current however old they grow.
  PageFilled[page] = PageWanted[page] != 0;
  return true;
}

void ShadowCachedByte(int32_t offset, uint8_t value) {
  if (!FsConnected || offset < 0 || offset >= kCacheEnd) return;
  PageBuf[static_cast<size_t>(offset)] = value;
  ByteShadowed[static_cast<size_t>(offset)] = true;
  PageShadowed[static_cast<size_t>(offset / 256)] = true;
}

void RefreshValueCache() {
  PageFetchFailed = false;
  int upper = static_cast<int>(PageList.size()) - 1;
  if (upper > 0) {
    PageCursor = static_cast<int16_t>(PageCursor + 1);
    if (PageCursor > upper || PageCursor < 1) PageCursor = 1;
    int32_t request = int32_t{PageList[PageCursor]} * 256;
    int32_t fetched = 0;
    if (zq::fsRead256(request, fetched, PageBlock) == 0) {
      // The library hands over what its last poll fetched: until this
      // connection has polled for a request of ours, that is a block of
      // the simulator before, which must not pass for this one's.
      if (!PageBlockFromBefore) FileFetchedPage(fetched, PageBlock);
      PageBlockFromBefore = false;
    }
  }
  // Every block fetched from here on left after the writes: they travel
  // ahead of the reads of the exchange that carries them.
  for (int page = 0; page < kCachePages; ++page) {
    if (!PageShadowed[page]) continue;
    PageShadowed[page] = false;
    std::fill_n(ByteShadowed.begin() + page * 256, 256, false);
  }
  if (PreviousPage != CurrentPage) {
    PageChanged = true;
    PreviousPage = CurrentPage;
  }
  if (PageChanged) {
    PageChanged = false;
    PageList.assign(1, 0);
    PageWanted.fill(0);
    ForgetFetchedPages();
  }
}
