#include "app/gfx/fonts.h"

#include <GL/gl.h>

#include <algorithm>

#include "app/core/run_log.h"
#include "app/core/step_guard.h"
#include "app/gfx/gfx_state.h"
#include "platform/message_box.h"
#include "platform/outline_font.h"

namespace {

constexpr int kFirstCode = kFirstGlyphCode, kCodeCount = kLastGlyphCode - kFirstGlyphCode + 1;

// Builds one glyph set and logs what the run log should know: a face drawn
// with the display font instead, or a set that could not be built at all.
bool BuildSet(const std::string& face, unsigned listBase, double deviation,
              plat::GlyphFormat format, bool logFallback) {
  const auto r = plat::UseFontOutlines(face, kFirstCode, kCodeCount, listBase, deviation, format);
  if (!r.ok) {
    WriteLog("Unable to create font " + face + ": " + r.error);
    return false;
  }
  if (r.fellBack && logFallback) WriteLog("Font " + face + " not available, drawn with " + r.file);
  if (r.tessErrors) {
    WriteLog("Font " + face + ": " + std::to_string(r.tessErrors) + " glyphs not filled whole");
  }
  return true;
}

// The advance of each glyph list of a set (em units), read from the
// translation the list ends with: drawn with every buffer write off, so
// nothing reaches the picture.
void MeasureAdvances(unsigned fillBase, std::array<float, 256>& advances) {
  GLboolean colour[4];
  GLboolean depth = GL_TRUE;
  glGetBooleanv(GL_COLOR_WRITEMASK, colour);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depth);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_FALSE);
  glMatrixMode(GL_MODELVIEW);
  for (int code = kFirstCode; code < kFirstCode + kCodeCount; ++code) {
    glPushMatrix();
    glLoadIdentity();
    glCallList(fillBase - kFirstCode + static_cast<unsigned>(code));
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    advances[static_cast<size_t>(code)] = m[12];
    glPopMatrix();
  }
  glColorMask(colour[0], colour[1], colour[2], colour[3]);
  glDepthMask(depth);
}

void MakeFont(int32_t& base, const std::string& face, int32_t italic, unsigned fillBase,
              unsigned outlineBase, double deviation) {
  if (italic < 0 || italic > 255) throw StepFailed("italic out of range");
  // The names are reserved and never drawn with; the glyph sets go to
  // their fixed numbers.
  base = static_cast<int32_t>(glGenLists(96));
  if (base == 0) WriteLog("Unable to create font");
  BuildSet(face, fillBase, deviation, plat::GlyphFormat::kPolygons, true);
  BuildSet(face, outlineBase, deviation, plat::GlyphFormat::kLines, false);
}

}  // namespace

void MakeOutlineFont(int32_t& base, std::string& face, int32_t, int32_t, int32_t italic, int32_t) {
  MakeFont(base, face, italic, 1032, 2032, 0);
  MeasureAdvances(1032, DisplayFontAdvance);
}

void MakeConsoleFont(int32_t& base, std::string& face, int32_t, int32_t, int32_t italic, int32_t) {
  face = "Lucida Console";
  MakeFont(base, face, italic, 41032, 42032, 0);
  MeasureAdvances(41032, ConsoleFontAdvance);
}

void MakeOutlineFont2(int32_t& base, std::string& face, int32_t, int32_t, int32_t italic, int32_t) {
  MakeFont(base, face, italic, 16032, 17032, 1.0);
}

void FontFaceBytes(std::array<uint8_t, 32>& field, const std::string& face) {
  if (face.empty()) return;
  const size_t n = std::min<size_t>(face.size(), field.size() - 1);
  for (size_t i = 0; i < n; ++i) field[i] = static_cast<uint8_t>(face[i]);
  field[n] = 0;
}

void Create3dFont3(int32_t& created, const std::string&, double, double, double, double) {
  created = 1;
  constexpr const char* kFace = "courier new";
  plat::UseFontOutlines(kFace, 10, 198, 21310, 0, plat::GlyphFormat::kPolygons);
  const auto r = plat::UseFontOutlines(kFace, 10, 198, 21810, 0, plat::GlyphFormat::kLines);
  if (!r.ok) {
    WriteLog("Unable to create font " + std::string(kFace) + ": " + r.error);
    plat::MessageBox("Unable to create font (wgl failed)", "", plat::kMbOk);
  } else if (r.fellBack) {
    WriteLog("Font " + std::string(kFace) + " not available, drawn with " + r.file);
  }
}
