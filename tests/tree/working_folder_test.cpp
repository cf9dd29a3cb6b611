// A test program runs in a working folder of its own: what the code under
// test writes by relative name (the run log "<program>.log", settings,
// logbooks) never lands in the folder it was started from, which may be the
// source tree.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/core/run_log.h"
#include "tests/support/program_process.h"
#include "tests/support/temp_folder.h"

namespace {

// Run only by the test below, in a child process of this program.
TEST(TestWorkingFolder, DISABLED_WritesTheRunLogByItsRelativeName) {
  WriteLog("a line written by relative name");
  EXPECT_TRUE(std::filesystem::exists(RunLogFileName()));
}

TEST(TestWorkingFolder, NothingLandsInTheFolderTheProgramWasStartedFrom) {
  vt_test::TempFolder start, logs;
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  self[n] = '\0';
  vt_test::ProgramProcess child(
      self,
      {"--gtest_also_run_disabled_tests",
       "--gtest_filter=TestWorkingFolder.DISABLED_WritesTheRunLogByItsRelativeName"},
      start.path(), {}, logs.at("out.txt"));
  ASSERT_TRUE(child.started());
  const auto end = child.Wait(std::chrono::minutes(2));
  ASSERT_TRUE(end.ended && end.exited) << logs.read("out.txt");
  EXPECT_EQ(end.code, 0) << logs.read("out.txt");
  EXPECT_NE(logs.read("out.txt").find("[  PASSED  ] 1 test"), std::string::npos)
      << logs.read("out.txt");
  for (const auto& e : std::filesystem::directory_iterator(start.path()))
    ADD_FAILURE() << "the test left " << e.path().filename() << " where it was started";
}

}  // namespace
