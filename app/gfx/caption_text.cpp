// Captions drawn with colour codes: the pages' and menus' glColText, the
// help rows' glMarkText, and the unused glMidText and glFieldText.
#include <GL/gl.h>

#include <algorithm>

#include "app/core/settings_state.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/text.h"
#include "app/gfx/text_codes.h"
#include "platform/files.h"

using gfx_text::ApplyColourCode;
using gfx_text::CallTextCodes;
using gfx_text::CodesPass;
using gfx_text::FillTextCodes;
using gfx_text::IsBlank;
using gfx_text::TraceText;

namespace {

// Windows-1252 lower case, accented letters included, as the settings
// reader folds the setting itself.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = plat::LowerCp1252(c);
  return out;
}

// A caption named anywhere in the setting (a plain substring test, so any
// part of a listed name, even one letter, matches).
bool Inhibited(std::string_view text) {
  return !InhibitMenus.empty() && Lower(InhibitMenus).find(Lower(text)) != std::string::npos;
}

void DrawCaption(std::string_view text, double x, double y, double size, double code,
                 float aspect) {
  if (IsBlank(text)) return;
  const int n = FillTextCodes(text);
  ApplyColourCode(code, true);
  const float sx = static_cast<float>(size * 0.95), sy = static_cast<float>(size * 0.95 * aspect);
  PushMatrix();
  glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
  auto scaled = [&] { glScalef(sx, sy, 0); };
  CodesPass(n, 1000, [&] {
    scaled();
    // Reported at the height drawn (the em times the aspect), the width
    // as drawn.
    TraceText("glColText", text.substr(0, n), 0, x, y, size * aspect, 0.95 / aspect);
  });
  if (Settings.FontSmooth == 2) {
    // A second fill a little right and up thickens the strokes.
    CodesPass(n, 1000, [&] {
      glTranslatef(0.05f, 0.05f, 0);
      scaled();
    });
  }
  if (Settings.FontSmooth == 1) {
    glLineWidth(1);
    if (code == 10) glColor3f(0.2f, 0.2f, 0.2f);
    CodesPass(n, 2000, scaled);
  }
  PopMatrix();
  ColorLightGrey();
}

int MarkerCount(std::string_view text) {
  return (text.find('@') != std::string_view::npos) + (text.find('^') != std::string_view::npos);
}

}  // namespace

void glColText(std::string& text, double x, double y, double size, double code, float& aspect) {
  if (Inhibited(text)) {
    text.clear();
    return;
  }
  if (IsBlank(text)) return;
  if (aspect == 0) aspect = 1;
  DrawCaption(text, x, y, size, code, aspect);
}

void glColText(std::string& text, double x, double y, double size, double code, float&& aspect) {
  glColText(text, x, y, size, code, aspect);
}

void glColText(std::string_view text, double x, double y, double size, double code, float aspect) {
  if (Inhibited(text) || IsBlank(text)) return;
  DrawCaption(text, x, y, size, code, aspect == 0 ? 1 : aspect);
}

void glMarkText(std::string_view text, double x, double y, double size, double code) {
  if (IsBlank(text)) return;
  const int n = FillTextCodes(text);
  const std::string_view shown = text.substr(0, n);
  ApplyColourCode(code, false);
  const float s = static_cast<float>(0.95 * size);
  // One pass over the row: "$" turns yellow and is skipped, a blank turns
  // light grey and is drawn (it only advances).
  auto pass = [&](GLuint base, bool trace) {
    int runStart = -1;
    for (int i = 0; i < n; ++i) {
      const unsigned char c = shown[i];
      if (c == '$') {
        ColorYellow();
        runStart = -1;
        continue;
      }
      if (c == ' ') {
        ColorLightGrey();
        runStart = -1;
      }
      if (trace && runStart < 0) {
        // A new colour run: record it where its first glyph stands.
        runStart = i;
        size_t end = shown.find_first_of(" $", i + 1);
        if (end == std::string_view::npos) end = n;
        TraceText("glMarkText", shown.substr(i, end - i), i, x, y, size);
      }
      glCallList(base + c);
    }
  };
  PushMatrix();
  glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
  PushMatrix();
  glScalef(s, s, 0);
  pass(16000, TextTraceOn);
  PopMatrix();
  if (Settings.FontSmooth == 1) {
    glLineWidth(1);
    PushMatrix();
    glScalef(s, s, 0);
    pass(17000, false);
    PopMatrix();
  }
  PopMatrix();
  ColorLightGrey();
}

void glMidText(std::string_view text, double x, double y, double size, double code) {
  if (IsBlank(text)) return;
  const int n = FillTextCodes(text);
  ApplyColourCode(code, false);
  PushMatrix();
  const double w = (n - MarkerCount(text.substr(0, n))) * 2.0;
  glTranslatef(static_cast<float>(x + 10 - w), static_cast<float>(y), 0);
  const float sx = static_cast<float>(0.9 * size), sy = static_cast<float>(0.95 * size);
  auto scaled = [&] { glScalef(sx, sy, 0); };
  CodesPass(n, 1000, [&] {
    scaled();
    TraceText("glMidText", text.substr(0, n), 0, x + 10 - w, y, size);
  });
  if (Settings.FontSmooth == 2) {
    // The filled glyphs once more as thin lines.
    glLineWidth(0.1f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    CodesPass(n, 1000, scaled);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }
  if (Settings.FontSmooth == 1) {
    glLineWidth(1);
    CodesPass(n, 2000, scaled);
  }
  PopMatrix();
}

void glFieldText(std::string_view text, double x, double y, double& size, double code,
                 int16_t wide) {
  if (IsBlank(text)) return;
  const int n = FillTextCodes(text);
  ApplyColourCode(code, false);
  PushMatrix();
  const int visible = n - MarkerCount(text.substr(0, n));
  double ox = 0, oy = y;
  if (wide != 0) {
    const double w = (10 - visible) * 2.0;
    size = size - 0.5;
    ox = x + w - 3.2;
    oy = y + 0.5;
  } else {
    const double w = (8 - visible) * 1.7;
    ox = x - w + 2;
  }
  glTranslatef(static_cast<float>(ox), static_cast<float>(oy), 0);
  const float s = static_cast<float>(size);
  auto scaled = [&] { glScalef(s, s, 0); };
  CodesPass(n, 1000, [&] {
    scaled();
    TraceText("glFieldText", text.substr(0, n), 0, ox, oy, size);
  });
  if (Settings.FontSmooth == 1) {
    glLineWidth(1);
    CodesPass(n, 2000, scaled);
  }
  PopMatrix();
  ColorLightGrey();
}
