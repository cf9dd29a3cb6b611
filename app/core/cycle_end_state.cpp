/*
 * Defines the state of the cycle's last sub-task and detects changes in the connection word.
 */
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

// With several bits in mask, one set bit counts as present: mask 3 going from 1 to 2 is no change.
// Directions other than 0 and 1 give false.
bool ConnectChange(int16_t mask, int16_t direction) {
  const bool now = (mask & ConnectWord) != 0;
  const bool before = (mask & LastConnectWord) != 0;
  if (direction == 1) return now && !before;
  if (direction == 0) return !now && before;
  return false;
}
