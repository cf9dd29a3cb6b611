// "A step that fails is abandoned and the next step runs": the start-up,
// the main cycle and the shutdown run many small steps in a row, and one
// that fails (an overflow, a missing value, a throwing library call) must not
// stop those after it. RunStep runs one such step and absorbs its failure.
// Use it only where a sequence is meant to go on past a failing step.
//
// An absorbed failure is never invisible: each one is recorded (count,
// message, place in the code); with the debug switch on (the environment
// variable VELTRANE_DEBUG_STEPS=1) it is also written to the run log, and the
// test programs fail a test in which a failure was absorbed that the test
// did not expect.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Thrown by a step to abandon itself (e.g. a number that does not fit the
// 16-bit field it is converted into).
struct StepFailed : std::exception {
  explicit StepFailed(std::string why) : why_(std::move(why)) {}
  const char* what() const noexcept override { return why_.c_str(); }

 private:
  std::string why_;
};

// One failure a step absorbed.
struct AbsorbedFailure {
  uint64_t sequence = 0;  // 1 for the first failure of the run, counting up
  std::string message;
  std::string file;
  uint32_t line = 0;
};

// Where a step stands in the code: the caller's file and line, taken by the
// compiler's own built-ins in a default argument (GCC and clang both have
// them; clang before 15 cannot build the standard library's source_location).
struct CodePlace {
  const char* file = "";
  uint32_t line = 0;
  static constexpr CodePlace Here(const char* file = __builtin_FILE(),
                                  uint32_t line = __builtin_LINE()) {
    return {file, line};
  }
};

// Files one failure (and logs it when the debug switch is on).
void RecordAbsorbedFailure(std::string message, const CodePlace& where) noexcept;
// Failures absorbed since the start of the run.
uint64_t AbsorbedFailureCount() noexcept;
// The most recent failures (at most the last 64), oldest first.
std::vector<AbsorbedFailure> RecentAbsorbedFailures();
// The debug switch: absorbed failures also go to the run log. Read from the
// environment at the first failure; tests may set it.
void SetStepDebugLog(bool on) noexcept;

// Runs f(); true when it completed, false when it threw (the failure is
// absorbed and recorded). A step that returns bool may also say false
// itself: that is its own outcome (e.g. a file that is not there), not an
// absorbed failure, and is not recorded.
template <class F>
bool RunStep(F&& f, const CodePlace& where = CodePlace::Here()) noexcept {
  try {
    if constexpr (std::is_same_v<decltype(f()), bool>) {
      return f();
    } else {
      f();
      return true;
    }
  } catch (const std::exception& e) {
    RecordAbsorbedFailure(e.what(), where);
  } catch (...) {
    RecordAbsorbedFailure("unknown failure", where);
  }
  return false;
}

// Unwraps a checked conversion inside a step: the value, or StepFailed.
template <class Opt>
auto StepValue(const Opt& v, const char* what) {
  if (!v) throw StepFailed(what);
  return *v;
}
