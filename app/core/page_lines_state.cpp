/*
 * Gives the line arrays their element 0 before any load has run.
 */
#include "app/core/page_lines_state.h"

#include "app/core/state_registry.h"

VT_STATE(ControlLines, 1);
VT_STATE(FailLines, 1);
VT_STATE(AtaOkLines, 1);
VT_STATE(AtaDescLines, 1);
VT_STATE(AtaMode);
VT_STATE(AtaNoFire);
VT_STATE(AtaNoFail);
VT_STATE(FailPageCount);
