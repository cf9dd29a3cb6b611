#include "app/core/step_guard.h"

#include <gtest/gtest.h>

#include "app/core/convert.h"

namespace {

TEST(StepGuard, AFailingStepIsSkippedAndTheNextRuns) {
  std::vector<int> ran;
  bool ok1 = RunStep([&] { ran.push_back(1); });
  bool ok2 = RunStep([&] {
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

}  // namespace
