// Process-wide variables of the program core. Simulator value cache.
// Only the UI thread touches them; each is defined with its start value in
// cache_state.cpp (see app/core/state_registry.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// ---- Simulator value cache: a mirror of offsets 0x0000-0xDCFF in 256-byte
// pages, refreshed one subscribed page per connected main cycle.
inline constexpr int kCachePages = 221;
extern std::array<uint8_t, kCachePages * 256> PageBuf;  // page p at byte p * 256
extern std::array<int16_t, kCachePages> PageWanted;     // 1 = subscribed
// Set when a page's block has arrived while it is subscribed; cleared when
// the subscriptions are dropped and on connecting. A page not fetched reads
// 0s or old contents, which actions that write values back must not take
// for the simulator's (CacheNow).
extern std::array<bool, kCachePages> PageFilled;
// Set for a page a byte of which this program wrote into the mirror since the
// last refresh (ShadowCachedByte), and for each such byte: the block in
// flight for the page was fetched before that write went out, so it is filed
// around those bytes (filing it whole would undo the write here, and not
// filing it at all would keep a page written on every cycle from ever
// showing the simulator's own changes to its other bytes).
extern std::array<bool, kCachePages> PageShadowed;
extern std::array<bool, kCachePages * 256> ByteShadowed;
// Set when a fetch of the moment failed: no further one is tried before the
// next main cycle's refresh, so that a silent simulator costs one exchange
// time-out per cycle, not one per value read.
extern bool PageFetchFailed;
// Set on connecting: the block the page read hands over next was fetched by
// a poll before this connection (another simulator's, perhaps), and is
// dropped; the request made with it rides on this connection's next poll.
extern bool PageBlockFromBefore;
extern std::vector<int16_t> PageList;      // element 0 a placeholder; then the subscribed pages
extern int16_t PageCursor;                 // index in PageList of the page fetched last
extern std::array<int32_t, 64> PageBlock;  // the block that the last page read delivered
extern bool PageChanged;                   // drop every subscription at the next refresh
extern std::string PreviousPage;           // CurrentPage as the last refresh saw it

// Every variable of this file back to its start value.
void ResetValueCache();
