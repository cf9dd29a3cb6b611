/*
 * Checks that RunStep contains a failing step, so that the steps after it still run, and that each
 * absorbed failure is recorded with its message and place. ExpectAbsorbed announces how many
 * failures a test means to cause; one that was not announced fails the test, which is proved by
 * running this program again as a child process.
 */
#include "app/core/step_guard.h"

#include <gtest/gtest.h>

#include "app/core/convert.h"
#include "tests/support/absorbed.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "app/core/run_log.h"
#include "platform/library.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(StepGuard, AFailingStepIsSkippedAndTheNextRuns) {
  std::vector<int> ran;
  ExpectAbsorbed expect(1);  // the overflow; a false return is the step's own outcome
  bool ok1 = RunStep([&] { ran.push_back(1); });
  bool ok2 = RunStep([&] {
    // 40000 does not fit an int16_t, whose largest value is 32767, so StepValue leaves the step
    // here and the push_back below never runs. That is why ran ends as 1 and 4.
    int16_t w = StepValue(CIntChecked(40000.0), "width");  // overflows
    ran.push_back(w);
  });
  bool ok3 = RunStep([&] { return false; });
  bool ok4 = RunStep([&] { ran.push_back(4); });
  EXPECT_TRUE(ok1);
  EXPECT_FALSE(ok2);
  EXPECT_FALSE(ok3);
  EXPECT_TRUE(ok4);
  EXPECT_EQ(ran, (std::vector<int>{1, 4}));
}

TEST(StepGuard, AnAbsorbedFailureIsRecordedWithItsMessageAndPlace) {
  const uint64_t before = AbsorbedFailureCount();
  ExpectAbsorbed expect(1);
  // The RunStep call has to stay on the line directly after this one, since the record is compared
  // with this number.
  const int line = __LINE__ + 1;
  RunStep([] { throw StepFailed("tank index 25"); });
  ASSERT_EQ(AbsorbedFailureCount(), before + 1);
  const auto last = RecentAbsorbedFailures().back();
  EXPECT_EQ(last.sequence, before + 1);
  EXPECT_EQ(last.message, "tank index 25");
  EXPECT_TRUE(last.file.ends_with("step_guard_test.cpp")) << last.file;
  EXPECT_EQ(last.line, static_cast<uint32_t>(line));
}

TEST(StepGuard, TheRecordKeepsTheLatestFailuresOnly) {
  ExpectAbsorbed expect(100);
  // Of 100 failures the record keeps the last 64, so the oldest one left is number 100 - 64 = 36.
  for (int i = 0; i < 100; ++i) RunStep([i] { throw StepFailed(std::to_string(i)); });
  const auto recent = RecentAbsorbedFailures();
  ASSERT_EQ(recent.size(), 64u);
  EXPECT_EQ(recent.front().message, "36");
  EXPECT_EQ(recent.back().message, "99");
}

TEST(StepGuard, WithTheDebugSwitchAFailureGoesToTheRunLog) {
  plat::SetExePathOverride("/opt/veltrane/Veltrane");
  vt_test::TempFolder dir(/*enter=*/true);
  SetStepDebugLog(true);
  {
    ExpectAbsorbed expect(1);
    RunStep([] { throw StepFailed("altitude label"); });
  }
  // The switch outlives the test, so it is put back, like the path override after it, before later
  // tests run.
  SetStepDebugLog(false);
  plat::SetExePathOverride("");
  const std::string log = dir.read("Veltrane.log");
  EXPECT_NE(log.find("step failed: altitude label ("), std::string::npos) << log;
  EXPECT_NE(log.find("step_guard_test.cpp:"), std::string::npos) << log;
}

// Run only by the test below, in a child process of this program.
TEST(StepGuardSelfCheck, AbsorbsAFailureItDoesNotExpect) {
  if (!std::getenv("VT_STEP_GUARD_SELF_CHECK")) GTEST_SKIP() << "run by UnexpectedFailureFailsTheTest";
  RunStep([] { throw StepFailed("nobody expected this"); });
}

TEST(StepGuard, AnUnexpectedAbsorbedFailureFailsTheTest) {
  // popen starts a shell, for which /proc/self would be the shell itself, so the path names this
  // process by its number. Joining stderr to stdout lets the checks below see all the child
  // prints.
  const std::string cmd =
      "VT_STEP_GUARD_SELF_CHECK=1 /proc/" + std::to_string(getpid()) +
      "/exe --gtest_filter=StepGuardSelfCheck.AbsorbsAFailureItDoesNotExpect 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  std::array<char, 512> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  // The output has been read to its end by now, so the child cannot hang on a full pipe while
  // pclose waits for it.
  const int status = pclose(p);
  // Exit code 1 is how a gtest program reports failed tests; a child ended by a signal does not
  // count.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << out;
  EXPECT_NE(out.find("absorbed step failures it did not expect"), std::string::npos) << out;
  EXPECT_NE(out.find("nobody expected this"), std::string::npos) << out;
}

}  // namespace
