/*
 * Defines the pixel areas whose comparison at a resize starts the swap countdown.
 */
#include "app/program/frame_memory_state.h"

#include "app/core/state_registry.h"

VT_STATE(DrawableArea);
VT_STATE(LargestDrawableArea);
VT_STATE(SwapsToMemoryRelease);
