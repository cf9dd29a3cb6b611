// The table of link exports: bound by name from libzq.so, and an export
// the library lacks fails the call that needs it, not the program.
#include "tests/support/absorbed.h"
#include "app/core/link_api.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/core/step_guard.h"
#include "platform/library.h"
#include "tests/core/link_test_env.h"

namespace {

// The names listed in the library's own export list.
std::set<std::string> LibraryExportList() {
  std::ifstream in(std::string(VT_SOURCE_DIR) + "/link/exports.txt");
  std::set<std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name;
    if (words >> name) names.insert(name);
  }
  return names;
}

class LinkApiTable : public ::testing::Test {
 protected:
  void TearDown() override { UnloadLinkLibrary(); }
};

TEST_F(LinkApiTable, EveryExportTheLibraryListsIsBoundByItsName) {
  std::string error;
  ASSERT_TRUE(LoadLinkLibraryFrom(std::string(VT_BIN_DIR) + "/libzq.so", &error)) << error;
  auto listed = LibraryExportList();
  ASSERT_FALSE(listed.empty());
  std::set<std::string> missing(MissingLinkExports().begin(), MissingLinkExports().end());
  for (const auto& name : LinkExportNames()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(missing.count(name) == 0, listed.count(name) == 1);
  }
  // The one the start-up uses is bound to the library's own function.
  plat::SharedLibrary same;
  ASSERT_TRUE(same.LoadPath(std::string(VT_BIN_DIR) + "/libzq.so"));
  EXPECT_EQ(reinterpret_cast<void*>(Zq.fsInitialize), same.Function("fsInitialize"));
  EXPECT_EQ(zq::fsInitialize(0.0), 0);
}

TEST_F(LinkApiTable, AnUnboundExportFailsOnlyTheCallThatNeedsIt) {
  std::string error;
  ASSERT_TRUE(LoadLinkLibraryFrom(std::string(VT_BIN_DIR) + "/libzq.so", &error)) << error;
  Zq.fsWind = nullptr;
  double dir = 5, speed = 6;
  EXPECT_THROW(zq::fsWind(dir, speed), StepFailed);
  EXPECT_EQ(dir, 5);
  EXPECT_EQ(speed, 6);
  {
    ExpectAbsorbed expect(1);
    EXPECT_FALSE(RunStep([&] { zq::fsWind(dir, speed); }));
  }
  EXPECT_EQ(zq::fsInitialize(0.0), 0);  // the others still work
}

TEST_F(LinkApiTable, ALibraryThatCannotBeLoadedLeavesTheTableEmpty) {
  std::string error;
  EXPECT_FALSE(LoadLinkLibraryFrom(std::string(VT_BIN_DIR) + "/no-such-libzq.so", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(LinkLibraryLoaded());
  EXPECT_EQ(Zq.fsInitialize, nullptr);
  EXPECT_THROW(zq::fsInitialize(1.0), StepFailed);
}

// A test that needs an export the project's own library lacks fails,
// naming it; it is never skipped (here a library without any of them).
void NeedsTheConnectionAndThePoll() {
  VT_REQUIRE_EXPORTS("fsInitialize", "fsReadData");
}

TEST_F(LinkApiTable, ATestNeedingAnExportTheLibraryLacksFails) {
  std::string error;
  ASSERT_TRUE(LoadLinkLibraryFrom(std::string(VT_BIN_DIR) + "/libvtprobe.so", &error)) << error;
  EXPECT_FATAL_FAILURE(NeedsTheConnectionAndThePoll(),
                       "libzq.so does not export fsInitialize fsReadData");
}

}  // namespace
