// "A step that fails is abandoned and the next step runs": the start-up,
// the main cycle and the shutdown run many small steps in a row, and one
// that fails (an overflow, a missing value, a throwing library call) must not
// stop those after it. RunStep runs one such step and absorbs its failure.
// Use it only where a sequence is meant to go on past a failing step.
#pragma once

#include <exception>
#include <type_traits>
#include <string>
#include <utility>

// Thrown by a step to abandon itself (e.g. a number that does not fit the
// 16-bit field it is converted into).
struct StepFailed : std::exception {
  explicit StepFailed(std::string why) : why_(std::move(why)) {}
  const char* what() const noexcept override { return why_.c_str(); }

 private:
  std::string why_;
};

// Runs f(); true when it completed, false when it threw (the failure is
// absorbed). A step that returns bool counts a false return as a failure.
template <class F>
bool RunStep(F&& f) noexcept {
  try {
    if constexpr (std::is_same_v<decltype(f()), bool>) {
      return f();
    } else {
      f();
      return true;
    }
  } catch (...) {
    return false;
  }
}

// Unwraps a checked conversion inside a step: the value, or StepFailed.
template <class Opt>
auto StepValue(const Opt& v, const char* what) {
  if (!v) throw StepFailed(what);
  return *v;
}
