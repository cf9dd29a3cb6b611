/*
 * Holds the object load's state between slices, starting with none running.
 */
#include "app/gfx/object_load_state.h"

#include "app/core/state_registry.h"

VT_STATE(ObjectLoading);
VT_STATE(ObjectSliceLines, 20000);
VT_STATE(ObjectModelPieces);
VT_STATE(ObjectSliceProbe, nullptr);
