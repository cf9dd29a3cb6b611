/*
 * Runs the conversions between numbers and text, and the rounding to 16 and 32 bits, mostly over
 * tables whose row name goes into the trace, so a failure tells which case broke. Two rounding
 * rules stand side by side: the integer conversions take a half to the even neighbour, the display
 * patterns take it away from zero. So 2.5 becomes 2 in the one and 003 in the other.
 */
#include "app/core/convert.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// whole: Val reads the text to its end (IsWholeNumberText), as a reader
// of a line that may have been cut needs to know.
TEST(Convert, ValReadsTheLeadingNumber) {
  // Blanks and tabs are skipped even between digits, and reading stops at the first character that
  // cannot continue the number. whole is false when text is left over or no digit was found, which
  // tells a real 0 from the 0 given for "abc". FFFF fills 16 bits and reads as signed -1, while
  // 12345 hex needs more and reads as 74565.
  struct Row {
    const char* name;
    const char* text;
    double expect;
    bool whole;
  } rows[] = {
      {"plain", "42", 42, true},
      {"leading blanks", "   7.5", 7.5, true},
      {"trailing blanks", "7.5  ", 7.5, true},
      {"blanks inside", "1 2 3", 123, true},
      {"tab inside", "-1\t5", -15, true},
      {"trailing text", "250kts", 250, false},
      {"no number", "abc", 0, false},
      {"empty", "", 0, false},
      {"only a sign", "-", 0, false},
      {"fraction without zero", ".25", 0.25, true},
      {"point at the end", "1.", 1, true},
      {"only a point", ".", 0, false},
      {"second point stops", "1.2.3", 1.2, false},
      {"exponent e", "1.5e3", 1500, true},
      {"exponent d", "2d2", 200, true},
      {"negative exponent", "5E-1x", 0.5, false},
      {"bare e is no exponent", "3e", 3, false},
      {"exponent sign without digits", "-7E-", -7, false},
      {"hex", "&hFF", 255, true},
      {"hex 16-bit wraps", "&HFFFF", -1, true},
      {"hex 32-bit", "&h12345", 74565, true},
      {"hex without digits", "&h", 0, false},
      {"octal", "&o17", 15, true},
      {"octal stops at 8", "&o18", 1, false},
      {"plus sign", "+8", 8, true},
      {"sign after digits stops", "5-3", 5, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_DOUBLE_EQ(Val(r.text), r.expect);
    EXPECT_EQ(IsWholeNumberText(r.text), r.whole);
  }
}

TEST(Convert, NumberTexts) {
  // sig is the count of significant digits kept. 0.1f widened to a double is about 0.10000000149,
  // so only 7 digits give .1 again. The blank form puts a space where a minus sign would stand.
  struct Row {
    const char* name;
    double v;
    int sig;
    const char* plain;
    const char* blank;
  } rows[] = {
      {"whole", 3.0, 15, "3", " 3"},
      {"negative", -5, 15, "-5", "-5"},
      {"zero", 0, 15, "0", " 0"},
      {"below one", 0.5, 15, ".5", " .5"},
      {"negative below one", -0.25, 15, "-.25", "-.25"},
      {"fifteen digits", 252.999999999986, 15, "252.999999999986", " 252.999999999986"},
      {"rounded to fifteen", 0.1 + 0.2, 15, ".3", " .3"},
      {"single precision", static_cast<double>(0.1f), 7, ".1", " .1"},
      {"large", 1e20, 15, "1E+20", " 1E+20"},
      {"small", 0.00001, 15, "1E-05", " 1E-05"},
      {"5420", 5420, 15, "5420", " 5420"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(NumText(r.v, r.sig), r.plain);
    EXPECT_EQ(StrNum(r.v, r.sig), r.blank);
  }
}

TEST(Convert, WholeNumbersRoundHalvesToEven) {
  // The range is checked after rounding: 32767.4 becomes 32767 and fits, 32767.5 goes to the even
  // 32768 and gives no value, and -32768.5 goes to -32768 and still fits.
  struct Row {
    const char* name;
    double v;
    std::optional<int16_t> i16;
  } rows[] = {
      {"2.5 to 2", 2.5, 2},       {"3.5 to 4", 3.5, 4},          {"-2.5 to -2", -2.5, -2},
      {"1500.5", 1500.5, 1500},   {"1501.5", 1501.5, 1502},      {"2.6", 2.6, 3},
      {"top", 32767.4, 32767},    {"over", 32767.5, std::nullopt}, {"bottom", -32768.5, -32768},
      {"under", -32769, std::nullopt}, {"nan", std::nan(""), std::nullopt},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(CIntChecked(r.v), r.i16);
  }
  EXPECT_EQ(CLngChecked(2147483647.4), 2147483647);
  EXPECT_EQ(CLngChecked(2147483648.0), std::nullopt);
  // The clamped forms return the nearest limit where the checked ones return no value.
  EXPECT_EQ(CIntClamped(40000), 32767);
  EXPECT_EQ(CIntClamped(-1e9), -32768);
  EXPECT_EQ(CLngClamped(1e12), 2147483647);
}

TEST(Convert, DisplayPatternsRoundHalvesAwayFromZero) {
  // A 0 in the pattern forces a digit, a # shows one only when needed, and a whole part wider than
  // the pattern is not cut. A value that rounds to zero loses its minus sign.
  struct Row {
    const char* name;
    double v;
    const char* pattern;
    const char* expect;
  } rows[] = {
      {"three digits", 2.5, "000", "003"},
      {"wide value", 1020, "000", "1020"},
      {"small", 5, "000", "005"},
      {"zero", 0, "000", "000"},
      {"negative padded", -20, "00000", "-00020"},
      {"five digits", 5480, "00000", "05480"},
      {"mach", 0.785, ".000", ".785"},
      {"mach above one", 1.05, ".000", "1.050"},
      {"frequency", 113.9, "000.00", "113.90"},
      {"frequency half", 108.125, "000.00", "108.13"},
      {"negative half", -2.5, "0", "-3"},
      {"tiny negative is zero", -0.0001, "0.00", "0.00"},
      {"carry", 9.996, "0.00", "10.00"},
      {"optional digits", 12.5, "##0.0", "12.5"},
      {"optional decimals", 12.5, "0.##", "12.5"},
      {"optional decimals dropped", 12, "0.##", "12"},
      {"hash only zero", 0, "#", ""},
      {"point only", 0.4, ".0", ".4"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(FormatPattern(r.v, r.pattern), r.expect);
  }
}

TEST(Convert, HexText) {
  EXPECT_EQ(HexText(0x1A2C), "1A2C");
  EXPECT_EQ(HexText(0), "0");
  // A negative number shows as its 32-bit two's complement, hence eight digits.
  EXPECT_EQ(HexText(-1), "FFFFFFFF");
  EXPECT_EQ(HexText(0x56B1), "56B1");
}

}  // namespace
