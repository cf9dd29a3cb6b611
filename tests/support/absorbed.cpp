/*
 * Sorts absorbed step failures into expected and unexpected by sequence number: each
 * ExpectAbsorbed scope records its range on closing, so UnexpectedAbsorbed must run after the
 * scopes end and BeginAbsorbedCheck before they open.
 */
#include "tests/support/absorbed.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/core/step_guard.h"

namespace vt::test {

namespace {
// Sequence ranges [first, last] covered by ExpectAbsorbed scopes in the
// current test, and the count at its start.
std::vector<std::pair<uint64_t, uint64_t>> g_expected;
uint64_t g_testStart = 0;
}  // namespace

ExpectAbsorbed::ExpectAbsorbed(int count) : count_(count), first_(AbsorbedFailureCount() + 1) {}

ExpectAbsorbed::~ExpectAbsorbed() {
  uint64_t last = AbsorbedFailureCount();
  // With 4 failures before the scope and 6 at its end, first_ is 5 and seen is 6 + 1 - 5 = 2.
  int64_t seen = static_cast<int64_t>(last + 1 - first_);
  if (count_ < 0)
    EXPECT_GE(seen, 1) << "a step failure was expected here, none was absorbed";
  else
    EXPECT_EQ(seen, count_) << "absorbed step failures in this scope";
  // Without a failure last is first_ - 1, an inverted range that covers nothing.
  g_expected.emplace_back(first_, last);
}

void BeginAbsorbedCheck() {
  g_expected.clear();
  g_testStart = AbsorbedFailureCount();
}

bool UnexpectedAbsorbed(std::string* report) {
  bool any = false;
  for (const auto& f : RecentAbsorbedFailures()) {
    // Numbers up to g_testStart were absorbed before this test began.
    if (f.sequence <= g_testStart) continue;
    bool covered = false;
    for (const auto& [a, b] : g_expected) covered |= f.sequence >= a && f.sequence <= b;
    if (covered) continue;
    any = true;
    *report += "  " + f.message + " at " + f.file + ":" + std::to_string(f.line) + "\n";
  }
  return any;
}

}  // namespace vt::test
