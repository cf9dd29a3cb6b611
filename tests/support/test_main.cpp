// The main of every test program: GoogleTest, plus a check after each test
// that no step absorbed a failure the test did not expect (see absorbed.h).
// Before every test the process is put back as it started
// (vt_test::ResetBetweenTests), so that a test program passes run whole, in
// any order, filtered or shuffled, as it does one test at a time.
// The program runs in a temporary working folder of its own, removed at the
// end: what the code under test writes by relative name (the run log
// "test_map.log", settings, logbooks) never lands where the program was
// started from, which may be the source tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "tests/support/absorbed.h"
#include "tests/support/program_state.h"
#include "tests/support/temp_folder.h"

namespace {

class AbsorbedFailureCheck : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    vt_test::ResetBetweenTests();
    vt::test::BeginAbsorbedCheck();
  }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    std::string report;
    if (!vt::test::UnexpectedAbsorbed(&report)) return;
    failed_ = true;
    std::fprintf(stderr, "[  FAILED  ] %s.%s absorbed step failures it did not expect:\n%s",
                 info.test_suite_name(), info.name(), report.c_str());
  }
  bool failed() const { return failed_; }

 private:
  bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<vt_test::TempFolder> work;
  try {
    work = std::make_unique<vt_test::TempFolder>(/*enter=*/true);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cannot make a temporary working folder: %s\n", e.what());
    return 1;
  }
  vt_test::BeginTestProcess(work->path());
  auto* check = new AbsorbedFailureCheck;  // owned by the listener list
  ::testing::UnitTest::GetInstance()->listeners().Append(check);
  int rc = RUN_ALL_TESTS();
  return (rc != 0 || check->failed()) ? 1 : rc;
}
