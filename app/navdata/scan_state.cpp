/*
 * Defines the radio scan's switch, frequencies, timers and station table, with the values they
 * start from.
 */
#include "app/navdata/scan_state.h"

#include "app/core/state_registry.h"

VT_SIM_WORK(ScanActive, false);
VT_STATE(ScanLink, 0);
VT_STATE(ScanFreq1, 11000);
VT_STATE(ScanFreq2, 11500);
VT_STATE(ScanHold1, 0);
VT_STATE(ScanHold2, 0);
VT_STATE(ScanTuned1, 0);
VT_STATE(ScanTuned2, 0);
VT_STATE(ScanDwell, 4);
VT_STATE(ScanTable);
