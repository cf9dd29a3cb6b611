/*
 * Defines the state the FAIL page works from; FailPage starts at 0, so the overview comes first.
 */
#include "app/ui/fail_page_state.h"

#include "app/core/state_registry.h"

VT_STATE(FailPage, 0);
VT_STATE(FailScroll, 0);
VT_STATE(FailMoveUp, false);
VT_STATE(FailMoveDown, false);
VT_STATE(FailPageTitle);
VT_STATE(FailDescKey);
VT_STATE(FailDescShown);
VT_STATE(FailDescShort);
VT_STATE(FailDescLong);
VT_STATE(LastHoverSlot, 0);
VT_STATE(EngineCount, 0);
