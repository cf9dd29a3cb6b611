/*
 * Defines the shared variable table, name caches and last lookup results.
 */
#include "app/core/sys_vars_state.h"

#include "app/core/state_registry.h"

// AddVar indexes by current size, so element 0 must exist first.
VT_STATE(SysVars, 1);
VT_STATE(SysVarFirst);
VT_STATE(VarIndex);
VT_STATE(VarNotFound);
VT_STATE(VarNotFoundTime);
VT_STATE(VarLoadTime);
VT_STATE(VarLoadTried);
VT_STATE(LastVarOffset);
VT_STATE(LastVarSize);
VT_STATE(LastVarValue);
VT_STATE(VarNamedIn);
