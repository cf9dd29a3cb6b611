#include "app/core/text_case.h"

#include <cstdint>

#include "platform/codepage.h"
#include "platform/files.h"

namespace {

// The code point of the well-formed UTF-8 sequence at `at` and its length
// in bytes (0 when there is none there).
struct Utf8Char {
  uint32_t cp = 0;
  size_t size = 0;
};

Utf8Char Utf8At(std::string_view s, size_t at) {
  const auto c = static_cast<unsigned char>(s[at]);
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
  if (at + n > s.size()) return {};
  for (size_t k = 1; k < n; ++k) {
    const auto cc = static_cast<unsigned char>(s[at + k]);
    if ((cc & 0xC0) != 0x80) return {};
    cp = cp << 6 | (cc & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {cp, n};
}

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

// A letter Windows-1252 has, through its byte; any other code point as it is.
uint32_t ThroughCp1252(uint32_t cp, char (*change)(char)) {
  const int b = plat::CodePointToCp1252(cp);
  if (b < 0) return cp;
  return plat::Cp1252ToCodePoint(static_cast<unsigned char>(change(static_cast<char>(b))));
}

uint32_t LowerCodePoint(uint32_t cp) {
  if (cp >= 0x0391 && cp <= 0x03A9 && cp != 0x03A2) return cp + 0x20;  // Greek
  if (cp >= 0x0410 && cp <= 0x042F) return cp + 0x20;                  // Cyrillic А-Я
  if (cp >= 0x0400 && cp <= 0x040F) return cp + 0x50;                  // Ѐ-Џ
  return ThroughCp1252(cp, plat::LowerCp1252);
}

uint32_t UpperCodePoint(uint32_t cp) {
  if (cp >= 0x03B1 && cp <= 0x03C9 && cp != 0x03C2) return cp - 0x20;
  if (cp == 0x03C2) return 0x03A3;  // final sigma
  if (cp >= 0x0430 && cp <= 0x044F) return cp - 0x20;
  if (cp >= 0x0450 && cp <= 0x045F) return cp - 0x50;
  return ThroughCp1252(cp, plat::UpperCp1252);
}

std::string ChangeCase(std::string_view text, char (*byte)(char), uint32_t (*cp)(uint32_t)) {
  std::string out;
  out.reserve(text.size());
  if (!IsUtf8Text(text)) {
    for (char c : text) out += byte(c);
    return out;
  }
  for (size_t i = 0; i < text.size();) {
    const Utf8Char u = Utf8At(text, i);  // well-formed throughout: IsUtf8Text
    AppendUtf8(out, cp(u.cp));
    i += u.size;
  }
  return out;
}

}  // namespace

bool IsUtf8Text(std::string_view text) {
  bool multiByte = false;
  for (size_t i = 0; i < text.size();) {
    const Utf8Char u = Utf8At(text, i);
    if (u.size == 0) return false;
    multiByte |= u.size > 1;
    i += u.size;
  }
  return multiByte;
}

std::string LowerCaseText(std::string_view text) {
  return ChangeCase(text, plat::LowerCp1252, LowerCodePoint);
}

std::string UpperCaseText(std::string_view text) {
  return ChangeCase(text, plat::UpperCp1252, UpperCodePoint);
}
