/*
 * Defines the variables behind holding, releasing and once-only log lines.
 */
#include "app/core/run_log_state.h"

#include "app/core/state_registry.h"

VT_STATE(LoggedOnce);
VT_STATE(RunLogFailing);
VT_STATE(LogsHeld);
VT_STATE(HeldLogLines);
VT_STATE(RunLogRestartHeld);
