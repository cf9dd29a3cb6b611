#include "app/program/install_callbacks.h"

#include <string>

#include "app/core/action_callbacks.h"
#include "app/core/cycle_callbacks.h"
#include "app/core/settings_state.h"
#include "app/core/setters_state.h"
#include "app/gfx/object_load.h"
#include "app/instructor/failures/ata_items.h"
#include "app/instructor/failures/failure_engine.h"
#include "app/instructor/fuel/fuel_fill.h"
#include "app/instructor/gear_lever.h"
#include "app/instructor/item_selection.h"
#include "app/instructor/load_fuel_state.h"
#include "app/instructor/logger/logger_section.h"
#include "app/instructor/menu_ops/menu_ops_state.h"
#include "app/instructor/page_grid.h"
#include "app/instructor/pages/objects_page.h"
#include "app/ui/reposition_state.h"
#include "app/instructor/systems/ata_page_builder.h"
#include "app/instructor/systems/ata_systems.h"
#include "app/instructor/systems/procedures.h"
#include "app/instructor/training/approach_report.h"
#include "app/instructor/training/sessions_page.h"
#include "app/instructor/weather/weather_layers.h"
#include "app/instructor/weather/weather_writer.h"
#include "app/ui/keys/key_callbacks.h"
#include "app/ui/mouse_state.h"

void InstallInstructorCallbacks() {
  ActionCallbackSlots& seams = ActionCallbacks();
  // The remote presets name their item: it is the chosen text, with no slot.
  seams.IMenuSel = [](const std::string& name) {
    std::string item;
    IMenuSel(item, 0, name);
  };
  seams.SetGear = [](int lever) { SetGear(lever); };
  KeyCallbacks().ObjectView = ObjectViewHook;
  seams.RepositionRunning = [] { return RepositionStep != 0; };
  InstallLoggerCallbacks();
  seams.ClearWeather = ClearPendingWeather;
  seams.ApplyWeatherPreset = ApplyWeatherPresetLine;
  seams.RunPageAction = [] { RunPageAction(); };
  seams.BuildPageLines = [](const std::string& name) {
    std::string item = name;
    BuildPageLines(item);
  };
  // Esc first clears the skip a click on an ATA title line set, then
  // dismisses the pending ATA item.
  KeyCallbacks().AtaItemEscape = [] {
    if (EscapeSkip) {
      EscapeSkip = false;
      return true;
    }
    return DismissAtaItem();
  };

  // A press on the pages, in its place among the mouse-down steps.
  MouseCallbacks().InstructorPageClick = InstructorPageClick;

  CycleCallbackSlots& cycle = CycleCallbacks();
  cycle.AtaSystemsTick = AtaSystemsTick;
}
