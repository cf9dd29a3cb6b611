// The whole process state as it stood at one moment: a copy of every
// registered variable (app/core/state_registry.h), put back in one call.
// A press that turns out to need a simulator that is not connected runs on
// the station's state and is then undone through it, so that it leaves
// nothing behind: no cell lit, no page filled, no work queued.
#pragma once

#include <vector>

namespace vt {
struct StateEntry;
}

class StateSnapshot {
 public:
  StateSnapshot();  // copies every registered variable
  ~StateSnapshot();
  StateSnapshot(const StateSnapshot&) = delete;
  StateSnapshot& operator=(const StateSnapshot&) = delete;

  // A variable that holds work for the simulator (VT_SIM_WORK) changed
  // since the copy and is away from its start value: work was queued (a
  // change back to the start value cancels work and does not count).
  bool SimWorkQueued() const;
  // Every variable back to its value at the copy.
  void Restore() const;

 private:
  struct Copy {
    const vt::StateEntry* entry;
    void* value;
  };
  std::vector<Copy> copies_;
};
