// One rule for every press of the user's (a page button, a list's row or
// answer, a submitted value, a key, the command bar, the options menu, a
// sibling program's request code): a press made while no simulator is
// connected that needs one is refused, and leaves nothing behind.
//
// A press needs a simulator when it writes to it (or reads of the moment a
// value that a write waits on), or when it queues work that a later cycle
// would write (a fill, a procedure, a weather set, failures, an armed
// shutdown: the variables defined with VT_SIM_WORK). Such a press runs on
// the station's state and is then undone: every variable of the process is
// put back as it was before the press (StateSnapshot), so no cell stays
// lit, no page filled as if set, no work pending. It then says so in the
// words of the refusals, "<WHAT>: NO SIMULATOR", or keeps a refusal of its
// own that says the same. A press that only moves about the station (a
// page, a list, a view, an entry that asks) writes nothing and queues
// nothing, and stands. So does a ground move kept for a simulator: it
// waits where the user sees it (reposition_request.h).
//
// With a simulator connected nothing is copied; a press whose writes were
// dropped because the link went down during it still says so.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/core/link_work.h"

class StateSnapshot;

// How a refusal names the press. kOwnLine: a refusal line the press
// showed itself stands (a list's choice, an entry or a key knows better
// than its list's title, prompt or key what it refused: "SHUTDOWN SIM",
// "POSITION"). kCaption: what the user pressed shows its caption (a page
// cell, a bar button, a menu row); the refusal names the caption as shown
// even where the action behind it calls itself otherwise (the cell SLEW
// MODE, whose hold is called SLEW).
enum class PressNamed { kOwnLine, kCaption };

class SimulatorPress {
 public:
  // what: the press as the user knows it (a button's label as its cell
  // shows it, a list's title, an entry's prompt, a key's name); a
  // prompt's number marker "#" and unit "%" are left out.
  explicit SimulatorPress(std::string_view what, PressNamed named = PressNamed::kOwnLine);
  ~SimulatorPress();
  // Call after the press has run. True when it was refused (and undone).
  bool Done();

 private:
  std::string what_;
  PressNamed named_;
  uint32_t dropped_;
  uint32_t shown_;
  std::unique_ptr<StateSnapshot> before_;  // taken while no simulator is connected
  PressWrites writes_;
};

// Runs press under the rule above; true when it was refused.
template <class Press>
bool RunSimulatorPress(std::string_view what, Press&& press,
                       PressNamed named = PressNamed::kOwnLine) {
  SimulatorPress watch(what, named);
  press();
  return watch.Done();
}
