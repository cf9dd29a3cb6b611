// Absorbed step failures in tests. The test main fails every test in which
// a step absorbed a failure outside an ExpectAbsorbed scope; a test that
// means a step to fail says so:
//
//   ExpectAbsorbed expect(1);  // exactly one failure absorbed in this scope
//   RunTheSequence();
#pragma once

#include <cstdint>
#include <string>

namespace vt::test {

class ExpectAbsorbed {
 public:
  // count < 0: any number, at least one.
  explicit ExpectAbsorbed(int count = -1);
  ~ExpectAbsorbed();
  ExpectAbsorbed(const ExpectAbsorbed&) = delete;
  ExpectAbsorbed& operator=(const ExpectAbsorbed&) = delete;

 private:
  int count_;
  uint64_t first_;  // sequence number of the first failure this scope covers
};

// Failures absorbed outside any ExpectAbsorbed scope since the test began,
// as text (empty when none): used by the test main.
void BeginAbsorbedCheck();
bool UnexpectedAbsorbed(std::string* report);

}  // namespace vt::test

using vt::test::ExpectAbsorbed;
