// A program may keep its stand-in in a static (a benchmark's shared server,
// say); the stand-in then outlives, or dies after, everything the stand-in
// library keeps for itself, and the program must still exit cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "standin/standin.h"
#include "tests/support/standin_fixture.h"

namespace {

// Run in a fresh process of its own, so that the stand-in library's own
// statics come to life after the holder below and are destroyed before it.
void HoldInStaticAndExit() {
  static std::unique_ptr<vt_test::IpcRuntimeFolder> folder;
  static std::unique_ptr<standin::Standin> sim;
  folder = std::make_unique<vt_test::IpcRuntimeFolder>();
  sim = std::make_unique<standin::Standin>(standin::StandinOptions{});
  std::string error;
  if (!sim->Start(&error)) std::_Exit(3);
  std::exit(0);
}

TEST(StandinLifetime, HeldInStaticExitsCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(HoldInStaticAndExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
