/*
 * Defines the three values declared in list_choice_state.h through the VT_STATE macro.
 */
#include "app/ui/list_choice_state.h"

#include "app/core/run_log.h"
#include "app/core/state_registry.h"
#include "app/core/text_utils.h"

VT_STATE(LogDataSet);
VT_STATE(FsPlanFiles, 1);
VT_STATE(MeasureLineTime, 0);

