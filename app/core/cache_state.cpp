/*
 * Defines the simulator value mirror with its page bookkeeping, and resets it as a group by this
 * file's name. No page starts out subscribed or filled.
 */
#include "app/core/cache_state.h"

#include "app/core/state_registry.h"

// ---- Simulator value cache.
VT_STATE(PageBuf);
VT_STATE(PageWanted);
VT_STATE(PageFilled);
VT_STATE(PageFetchFailed, false);
VT_STATE(PageBlockFromBefore, false);
VT_STATE(PageShadowed);
VT_STATE(ByteShadowed);
VT_STATE(PageList, 1, 0);  // element 0, the placeholder
VT_STATE(PageCursor, 0);
VT_STATE(PageBlock);
VT_STATE(PageChanged, false);
VT_STATE(PreviousPage);

void ResetValueCache() {
  ResetStateFile(__FILE__);
}
