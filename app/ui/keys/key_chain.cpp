// Form_KeyDown: every key, pressed, synthesized or sent by another cockpit
// program, goes down one chain of steps in a fixed order; the first step
// that takes the key ends the chain. The steps of the map, the editor, the
// menus and the pages join the table in their places as they land; the
// comments name the neighbours each step must keep.
#include <cstdint>

#include "app/core/step_guard.h"
#include "app/map/map_frame_state.h"
#include "app/ui/input_handlers.h"
#include "app/ui/keys/dialog_keys.h"
#include "platform/clock.h"

namespace {

struct ChainStep {
  const char* what;
  bool (*take)(int16_t& key, int16_t& shift);
};

// Before these: the DEPT page, the ATA item, the layout reset, the OBJECTS
// page, the editor, the help pop-up, the map keys (F-keys, pick modes, the
// keypad decimal point becoming Delete, VIEW, Pause, LOGGER Home/End).
const ChainStep kChain[] = {
    {"option list Esc", OptionListEscapeKey},
    {"value entry", ValueEntryKey},
    // Then: the options menu, the command bar and page positions, the menu
    // toggle on Esc, Q (exit).
    {"find entry", FindEntryKey},
    // Then: panning, letter commands and page keys, keypad zoom.
};

}  // namespace

void Form_KeyDown(int16_t& KeyCode, int16_t& Shift) {
  LastInputTime = plat::SecondsSinceMidnight();
  for (const ChainStep& step : kChain) {
    bool taken = false;
    // A failing step is passed over and the chain goes on.
    RunStep([&] { taken = step.take(KeyCode, Shift); });
    if (taken) return;
  }
}
