/*
 * Storage for the pending move, the pick, the confirmation and the step machine, all starting idle
 * with nothing requested.
 */
#include "app/ui/reposition_state.h"

#include "app/core/state_registry.h"

VT_STATE(PendingLat, 0);
VT_STATE(PendingLon, 0);
VT_STATE(PendingAlt, 0);
VT_STATE(PendingHdg, 0);
VT_STATE(PendingIas, 0);
VT_STATE(RepositionRequest, 0);
VT_STATE(PickPending, false);
VT_STATE(PickAlt, 0);
VT_STATE(PickHdg, 0);
VT_STATE(ConfirmPending, false);
VT_STATE(ConfirmYes, false);
VT_STATE(RepositionArmed, 0);
VT_STATE(GearDownWithMove, false);
VT_STATE(RepositionStep, 0);
VT_STATE(StepTime, 0);
VT_STATE(MoveSpeed, 0);
VT_STATE(RepositionSettling, false);
VT_STATE(RepositionStepTick, 0);
VT_STATE(RepositionLinkSession, 0);
VT_STATE(RepositionAskedLink, 0);
VT_STATE(RepositionLoggedStep, 0);
// Needs no initial value: the member initialisers of RepositionValues give zeros and an empty
// target.
VT_STATE(RepositionCarried);
