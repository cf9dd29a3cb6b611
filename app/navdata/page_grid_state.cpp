/*
 * Defines the page variables with their start values; the texts start empty.
 */
#include "app/navdata/page_grid_state.h"

#include "app/core/state_registry.h"

VT_STATE(PageSlot);
VT_STATE(HoverSlot, 0);
VT_STATE(InstructorPageActive, false);
VT_STATE(StartPageDone, false);
VT_STATE(FadePage);
VT_STATE(FadeStart, 0.0f);
