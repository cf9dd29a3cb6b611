#include "app/core/sim_control_state.h"

#include "app/core/link_work.h"
#include "app/core/state_registry.h"

VT_STATE(FailSeconds);
VT_STATE(FailStartTime);
VT_STATE(FailSpeed);
VT_STATE(FailAltMsl);
VT_STATE(FailAltAgl);
VT_STATE(FailAllConditions);
VT_STATE(LastAlt);
VT_STATE(LastRadAlt);
VT_SIM_WORK(FailResetPending);
VT_SIM_WORK(ItemStates);
VT_STATE(FailuresLink, 0);
VT_STATE(FailuresWaiting, false);

// Constant-initialised, so that the failure pages may fill in its drop
// from their own file's initialisation whatever the order of the files.
LinkWorkKind FailuresWork{"FAILURES", nullptr};
static const vt::LinkWorkFiler kFailuresWorkFiler(FailuresWork);
VT_STATE(PushbackStatus);
VT_STATE(PushbackLink, 0);
VT_STATE(PushbackReadTime);
VT_STATE(MenuWord);
VT_STATE(RefRunwayIdx);
VT_STATE(BusySince);
