// One call puts the whole process back to its start: every variable defined
// with VT_STATE is reached by the reset, and every state file of the program
// registers its variables.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/core/state_registry.h"

namespace {

std::string Tail(const std::string& path) {
  auto at = path.find("/app/");
  return at == std::string::npos ? path : path.substr(at + 1);
}

TEST(ProcessState, ResetPutsEveryRegisteredVariableBackToItsStart) {
  ResetProcessState();
  int moved = 0;
  std::set<std::string> filesMoved;
  for (const auto& e : vt::RegisteredState()) {
    ASSERT_TRUE(e.atStart()) << e.name << " (" << e.file << ") not at its start before the test";
    if (e.perturb()) {
      EXPECT_FALSE(e.atStart()) << e.name << ": a changed value reads as the start value";
      ++moved;
      filesMoved.insert(Tail(e.file));
    }
  }
  ResetProcessState();
  for (const auto& e : vt::RegisteredState())
    EXPECT_TRUE(e.atStart()) << e.name << " (" << e.file << ") kept a changed value";
  EXPECT_GT(moved, 0);
  // Every state file had at least one variable moved and brought back.
  std::set<std::string> files;
  for (const auto& e : vt::RegisteredState()) files.insert(Tail(e.file));
  for (const auto& f : files)
    EXPECT_TRUE(filesMoved.count(f)) << f << " has no variable the test could change";
}

TEST(ProcessState, EveryStateFileOfTheProgramRegistersItsVariables) {
  std::set<std::string> registered;
  for (const auto& e : vt::RegisteredState()) registered.insert(Tail(e.file));
  namespace fs = std::filesystem;
  int found = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(VT_SOURCE_DIR) / "app")) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || !name.ends_with("_state.cpp")) continue;
    ++found;
    EXPECT_TRUE(registered.count(Tail(entry.path().string())))
        << entry.path() << " defines no variable with VT_STATE (or is not linked)";
  }
  EXPECT_GT(found, 0);
}

}  // namespace
