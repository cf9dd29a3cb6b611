#include "app/core/state_registry.h"

#include <cstring>

namespace vt {

namespace {
// Constant-initialised, so that registrations running during the static
// initialisation of many files, in an order the language leaves open, find
// the list ready; the entries themselves are the files' static records.
StateEntry* first = nullptr;
StateEntry* last = nullptr;
}  // namespace

void RegisterState(StateEntry& entry) {
  if (entry.ops) entry.ops->copyStart(entry.start, entry.var);
  entry.next = nullptr;
  if (last)
    last->next = &entry;
  else
    first = &entry;
  last = &entry;
}

StateList::Iterator StateList::begin() const {
  return {first};
}

StateList RegisteredState() {
  return {};
}

void StateEntry::reset() const {
  if (procedure)
    procedure();
  else
    ops->reset(var, start);
}

bool StateEntry::atStart() const {
  // A procedure's state is private to its file: taken as at its start.
  return procedure || ops->same(var, start);
}

bool StateEntry::perturb() const {
  return !procedure && ops->perturb(var);
}

}  // namespace vt

void ResetProcessState() {
  for (const auto& e : vt::RegisteredState()) e.reset();
}

void ResetStateFile(const char* file) {
  for (const auto& e : vt::RegisteredState())
    if (std::strcmp(e.file, file) == 0) e.reset();
}
