#include "app/gfx/font_letters.h"

#include <algorithm>

#include "app/gfx/fonts.h"
#include "platform/codepage.h"

std::string GlyphLetters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (HasGlyph(c)) {
      out += c;
    } else {
      const std::string_view plain = plat::PlainLetters(static_cast<unsigned char>(c));
      out += plain.empty() ? std::string_view("?") : plain;
    }
  }
  return out;
}

bool NeedsShownName(std::string_view name) {
  // A byte from 0x80 up may begin a UTF-8 letter even where it has a glyph
  // of its own ("\xC3" A-tilde of "\xC3\xA4" a-umlaut).
  return !std::all_of(name.begin(), name.end(),
                      [](char c) { return HasGlyph(c) && static_cast<unsigned char>(c) < 0x80; });
}

std::string ShownName(std::string_view name) {
  if (!NeedsShownName(name)) return std::string(name);
  return GlyphLetters(plat::FileNameToCp1252(name));
}
