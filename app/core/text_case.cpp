#include "app/core/text_case.h"

#include <cstdint>

#include "platform/codepage.h"
#include "platform/files.h"

namespace {

using plat::AppendUtf8;
using plat::Utf8Char;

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
    const Utf8Char u = plat::Utf8CharAt(text, i);  // well-formed throughout: IsUtf8Text
    AppendUtf8(out, cp(u.cp));
    i += u.size;
  }
  return out;
}

}  // namespace

bool IsUtf8Text(std::string_view text) {
  bool multiByte = false;
  for (size_t i = 0; i < text.size();) {
    const Utf8Char u = plat::Utf8CharAt(text, i);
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
