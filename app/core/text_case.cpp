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
  const size_t cut = Utf8CutTail(text);
  text.remove_suffix(cut);
  if (cut == 0 && !IsUtf8Text(text)) {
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

size_t Utf8CutTail(std::string_view text) {
  // A letter is at most 4 bytes, so its cut start lies in the last 3.
  for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto c = static_cast<unsigned char>(text[text.size() - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const size_t need = c >= 0xC2 && c <= 0xDF   ? 2
                        : c >= 0xE0 && c <= 0xEF ? 3
                        : c >= 0xF0 && c <= 0xF4 ? 4
                                                 : 0;
    if (need <= back) return 0;  // no lead byte, or a letter that is whole (or too long)
    // The bytes there must still be able to become that letter: filled up
    // with the lowest or the highest continuation byte, one of the two is
    // well-formed unless they begin an overlong form or a surrogate.
    const auto canEnd = [&](char fill) {
      std::string whole(text.substr(text.size() - back));
      whole.resize(need, fill);
      return plat::Utf8CharAt(whole, 0).size == need;
    };
    if (!canEnd('\x80') && !canEnd('\xBF')) return 0;
    return IsUtf8Text(text.substr(0, text.size() - back)) ? back : 0;
  }
  return 0;
}

std::string LowerCaseText(std::string_view text) {
  return ChangeCase(text, plat::LowerCp1252, LowerCodePoint);
}

std::string UpperCaseText(std::string_view text) {
  return ChangeCase(text, plat::UpperCp1252, UpperCodePoint);
}
