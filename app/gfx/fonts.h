// The outline fonts of the main window, built once at start-up with the GL
// context current (after the lists 1000-1299 and 2000-2299 are deleted):
//   MakeOutlineFont  display font "duvad"   lists 1032-1201 / 2032-2201
//   MakeConsoleFont  "Lucida Console"       lists 41032-41201 / 42032-42201
//   MakeOutlineFont2 label font "Tahoma"    lists 16032-16201 / 17032-17201
// (filled / outline; codes 32..201; the label font with coarse chords).
// The faces are drawn with free stand-ins (platform/outline_font.h); a
// face that cannot be had is logged and drawn with the display font.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The character codes the outline fonts have glyphs for; a code outside
// them is neither drawn nor advanced over (most small accented letters lie
// above: "\xE9" e acute is 233).
inline constexpr int kFirstGlyphCode = 32, kLastGlyphCode = 201;
inline bool HasGlyph(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= kFirstGlyphCode && u <= kLastGlyphCode;
}

// Reserves 96 list names (returned in base; "Unable to create font" in the
// run log when there are none, and the build goes on), then builds the
// filled and the outline set from `face`. The weight and italic of the
// Windows font have no effect on the outlines; an italic outside 0..255
// throws StepFailed before anything is built. The two unnamed values have
// no effect.
void MakeOutlineFont(int32_t& base, std::string& face, int32_t, int32_t weight, int32_t italic,
                     int32_t);
// The same for the console font; the face becomes "Lucida Console", in the
// caller's variable too.
void MakeConsoleFont(int32_t& base, std::string& face, int32_t, int32_t weight, int32_t italic,
                     int32_t);
// The same for the label font, with a chordal deviation of 1.0 em.
void MakeOutlineFont2(int32_t& base, std::string& face, int32_t, int32_t weight, int32_t italic,
                      int32_t);

// Writes the face's bytes into the 32-byte face field followed by a zero
// byte; an empty face leaves the field as it is, and a face of more than 31
// characters is cut to 31 so the zero byte still fits.
void FontFaceBytes(std::array<uint8_t, 32>& field, const std::string& face);

// The full-screen editor's font: "courier new" (drawn with a free
// monospaced stand-in), codes 10..207 as lists 21310-21507 (filled) and
// 21810-22007 (outline). `created` is set to 1 whatever happens; a failed
// outline set shows "Unable to create font (wgl failed)". The other values
// have no effect.
void Create3dFont3(int32_t& created, const std::string& = {}, double = 0, double = 0, double = 0,
                   double = 0);
