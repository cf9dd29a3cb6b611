// A press of the user's (a page button, a list choice, a submitted value)
// whose writes to the simulator were dropped because none is connected (or
// whose read of the moment, that a write waits on, found no simulator) did
// nothing there: it says so in the words of the refusals,
// "<WHAT>: NO SIMULATOR", unless it showed a line of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class SimulatorPress {
 public:
  // what: the press as the user knows it (a button's label, a list's
  // title, an entry's prompt); markers and line breaks are left out.
  explicit SimulatorPress(std::string_view what);
  // Call after the press has run.
  void Done();

 private:
  std::string what_;
  uint32_t dropped_;
  uint32_t shown_;
};

// Runs press and says when it did nothing for want of a simulator.
template <class Press>
void RunSimulatorPress(std::string_view what, Press&& press) {
  SimulatorPress watch(what);
  press();
  watch.Done();
}
