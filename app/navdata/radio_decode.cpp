#include "app/navdata/radio_decode.h"

#include <cmath>

#include "app/core/convert.h"
#include "app/core/byte_strings.h"

namespace {

// The whole number a radio value stands for, as the hexadecimal text of its
// low 32 bits (the values are words and packed bytes, always whole).
std::string HexOf(double v) {
  if (!std::isfinite(v)) v = 0;
  double r = RoundHalfEven(v);
  if (r < -9.0e18 || r > 9.0e18) r = 0;
  return HexText(static_cast<int64_t>(r));
}

// Hexadecimal digits as a number; an empty text is 0.
int HexDigits(std::string_view digits) {
  int v = 0;
  for (char c : digits) {
    int d = c <= '9' ? c - '0' : c - 'A' + 10;
    v = v * 16 + d;
  }
  return v;
}

// The part of text at 1-based position pos and length len that lies inside
// the text (empty when none does).
std::string_view MidOf(std::string_view text, size_t pos, size_t len) {
  if (pos < 1 || pos > text.size()) return {};
  return text.substr(pos - 1, len);
}

}  // namespace

double NavWordToMHz(double word) {
  return Val(HexOf(word)) / 100.0 + 100.0;
}

int16_t MHzToNavWord(int32_t hundredths) {
  int32_t digits = hundredths - 10000;
  if (digits < 0 || digits > 9999) return 0;  // outside the NAV band's four digits
  int32_t word = 0;
  for (int32_t scale = 1; digits > 0; digits /= 10, scale *= 16) word += (digits % 10) * scale;
  return static_cast<int16_t>(word);
}

double BcdToKHz(double digits) {
  return Val(HexOf(digits)) / 10.0;
}

std::string DmeText(double packed) {
  // The hexadecimal text has no leading zeros, so a reading shorter than four
  // characters has fewer digits: the pieces taken from its end are then NUL
  // characters at the front, which are dropped.
  std::string hex = HexOf(packed);
  std::string text;
  for (size_t pos : {7u, 5u, 3u, 1u})
    text.push_back(static_cast<char>(HexDigits(MidOf(hex, pos, 2))));
  for (int i = 0; i < 2 && !text.empty() && text[0] == '\0'; ++i) text.erase(0, 1);
  if ((!text.empty() && text[0] == ';') || Val(text) <= 0) return "---";
  return text;
}

std::string IdentText(double packed) {
  std::string bytes = MKD(packed);
  size_t nul = bytes.find('\0');
  if (nul != std::string::npos) bytes.resize(nul);  // no NUL: all 8 characters are the ident
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  return bytes;
}

std::string Ident5(std::string_view ident) {
  std::string out(ident.substr(0, 5));
  out.resize(5, ' ');
  return out;
}

std::string ReceiverSuffix(bool ils, bool dme, double dmePacked, double radialDeg) {
  std::string out;
  if (ils) out += " ILS";
  if (dme) out += " D" + DmeText(dmePacked);
  if (!ils) out += " R" + FormatPattern(radialDeg, "000.0");
  return out;
}

bool RadioStatusBit(double status, int bit) {
  if (!std::isfinite(status)) return false;
  return ((static_cast<int64_t>(RoundHalfEven(status)) >> bit) & 1) != 0;
}
