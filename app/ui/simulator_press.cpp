#include "app/ui/simulator_press.h"

#include "app/core/aircraft_state.h"
#include "app/core/setters_state.h"
#include "app/core/state_snapshot.h"
#include "app/core/status_line.h"
#include "app/ui/reposition_request.h"

namespace {

constexpr std::string_view kRefused = ": NO SIMULATOR";

// The words of a label as shown: "#" marks a number in a prompt (the
// keypad's cue) and "%" the unit of one ("TRAFFIC DENSITY%", whose cell
// reads TRAFFIC DENSITY); blanks at either end go.
std::string Shown(std::string_view what) {
  std::string s;
  for (char c : what)
    if (c != '#' && c != '%') s += c;
  const size_t from = s.find_first_not_of(' ');
  if (from == std::string::npos) return {};
  return s.substr(from, s.find_last_not_of(' ') - from + 1);
}

}  // namespace

SimulatorPress::SimulatorPress(std::string_view what, PressNamed named)
    : what_(Shown(what)), named_(named), dropped_(LinkCallsDropped), shown_(StatusLinesShown) {
  if (!FsConnected) before_ = std::make_unique<StateSnapshot>();
}

SimulatorPress::~SimulatorPress() = default;

bool SimulatorPress::Done() {
  const std::string_view what = what_.empty() ? std::string_view("PRESS") : std::string_view(what_);
  // A refusal line the press showed itself ("HOLD R: NO SIMULATOR").
  const bool refusedItself = StatusLinesShown != shown_ && StatusText.ends_with(kRefused);
  // ... said again in the caption's words when the caption names the press.
  const bool renamed = refusedItself && named_ == PressNamed::kCaption && !what_.empty() &&
                       StatusText != what_ + std::string(kRefused);
  // The refusal said: a renamed one on the status line alone, as the run
  // log has the line its refusal wrote (one press, one line).
  const auto refuse = [&] {
    if (!renamed || FsConnected) return RefuseWithoutSimulator(what);
    ShowStatus(std::string(what) + std::string(kRefused), kRefusalSeconds);
    return true;
  };
  if (before_) {
    if (LinkCallsDropped == dropped_ && !before_->SimWorkQueued()) {
      if (!renamed) return false;
      refuse();
      return true;
    }
    // An own refusal outlives the undo; any other line the press showed
    // ("SETTING WEATHER") goes with it.
    const bool own = refusedItself && !renamed;
    const std::string line = StatusText;
    const int32_t seconds = StatusSeconds;
    before_->Restore();
    before_.reset();
    if (own) {
      ShowStatus(line, seconds);
    } else {
      refuse();
    }
    return true;
  }
  if (renamed) return refuse();
  if (LinkCallsDropped == dropped_ || StatusLinesShown != shown_) return false;
  return RefuseWithoutSimulator(what);
}
