// Decoding the radio values as the link library delivers them: BCD
// frequency words, packed DME readings and identifiers, and the receiver
// suffix the radio pages append.
#include "app/navdata/radio_decode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Four characters packed as the simulator keeps a DME reading: the first in
// the lowest byte.
double Packed(const char* text) {
  // "23.4" becomes 0x342E3332. The number itself is converted to double, which holds any 32-bit
  // integer exactly.
  uint32_t v = 0;
  // A shorter text leaves the upper bytes zero. The cast to uint8_t keeps a negative char from
  // spreading its sign bits.
  for (int i = 0; i < 4 && text[i]; ++i) v |= uint32_t(uint8_t(text[i])) << (8 * i);
  return v;
}

// Unlike Packed, this copies the raw bytes into the double, whose numeric value means nothing. n
// must not exceed 8, or the copy overruns raw.
double Ident(const char* bytes, size_t n) {
  char raw[8] = {};
  std::memcpy(raw, bytes, n);
  double d;
  std::memcpy(&d, raw, 8);
  return d;
}

// The four BCD digits count hundredths above 100 MHz: 0x1130 gives 1130, so 111.30. In 0x11A0 the
// digit A stops the reading at 11, hence 100.11.
TEST(RadioDecode, FrequencyWords) {
  struct Row {
    const char* name;
    double word;
    double mhz;
  } rows[] = {
      {"111.30", 0x1130, 111.30},
      {"108.00", 0x0800, 108.00},
      {"117.95", 0x1795, 117.95},
      {"zero word is 100.00", 0, 100.00},
      {"a non-decimal digit ends the number", 0x11A0, 100.11},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(NavWordToMHz(r.word), r.mhz, 1e-9);
  }
  // The way back drops the leading 100 MHz: 10805 leaves 805, written as 0x0805. Decoding the word
  // again must return the same frequency.
  struct Back {
    int32_t hundredths;
    int16_t word;
  } back[] = {{10805, 0x0805}, {11800, 0x1800}, {10800, 0x0800}, {11310, 0x1310}, {11005, 0x1005}};
  for (const auto& b : back) {
    SCOPED_TRACE(b.hundredths);
    EXPECT_EQ(MHzToNavWord(b.hundredths), b.word);
    EXPECT_NEAR(NavWordToMHz(b.word), b.hundredths / 100.0, 1e-9);
  }
}

// The digits count tenths of a kHz, so 0x0190 is 190 tenths, or 19.0.
TEST(RadioDecode, AdfKilohertz) {
  EXPECT_DOUBLE_EQ(BcdToKHz(0x3825), 382.5);
  EXPECT_DOUBLE_EQ(BcdToKHz(0x13825), 1382.5);  // the leading 1 above 999 kHz
  EXPECT_DOUBLE_EQ(BcdToKHz(0x0190), 19.0);
  EXPECT_DOUBLE_EQ(BcdToKHz(0), 0.0);
}

TEST(RadioDecode, DmeTexts) {
  struct Row {
    const char* name;
    double packed;
    const char* text;
  } rows[] = {
      {"four characters", Packed("23.4"), "23.4"},
      {"a long reading shows its first four", Packed("123."), "123."},
      {"three characters", Packed("9.5"), "9.5"},
      {"two characters", Packed("12"), "12"},
      {"zero distance", Packed("0.0"), "---"},
      {"a leading ';'", Packed(";;;;"), "---"},
      {"no text at all", 0, "---"},
      {"no number", Packed("ABC"), "---"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(DmeText(r.packed), r.text);
  }
}

TEST(RadioDecode, Identifiers) {
  struct Row {
    const char* name;
    const char* bytes;
    // The length is passed along because a string function would stop at the NUL inside "AB\0XYZ"
    // and never pack the bytes behind it.
    size_t n;
    const char* ident;
    const char* five;
  } rows[] = {
      {"short, NUL-terminated", "ABC", 3, "ABC", "ABC  "},
      {"trailing blanks go", "IKL  ", 5, "IKL", "IKL  "},
      {"bytes after the NUL are not read", "AB\0XYZ", 6, "AB", "AB   "},
      {"all eight bytes without NUL", "ABCDEFGH", 8, "ABCDEFGH", "ABCDE"},
      {"empty", "", 0, "", "     "},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(IdentText(Ident(r.bytes, r.n)), r.ident);
    EXPECT_EQ(Ident5(IdentText(Ident(r.bytes, r.n))), r.five);
  }
}

// The suffix starts with a blank so that it can follow the identifier directly. The radial is
// rounded to one decimal and not wrapped, so 359.96 gives R360.0; on an ILS it is left out even
// when a value is passed.
TEST(RadioDecode, ReceiverSuffixes) {
  struct Row {
    const char* name;
    bool ils, dme;
    const char* dmeText;
    double radial;
    const char* suffix;
  } rows[] = {
      {"VOR with DME", false, true, "23.4", 123.4, " D23.4 R123.4"},
      {"VOR without DME", false, false, "23.4", 5.04, " R005.0"},
      {"ILS with DME: no radial", true, true, "12.3", 270, " ILS D12.3"},
      {"ILS without DME", true, false, "", 0, " ILS"},
      {"no distance", false, true, "0.0", 359.96, " D--- R360.0"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(ReceiverSuffix(r.ils, r.dme, Packed(r.dmeText), r.radial), r.suffix);
  }
}

}  // namespace
