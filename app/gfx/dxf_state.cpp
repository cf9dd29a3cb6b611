/*
 * The model view starts unturned, seen from the side, with no file name recorded.
 */
#include "app/gfx/dxf_state.h"

#include "app/core/state_registry.h"

VT_STATE(DxfLoadedName);
VT_STATE(DxfAngleY, 0);
VT_STATE(DxfAngleZ, 0);
VT_STATE(DxfView, 0);
