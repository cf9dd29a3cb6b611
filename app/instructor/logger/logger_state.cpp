/*
 * Defines the logger page's shared state; only the two widening indices are given a starting
 * value, 1.
 */
#include "app/instructor/logger/logger_state.h"

#include "app/core/state_registry.h"

VT_STATE(LogLastValue);
VT_STATE(LogMarkTime);
VT_STATE(LogMarkX);
VT_STATE(LogMarkIndex);
VT_STATE(LogStart);
VT_STATE(LogCount);
VT_STATE(LogMarkValid);
VT_STATE(LogMarkCursor);
VT_STATE(LogMarkSize);
VT_STATE(LogWidenedTo, 1);
VT_STATE(LogVsWidenedTo, 1);
