#include "app/core/state_registry.h"

#include <cstring>

namespace vt {

namespace {
// Built on first use: registrations run during static initialisation of
// many files, in an order the language leaves open.
std::vector<StateEntry>& Registry() {
  static std::vector<StateEntry> entries;
  return entries;
}
}  // namespace

void RegisterState(StateEntry entry) {
  Registry().push_back(std::move(entry));
}

const std::vector<StateEntry>& RegisteredState() {
  return Registry();
}

}  // namespace vt

void ResetProcessState() {
  for (auto& e : vt::Registry()) e.reset();
}

void ResetStateFile(const char* file) {
  for (auto& e : vt::Registry())
    if (std::strcmp(e.file, file) == 0) e.reset();
}
