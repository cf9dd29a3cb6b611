/*
 * Converts text between single-byte Windows-1252 and UTF-8, with the Unicode code point as the
 * step between. One table covers the bytes 0x80 to 0x9F and serves both directions; outside that
 * range byte and code point are the same number. The whole-text converters loop over the
 * single-character functions, and the file name converter first picks out the UTF-8 sequences and
 * passes only those on. Nothing here keeps state between calls.
 */
#include "platform/codepage.h"

namespace plat {
namespace {

// Code points of the bytes 0x80..0x9F; 0 marks an unassigned byte.
const uint16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98
};

}  // namespace

// The lead byte carries the top bits and each following byte six more: 0xE9 becomes 0xC3 (0xC0 |
// 3) and 0xA9 (0x80 | 0x29). The value is not checked, so the caller passes a real code point.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The offset must lie inside the text, as its byte is read unchecked. Each continuation byte
// shifts in six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC, with size 3.
Utf8Char Utf8CharAt(std::string_view text, size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x80) return {c, 1};
  size_t n;
  uint32_t cp, min;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2, cp = c & 0x1F, min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3, cp = c & 0x0F, min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, cp = c & 0x07, min = 0x10000;
  } else {
    return {};
  }
  if (at + n > text.size()) return {};
  for (size_t k = 1; k < n; ++k) {
    const auto cc = static_cast<unsigned char>(text[at + k]);
    if ((cc & 0xC0) != 0x80) return {};
    cp = cp << 6 | (cc & 0x3F);
  }
  // The lead and continuation tests still let some bad forms through; E0 80 80, for one, decodes
  // to 0, below the minimum of 0x800 for three bytes.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {cp, n};
}

uint32_t Cp1252ToCodePoint(unsigned char c) {
  if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80]) return kHigh[c - 0x80];
  return c;
}

int CodePointToCp1252(uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  // Code point 0 has returned above, so it cannot match the zeros that mark unassigned bytes.
  // 0x20AC matches entry 0 and gives 0x80.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == cp) return 0x80 + i;
  // Only unassigned bytes map to themselves: 0x81 gives 0x81, while 0x80 gives -1 because that
  // byte belongs to 0x20AC.
  if (cp >= 0x80 && cp <= 0x9F && kHigh[cp - 0x80] == 0) return static_cast<int>(cp);
  return -1;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view text, char unknown) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    uint32_t cp = 0;
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = len > 0 && i + len <= text.size();
    if (ok) {
      cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
      for (size_t k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(text[i + k]);
        if ((cc & 0xC0) != 0x80) {
          ok = false;
          break;
        }
        cp = (cp << 6) | (cc & 0x3F);
      }
    }
    int b = ok ? CodePointToCp1252(cp) : -1;
    if (b >= 0)
      out += static_cast<char>(b);
    else if (unknown)
      out += unknown;
    // After a broken sequence only one byte is skipped, so reading resumes at the very next byte;
    // a text ending in a cut E2 82 yields the replacement twice.
    i += ok ? len : 1;
  }
  return out;
}

size_t Utf8SequenceAt(std::string_view text, size_t at) {
  const auto c = static_cast<unsigned char>(text[at]);
  const size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                   : c >= 0xE0 && c <= 0xEF ? 3
                   : c >= 0xF0 && c <= 0xF4 ? 4
                                            : 0;
  if (n == 0 || at + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
  return n;
}

std::string FileNameToCp1252(std::string_view name, char unknown) {
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    // A high byte that starts no sequence is kept as it is: E9 followed by a dot stays E9, while
    // C3 A9 is converted to E9.
    const size_t n = static_cast<unsigned char>(name[i]) < 0x80 ? 0 : Utf8SequenceAt(name, i);
    if (n == 0) {
      out += name[i];
      continue;
    }
    out += Utf8ToCp1252(name.substr(i, n), unknown);
    // The loop's own increment adds the last step past the sequence.
    i += n - 1;
  }
  return out;
}

std::string_view PlainLetters(unsigned char c) {
  // 0xC0..0xFF; "" for the multiplication and division signs.
  static constexpr const char* kLatin1[64] = {
      "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",   // C0
      "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "ss",  // D0
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // E0
      "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",   // F0
  };
  // 0xF6 picks entry 54, "o". The views returned point at string literals, so they stay valid
  // after the call.
  if (c >= 0xC0) return kLatin1[c - 0xC0];
  switch (c) {
    case 0x8A:
      return "S";  // S caron
    case 0x8C:
      return "OE";
    case 0x8E:
      return "Z";  // Z caron
    case 0x9A:
      return "s";
    case 0x9C:
      return "oe";
    case 0x9E:
      return "z";
    case 0x9F:
      return "Y";  // Y diaeresis
    default:
      return {};
  }
}

}  // namespace plat
