/*
 * Defines the failure engine's shared state; ResetFailuresHere leaves ReportedFailLines untouched.
 */
#include "app/instructor/failures/failure_items_state.h"

#include "app/core/state_registry.h"

VT_STATE(AtaItems);
VT_STATE(ReportedFailLines);
VT_STATE(AtaBefore);
VT_STATE(AtaRaised);
VT_STATE(AtaItemLabel);
