#include "app/ui/simulator_press.h"

#include "app/core/aircraft_state.h"
#include "app/core/setters_state.h"
#include "app/ui/reposition_request.h"

namespace {

// The words of a label as shown: "/" and "&" break its lines, "#" marks a
// number in a prompt; blanks at either end go.
std::string Shown(std::string_view what) {
  std::string s;
  for (char c : what) {
    if (c == '#') continue;
    s += (c == '/' || c == '&') ? ' ' : c;
  }
  const size_t from = s.find_first_not_of(' ');
  if (from == std::string::npos) return {};
  return s.substr(from, s.find_last_not_of(' ') - from + 1);
}

}  // namespace

SimulatorPress::SimulatorPress(std::string_view what)
    : what_(Shown(what)), dropped_(LinkCallsDropped), shown_(StatusLinesShown) {}

void SimulatorPress::Done() {
  if (LinkCallsDropped == dropped_ || StatusLinesShown != shown_) return;
  RefuseWithoutSimulator(what_.empty() ? std::string_view("PRESS") : std::string_view(what_));
}
