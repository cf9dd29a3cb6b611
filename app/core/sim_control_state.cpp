#include "app/core/sim_control_state.h"

#include "app/core/link_work.h"
#include "app/core/state_registry.h"

// The trigger conditions arm failures as the items do: a later cycle fails
// the simulator when one holds, so they are work for the simulator.
VT_SIM_WORK(FailSeconds);
VT_STATE(FailStartTime);
VT_SIM_WORK(FailSpeed);
VT_SIM_WORK(FailAltMsl);
VT_SIM_WORK(FailAltAgl);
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
