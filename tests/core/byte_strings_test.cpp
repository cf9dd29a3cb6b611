/*
 * Checks the converters between numbers and little-endian byte strings against literal bytes,
 * through round trips, and for the error that a string of the wrong length raises.
 */
#include "tests/support/absorbed.h"
#include "app/core/byte_strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "app/core/step_guard.h"

namespace {

using namespace std::string_literals;

TEST(ByteStrings, NumbersBecomeTheirLittleEndianBytes) {
  // The s suffix keeps the zero bytes: a plain literal converted to a string would end at the
  // first one.
  EXPECT_EQ(MKL(1), "\x01\x00\x00\x00"s);
  EXPECT_EQ(MKL(-2), "\xFE\xFF\xFF\xFF"s);
  EXPECT_EQ(MKD(1.0), "\x00\x00\x00\x00\x00\x00\xF0\x3F"s);
  EXPECT_EQ(CVI("\x34\x12"s), 0x1234);
  EXPECT_EQ(CVI("\xFF\xFF"s), -1);
  // The lowest byte comes first, so the 80 at the end holds the sign bit: 80000000 hex is the
  // smallest int32_t.
  EXPECT_EQ(CVL("\x00\x00\x00\x80"s), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(CVD("\x00\x00\x00\x00\x00\x00\xF0\x3F"s), 1.0);
}

// A call sign packed into a Double and an ident read back from one: the
// eight bytes travel unchanged, NUL included.
TEST(ByteStrings, EightCharactersSurviveTheRoundTripBitForBit) {
  // Seven characters and the written-out NUL make the eight bytes a Double takes.
  const std::string callSign = "SIERRA6\0"s;
  double d = CVD(callSign);
  unsigned char raw[8];
  std::memcpy(raw, &d, 8);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(raw), 8), callSign);
  EXPECT_EQ(MKD(d), callSign);

  for (int32_t n : {0, 1, -1, 123456789, std::numeric_limits<int32_t>::max()})
    EXPECT_EQ(CVL(MKL(n)), n);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A NaN is unequal even to itself, so the bytes are compared, not the values.
  EXPECT_EQ(MKD(CVD(MKD(nan))), MKD(nan));
}

TEST(ByteStrings, WrongLengthFailsNamingTheConverter) {
  struct Case {
    const char* name;
    std::string text;
    int which;  // 0 CVI, 1 CVL, 2 CVD
    const char* source;
  } cases[] = {
      {"CVI of 3 characters", "abc", 0, "CVI"},      {"CVI of 1 character", "a", 0, "CVI"},
      {"CVL of 8 characters", "abcdefgh", 1, "CVL"}, {"CVD of nothing", "", 2, "CVD"},
      {"CVD of 7 characters", "SIERRA6", 2, "CVD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      if (c.which == 0) CVI(c.text);
      if (c.which == 1) CVL(c.text);
      if (c.which == 2) CVD(c.text);
      // Reached only when the chosen converter returned without throwing.
      ADD_FAILURE() << "no failure";
    } catch (const InvalidStringArgument& e) {
      EXPECT_EQ(e.number(), 1000);
      EXPECT_EQ(e.source(), c.source);
      EXPECT_EQ(e.description(), "Invalid string argument");
    }
  }
  // A step that runs into it fails and the next step runs.
  ExpectAbsorbed expect(1);
  EXPECT_FALSE(RunStep([] { CVI("abc"); }));
}

}  // namespace
