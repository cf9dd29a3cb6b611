// The simulator value cache: a local mirror of the offset space 0x0000 to
// 0xDCFF in 221 pages of 256 bytes (PageBuf and friends in state.h).
//
// A reader takes a value out of the mirror at once, without any exchange,
// and the first read of a page subscribes that page. Each connected main
// cycle refreshes one subscribed page, round robin, through the link
// library's pipelined page read (fsRead256): the page asked for in one cycle
// rides on that cycle's poll and is delivered by the next cycle's call. So a
// value read for the first time is 0 (or the page's last fetched contents)
// and is live two cycles later. Changing the instructor page drops every
// subscription; the buffers keep their contents.
//
// That is fine for what a page shows, never for what an action writes: an
// action that decides a write from a simulator value reads it with ReadNow
// (or makes sure of it with CacheNow), which serves a page being refreshed
// and fetches any other at once.
//
// Values are little-endian. Size codes: 1 unsigned byte, 2 signed 16-bit,
// 4 signed 32-bit, 8 IEEE double; 100 + n the byte ANDed with 2^n (the mask
// value when the bit is set, not 1); any other code reads nothing and gives
// 0, but the page is still subscribed.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "app/core/link_api.h"

// First offset past the mirror.
inline constexpr int32_t kCacheEnd = 221 * 256;  // 0xDD00

// A value as read, with its own type: byte, 16-bit, 32-bit (also a bit
// read) or Double; empty for a size code that reads nothing.
using CacheValue = std::variant<std::monostate, uint8_t, int16_t, int32_t, double>;

// The value at offset as a Double, also stored in value. An offset outside
// the mirror, or a value whose bytes would run past its end, throws
// StepFailed (the caller's step is abandoned), subscribes nothing and leaves
// value as it was. A value that runs from one page into the next subscribes
// both pages.
double fsReadGen(int32_t offset, int16_t size, CacheValue& value);
// The same read for the named variables; only bit codes 100 to 115 read a
// bit (any other code gives 0), and an offset outside the mirror gives 0 and
// subscribes nothing.
double CachedRead(int32_t offset, int16_t size, CacheValue& value);
inline double CachedRead(int32_t offset, int16_t size) {
  CacheValue v;
  return CachedRead(offset, size, v);
}

// A byte this program has just written, put into the mirror while the link
// is up, so that a second bit change to the same byte before the page is
// fetched again starts from the first change instead of undoing it. The
// block of the page already in flight (fetched before the write went out)
// is filed around the byte, which keeps the written value; the next fetch
// brings the simulator's own value back.
// Nothing happens outside the mirror or while the link is down (the write
// was dropped).
void ShadowCachedByte(int32_t offset, uint8_t value);

// The main cycle's cache step (run only while FsConnected is set): asks for
// the next subscribed page and files the block the previous cycle's poll
// fetched, then drops every subscription when CurrentPage has changed or
// PageChanged was raised.
void RefreshValueCache();

// Every page counts as never fetched again (dropped subscriptions).
void ForgetFetchedPages();
// A new connection: what the mirror holds may be another simulator's, so
// every page counts as never fetched again, and the block the link library
// still holds from its last poll before the connection is not filed.
void ValueCacheOnNewConnection();

// The value of the moment, for an action that decides a write from a
// simulator value: true when every page the value (size bytes) touches has
// been fetched since it was last subscribed (so it is being refreshed and is
// at most a few cycles old; dropping the subscriptions and connecting forget
// every fetch), or has just been fetched by one
// immediate 1 KB read through the link (the value's page and the three after
// it, filed at once; the value's pages are subscribed; the queued writes
// travel ahead of it, so it sees this program's own writes). False while the link is down, when
// that exchange failed (and then without another try until the next main
// cycle's refresh), or outside the mirror: the action then writes nothing.
bool CacheNow(int32_t offset, int32_t size);
// The value as fsReadGen reads it (size code 1, 2, 4, 8 or 100 + bit), of
// the moment; nullopt when CacheNow fails or the size code reads nothing.
std::optional<double> ReadNow(int32_t offset, int16_t size);

// Whether the value (size bytes at offset) has been read from the
// simulator: every page it touches has been fetched since it was last
// subscribed. Until then the mirror holds 0s or another page's or flight's
// contents, which a page should not show as the simulator's. False outside
// the mirror.
bool CacheFetched(int32_t offset, int32_t size);

// Files a 256-byte block read through fsRead256 under the page of the
// offset that came back with it (its low 16 bits). Nothing is filed for an
// offset at or beyond the mirror's end, nor for offset 0: the page read can
// never fetch page 0, so a returned 0 means "nothing fetched" and the block
// still holds whatever page came before. The bytes this program wrote into
// the page since the last refresh (ShadowCachedByte) keep the written
// values. True when the block was filed.
bool FileFetchedPage(int32_t fetchedOffset, const zq::Block64& block);

