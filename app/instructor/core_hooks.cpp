/*
 * Hands instructor functions to the core and key code through their tables of callable seams, so
 * that an action started there ends in the instructor's own state.
 */
#include "app/instructor/core_hooks.h"

#include <string>

#include "app/core/core_action_seams.h"
#include "app/instructor/gear_lever.h"
#include "app/instructor/item_selection.h"
#include "app/instructor/logger/logger_section.h"
#include "app/instructor/pages/objects_page.h"
#include "app/instructor/reposition_state.h"
#include "app/ui/keys/key_seams.h"

void InstallInstructorCoreHooks() {
  CoreActionSeams& seams = ActionSeams();
  // The remote presets name their item: it is the chosen text, with no slot.
  seams.IMenuSel = [](const std::string& name) {
    std::string item;
    IMenuSel(item, 0, name);
  };
  seams.SetGear = [](int lever) { SetGear(lever); };
  KeyHooks().ObjectView = ObjectViewHook;
  // RepositionStep is read at each call, not at installation, so the answer follows its current
  // value.
  seams.RepositionRunning = [] { return RepositionStep != 0; };
  InstallLoggerHooks();
}
