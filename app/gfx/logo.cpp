// Index: reading logo.txt (lines, numbers, commands); compiling the logo
// list; the start-up sequence and the emblem (crtLogo).
#include "app/gfx/logo.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "app/core/config_text.h"
#include "app/core/file_checks.h"
#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/core/text_utils.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/pens.h"
#include "app/gfx/scissor.h"
#include "app/gfx/text.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"
#include "app/core/map_frame_state.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

constexpr const char* kLogoFile = "logo.txt";
// The sequence's length in seconds (the last stage time below).
constexpr float kShowUntilSeconds = 9;

// ---- Reading logo.txt -------------------------------------------------------

// Lines ended by CR LF, CR or LF; text after the last end is the last line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    out.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The decimal number at the start of a field: leading blanks skipped, an
// optional sign, digits with "." as the point, an optional exponent; reading
// stops where the number ends. ok is false (and the value 0) when the field
// holds no number, or one too large for a Double.
double FieldNumber(std::string_view f, bool& ok) {
  size_t i = 0;
  while (i < f.size() && (f[i] == ' ' || f[i] == '\t')) ++i;
  bool negative = false;
  if (i < f.size() && (f[i] == '+' || f[i] == '-')) negative = f[i++] == '-';
  const size_t begin = i;
  size_t digits = 0;
  while (i < f.size() && IsDigit(f[i])) ++i, ++digits;
  if (i < f.size() && f[i] == '.') {
    ++i;
    while (i < f.size() && IsDigit(f[i])) ++i, ++digits;
  }
  ok = digits > 0;
  if (!ok) return 0;
  if (i < f.size() && (f[i] == 'e' || f[i] == 'E')) {
    size_t j = i + 1;
    if (j < f.size() && (f[j] == '+' || f[j] == '-')) ++j;
    if (j < f.size() && IsDigit(f[j])) {
      while (j < f.size() && IsDigit(f[j])) ++j;
      i = j;
    }
  }
  double v = 0;
  const auto r = std::from_chars(f.data() + begin, f.data() + i, v, std::chars_format::general);
  if (r.ec != std::errc() || !std::isfinite(v)) {
    ok = false;
    return 0;
  }
  return negative ? -v : v;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// ---- The logo list --------------------------------------------------------

// A file point as drawn.
constexpr double kShiftX = 10, kShiftY = -170;

void CommandColour(double x) {
  const auto c = [x](double span) { return static_cast<float>((x + 500) / span); };
  glColor3f(c(555), c(755), c(755));
}

void CompileLogoList(const LogoScript& script) {
  struct Ender {
    ~Ender() { glEndList(); }
  };
  glNewList(kLogoList, GL_COMPILE);
  Ender end;
  glLineWidth(1);
  glScalef(0.5f, 0.5f, 0.5f);
  for (const LogoCommand& c : script.commands) {
    CommandColour(c.x1);
    if (c.lineTo) {
      glLineTo(c.x1 + kShiftX, c.y1 + kShiftY);
    } else {
      glLine2D(c.x1 + kShiftX, c.y1 + kShiftY, c.x2 + kShiftX, c.y2 + kShiftY);
      glMoveTo(c.x2 + kShiftX, c.y2 + kShiftY);
    }
  }
}

// Compiles the list when logo.txt can be read. Without a usable file the
// sequence runs its time without the drawing, so that the map follows as
// usual; that is said once, with the reason.
void MakeLogoList() {
  std::string text, why;
  const std::string path = plat::ResolvePath(kLogoFile);
  if (!FileExists(kLogoFile)) {
    // "missing" only when nothing is there: a named pipe or a folder in its
    // place is named as what it is.
    const std::string refusal = ReadRefusal(path);
    why = refusal.empty() ? "empty" : refusal == "missing" ? refusal : "not read: " + refusal;
  } else if (!ReadConfigBytesWhy(path, text, why)) {
    why = "not read: " + why;
  }
  if (!why.empty()) {
    LogoUnusable = true;
    WriteLog(std::string(kLogoFile) + " " + why + "; no start-up logo, the map follows after " +
             std::to_string(static_cast<int>(kShowUntilSeconds)) + " s");
    return;
  }
  const LogoScript script = ParseLogoScript(text);
  const std::string damage = LogoDamageMessage(script);
  if (!damage.empty()) WriteLog(damage);
  CompileLogoList(script);
}

// ---- The start-up sequence -------------------------------------------------

// Stage times in seconds; every threshold of the sequence comes from them.
constexpr std::array<float, 4> kStages = {1, 3, 5, kShowUntilSeconds};
constexpr float kShowFrom = kStages.front();    // the drawing appears (under black)
constexpr float kShowUntil = kStages.back();    // and is gone; the phase ends after it
constexpr float kFadeInUntil = kStages[2] - 2;  // black cover 2 - E until here
constexpr float kCaptionFrom = kStages.back() - 3;
constexpr float kFadeOutFrom = kStages.back() - 1;  // black cover E - 8 from here

// The timer reading as the logo keeps it: the tick as a signed 32-bit
// integer, held as a Single.
float TickNow() {
  return static_cast<float>(static_cast<int32_t>(plat::TickMs()));
}

// A black cover well beyond the view at the logo's depth.
void BlackCover(float alpha) {
  glColor4f(0, 0, 0, alpha);
  glRectf(-800, -800, 800, 800);
}

void StartupSequence() {
  PushMatrix();
  glLineWidth(1);
  CheckError();
  if (LogoStart == 0) LogoStart = TickNow();
  const float e = std::fabs(LogoStart - TickNow()) / 1000;
  if (e > kShowFrom && e < kShowUntil) {
    glTranslatef(0, 0, -300);
    glLineWidth(1);
    ColorLightGrey();
    if (LogoUnusable) {
      glScalef(0.5f, 0.5f, 0.5f);  // the list's own scale, so the caption keeps its place
    } else {
      glCallList(kLogoList);  // its scale by 0.5 stays for what follows
    }
    if (e > kCaptionFrom) {
      ColorLightGrey();
      glgText(InstructorStation ? "INSTRUCTOR STATION" : "VELTRANE", -90, -90, 0, 28);
    }
    if (e > kFadeOutFrom) BlackCover(e - kFadeOutFrom);
    if (e < kFadeInUntil) BlackCover(2 - e);
  }
  if (e > kShowUntil) LogoDone = true;
  PopMatrix();
  CheckError();
}

void Emblem() {
  glPushMatrix();
  glTranslatef(230, -100, 0);
  glScalef(0.5f, 0.5f, 0.5f);
  glCallList(kLogoList);
  glPopMatrix();
}

}  // namespace

LogoScript ParseLogoScript(std::string_view text) {
  LogoScript s;
  int number = 0;
  const auto damaged = [&](int& counter) {
    ++counter;
    if (s.firstDamagedLine == 0) s.firstDamagedLine = number;
  };
  for (std::string_view line : Lines(text)) {
    ++number;
    LogoCommand c;
    c.lineTo = line.substr(0, 6) == "lineto";
    const size_t skip = c.lineTo ? 7 : 5;
    // A blank line is a line command like any other line: its fields hold
    // no number, so it draws a segment of length 0 at the file's origin and
    // moves the pen there, however short it is.
    if (line.size() < skip && !IsBlank(line)) {
      damaged(s.skippedLines);
      continue;
    }
    const std::string_view rest = line.substr(std::min(skip, line.size()));
    bool allRead = true;
    const auto field = [&](int n) {
      bool ok = false;
      const double v = FieldNumber(FieldComma(rest, n), ok);
      allRead = allRead && ok;
      return v;
    };
    c.x1 = field(1);
    c.y1 = field(2);
    if (!c.lineTo) {
      c.x2 = field(3);
      c.y2 = field(4);
    }
    if (!allRead) damaged(s.zeroFieldLines);
    s.commands.push_back(c);
  }
  return s;
}

std::string LogoDamageMessage(const LogoScript& s) {
  if (s.skippedLines == 0 && s.zeroFieldLines == 0) return "";
  const auto lines = [](int n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); };
  std::string m = std::string(kLogoFile) + ": ";
  if (s.skippedLines) m += lines(s.skippedLines) + " too short, not drawn";
  if (s.skippedLines && s.zeroFieldLines) m += "; ";
  if (s.zeroFieldLines)
    m += lines(s.zeroFieldLines) + " with fields that hold no number, read as 0";
  return m + " (first at line " + std::to_string(s.firstDamagedLine) + ")";
}

void crtLogo(int16_t& flag) {
  if (flag == 0 && LogoDone) return;
  CheckError();
  ScissorReSet();
  CheckError();
  if (!glIsList(kLogoList) && !LogoUnusable) {
    MakeLogoList();
    CheckError();
    return;
  }
  if (flag != 0) {
    if (!LogoUnusable) Emblem();
    return;
  }
  StartupSequence();
}
