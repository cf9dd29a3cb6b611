#include "app/core/cycle_end_state.h"

#include "app/core/state_registry.h"

VT_STATE(NetDirBlock);
VT_STATE(NetDirTime);
VT_STATE(ApModes);
VT_STATE(CheckValue1);
VT_STATE(CheckValue2);
VT_STATE(CduData1);
VT_STATE(CduData2);
VT_STATE(LastCduData1);
VT_STATE(LastCduData2);
VT_STATE(ConnectWord);
VT_STATE(LastConnectWord);
VT_STATE(NetDirRefused);
VT_STATE(NetSysVarRefused);
