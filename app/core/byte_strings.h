// Numbers to and from byte strings. The simulator's offset space carries
// texts packed into 8-byte values (navaid idents, the simulator's folder
// path, a call sign to send); these move the raw bytes between a string and
// a number, lowest address first, with no numeric conversion. NUL bytes are
// ordinary characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/step_guard.h"

// A byte string of the wrong length: error number 1000, the converter's name
// as the source ("CVI", "CVL" or "CVD") and "Invalid string argument". It is
// a StepFailed, so a caller's step that runs into it fails.
class InvalidStringArgument : public StepFailed {
 public:
  explicit InvalidStringArgument(const char* source)
      : StepFailed("Invalid string argument"), source_(source) {}
  int number() const { return 1000; }
  const std::string& source() const { return source_; }
  std::string description() const { return what(); }

 private:
  std::string source_;
};

// 2, 4 and 8 bytes to a 16-bit integer, 32-bit integer and Double; any other
// length throws InvalidStringArgument.
int16_t CVI(std::string_view s);
int32_t CVL(std::string_view s);
double CVD(std::string_view s);

// A 32-bit integer and a Double to their 4 and 8 bytes.
std::string MKL(int32_t n);
std::string MKD(double x);
