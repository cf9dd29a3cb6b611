#include "app/instructor/core_hooks.h"

#include <string>

#include "app/core/core_action_seams.h"
#include "app/core/cycle_seams.h"
#include "app/instructor/gear_lever.h"
#include "app/instructor/item_selection.h"
#include "app/instructor/reposition_state.h"
#include "app/core/settings_state.h"
#include "app/instructor/systems/ata_page_builder.h"
#include "app/instructor/systems/ata_systems.h"
#include "app/instructor/systems/procedures.h"

void InstallInstructorCoreHooks() {
  CoreActionSeams& seams = ActionSeams();
  // The remote presets name their item: it is the chosen text, with no slot.
  seams.IMenuSel = [](const std::string& name) {
    std::string item;
    IMenuSel(item, 0, name);
  };
  seams.SetGear = [](int lever) { SetGear(lever); };
  seams.RepositionRunning = [] { return RepositionStep != 0; };

  CycleSeams& cycle = Seams();
  cycle.AtaSystemsTick = AtaSystemsTick;
  cycle.AtaSystemsPending = AtaSystemsResetPending;
  cycle.ProtocolProc = ProtocolProc;
  cycle.AtaPagesCheck = [] { RebuildAtaPagesIfStale(AtaType); };
}
