#include "app/instructor/logger/logger_page.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "app/core/convert.h"
#include "app/core/flight_logger_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/pens.h"
#include "app/gfx/text.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"
#include "app/ui/list_choice_state.h"
#include "app/instructor/logger/logger_channels.h"
#include "app/instructor/logger/logger_state.h"
#include "app/gfx/dialog_state.h"

namespace {

// More ticks than this along 400 units would be a solid bar; a log whose
// newest time is absurd (a damaged file) draws none instead of hanging.
constexpr double kMaxTicks = 100000;
constexpr int64_t kThinWindowFrom = 4000;  // samples
constexpr int64_t kThinWindowTo = 2000;

constexpr std::array<void (*)(), 7> kSlotColor{nullptr,     ColorLightGrey, ColorRed,  ColorAmber,
                                               ColorYellow, ColorSkyBlue,   ColorGreen};

// One channel slot as drawn: the name as stored, the curve's channel and,
// for IAS, ALT and VS, the autopilot's selected value drawn as dots.
struct Slot {
  std::string name;
  bool used = false;
  const LogChannelDef* curve = nullptr;
  const LogChannelDef* dots = nullptr;
};

std::array<Slot, 7> ReadSlots() {
  std::array<Slot, 7> slots;
  for (int k = 1; k <= 6; ++k) {
    Slot& s = slots[k];
    s.name = LogChannel[k];
    // An empty name is an unused slot as "NONE" is: it has no curve to draw.
    s.used = !s.name.empty() && s.name != "NONE";
    std::string lower = s.name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    s.curve = FindLogChannel(lower);
    if (s.name == "IAS") s.dots = FindLogChannel("rias");
    if (s.name == "ALT") s.dots = FindLogChannel("ralt");
    if (s.name == "VS") s.dots = FindLogChannel("rvs");
  }
  return slots;
}

float TimeOf(int32_t i) {
  if (i < 0 || i > LogCursor || i >= static_cast<int32_t>(LogData.size())) return 0;
  return LogData[static_cast<size_t>(i)].LogTime;
}

std::string Whole(double t) {
  return std::to_string(static_cast<long long>(std::floor(t)));
}

// A major tick's label: t in whole seconds rounded down, or, where the
// labels stand less than a second apart (a short log, as Home leaves one),
// in tenths, so that no two labels read the same ("0 0 0 ... 1").
std::string TickLabel(double t, double spacing) {
  if (spacing >= 1) return Whole(t);
  const long long tenths = std::llround(t * 10);
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text;
}

void Tick(double x, bool major, double label, double spacing = 1) {
  glLine2D(x, -100, x, major ? -107 : -105);
  if (major) glTextCenter(TickLabel(label, spacing), static_cast<float>(x), -110, 0, 10);
}

// Ticks at every multiple of minor (labels at multiples of major) up to t.
void TicksUpTo(double t, double minor, double major) {
  if (!(t > 0) || !std::isfinite(t) || t / minor > kMaxTicks) return;
  for (double k = 0; k * minor <= t; ++k) Tick(k * minor * 400 / t - 200, false, 0);
  for (double k = 0; k * major <= t; ++k) Tick(k * major * 400 / t - 200, true, k * major);
}

// The oldest index of the unbroken run of samples younger than span s.
void StartOfLast(double span) {
  const double newest = TimeOf(LogCursor);
  for (int32_t i = LogCursor; i >= 1; --i) {
    if (!(newest - span < TimeOf(i))) break;
    LogStart = i;
  }
  LogStart = std::max(LogStart, 0);
  LogCount = LogCursor - LogStart;
}

void Stretch() {
  LogStart = 0;
  LogCount = 60;
  if (LogDataSet.empty()) LogDataSet = "COMPLETE";
  const double newest = TimeOf(LogCursor);
  if (LogDataSet == "COMPLETE") {
    LogCount = std::max(LogCursor, 60);
    if (LogCursor == 0) return;
    if (newest <= 200) return TicksUpTo(newest, 5, 10);
    if (newest <= 360) return TicksUpTo(newest, 15, 30);
    if (newest <= 1000) return TicksUpTo(newest, 30, 60);
    return TicksUpTo(newest, 60, 120);
  }
  if (LogDataSet == "LAST120") {
    StartOfLast(120);
    for (int t = 0; t <= 120; ++t) Tick(t * 400.0 / 120 - 200, false, 0);
    for (int t = 0; t <= 120; t += 10) Tick(t * 400.0 / 120 - 200, true, t);
    return;
  }
  double n = RoundHalfEven(LeadingNumber(LogDataSet.c_str()));
  StartOfLast(n);
  if (newest < n) n = RoundHalfEven(newest);
  if (n == 0) n = 1;
  if (!std::isfinite(n)) return;
  // 60 minor and 6 major intervals over 0 .. n, counted so that any n ends.
  for (int k = 0; k <= 60; ++k) Tick(k * n / 60 * 400 / n - 200, false, 0);
  for (int k = 0; k <= 6; ++k) Tick(k * n / 6 * 400 / n - 200, true, k * n / 6, n / 6);
}

double Y(double index, const LogChannelDef* c) { return LoggerY(index, c, 0).value_or(0); }
double X(double index) { return LoggerX(index).value_or(0); }

// The positions of the drawn samples, kept between frames so that an idle
// frame allocates nothing.
std::vector<float>& CurveX() {
  static std::vector<float> xs;
  return xs;
}

// The curves as one block of lines (and one of dots) a slot, slot 1 last
// and so on top: the same picture as a line call per segment at a small
// part of the cost of a window drawn sample by sample.
void Curves(const std::array<Slot, 7>& slots) {
  if (LogCursor <= 1) return;
  const int64_t end = std::min<int64_t>(static_cast<int64_t>(LogStart) + LogCount, LogCursor);
  int64_t step = 1;
  // About 200 segments for the whole of a long log.
  if (LogStart == 0 && end > 500) step = end / 200;
  // A long window (over 10 samples a graph unit, an hour at 8 a second
  // holds 28,800) is thinned to about 2,000 points: still 5 a unit, so
  // the picture and the cursor's resolution stay, at a tenth of the work.
  if (LogStart != 0 && end - LogStart > kThinWindowFrom) step = (end - LogStart) / kThinWindowTo;
  const int64_t first = LogStart + 2;  // the first segment's start
  if (first + step > end) return;
  const int64_t points = (end - first) / step + 1;
  bool any = false;
  for (int k = 1; k <= 6; ++k) any = any || slots[k].used;
  if (!any) return;
  // In ascending order, as the segments are drawn: the cursor takes the
  // last sample within 1 unit of its line.
  std::vector<float>& xs = CurveX();
  xs.resize(static_cast<size_t>(points));
  for (int64_t j = 0; j < points; ++j) xs[j] = static_cast<float>(X(static_cast<double>(first + j * step)));
  for (int k = 6; k >= 1; --k) {
    kSlotColor[k]();
    const Slot& s = slots[k];
    if (!s.used) continue;
    if (s.dots != nullptr) {
      glBegin(GL_POINTS);
      for (int64_t j = 1; j < points; ++j)
        glVertex2d(xs[j], Y(static_cast<double>(first + j * step), s.dots));
      glEnd();
    }
    glBegin(GL_LINES);
    double y0 = Y(static_cast<double>(first), s.curve);
    for (int64_t j = 1; j < points; ++j) {
      const double y1 = Y(static_cast<double>(first + j * step), s.curve);
      glVertex2d(xs[j - 1], y0);
      glVertex2d(xs[j], y1);
      y0 = y1;
    }
    glEnd();
  }
}

void EndLabels(const std::array<Slot, 7>& slots) {
  for (int k = 6; k >= 1; --k) {
    const Slot& s = slots[k];
    if (!s.used) continue;
    kSlotColor[k]();
    const float y = static_cast<float>(Y(LogCursor, s.curve));
    glTextCenter(s.name, 210, y + 4, 0, 8);
    glTextCenter(FormatPattern(LogLastValue, s.name == "ALT" ? "##0" : "##0.0"), 210, y - 4, 0,
                 8);
  }
}

void ReadOut(const std::array<Slot, 7>& slots) {
  // Only a marked sample of this log has a read-out: the start marker
  // (element 0) holds the time of day the log began, not a sample.
  if (!(LogMarkIndex >= 1 && LogMarkIndex < LogCursor)) {
    LogMarkValid = false;
    return;
  }
  for (int k = 6; k >= 1; --k) {
    const Slot& s = slots[k];
    if (!s.used) continue;
    kSlotColor[k]();
    LoggerY(LogMarkIndex, s.curve, 0);
    const float x = static_cast<float>(30 * k - 250);
    glTextCenter(s.name, x, -116, 0, 8);
    glTextCenter(FormatPattern(LogLastValue, "###.0"), x, -124, 0, 8);
  }
  LoggerY(LogMarkIndex, "timer", 0);
  // The start marker's time is a time of day, not a place in the log.
  LogMarkValid = LogMarkIndex >= 1;
  LogMarkCursor = LogCursor;
  LogMarkSize = static_cast<int64_t>(LogData.size());
  glTextCenter(" TIME ", 220, -116, 0, 8);
  glTextCenter(FormatPattern(TimeOf(LogCursor), "###.0"), 220, -124, 0, 8);
  glTextCenter(" TIME ", -250, -116, 0, 8);
  glTextCenter(FormatPattern(LogLastValue, "###.0"), -250, -124, 0, 8);
  if (LoggerActive == 0) {
    ColorSkyBlue();
    glTextCenter(" HOME - DELETE LOG UP TO CURSOR   END - DELETE LOG FROM CURSOR ON", 48, -135,
                 0, 8);
  }
}

// Compile-and-execute of the list that always ends, even when a step
// inside throws: OpenGL must never stay in list-compile mode.
class ListCompileExecute {
 public:
  explicit ListCompileExecute(GLuint list) { glNewList(list, GL_COMPILE_AND_EXECUTE); }
  ~ListCompileExecute() { glEndList(); }
  ListCompileExecute(const ListCompileExecute&) = delete;
  ListCompileExecute& operator=(const ListCompileExecute&) = delete;
};

}  // namespace

double LeadingNumber(const char* text) {
  const char* p = text;
  while (*p == ' ') ++p;
  double sign = 1;
  if (*p == '-' || *p == '+') sign = *p++ == '-' ? -1 : 1;
  double v = 0;
  bool digits = false;
  for (; *p >= '0' && *p <= '9'; ++p, digits = true) v = v * 10 + (*p - '0');
  if (*p == '.') {
    double scale = 0.1;
    for (++p; *p >= '0' && *p <= '9'; ++p, scale /= 10, digits = true) v += (*p - '0') * scale;
  }
  return digits ? sign * v : 0;
}

void LoggerPage(float dy, float dx) {
  const std::array<Slot, 7> slots = ReadSlots();
  {
    ListCompileExecute compiling(kLoggerList);
    PushMatrix();
    glTranslatef(dx, dy, 0);

    PushMatrix();
    glTranslatef(0, 32, 0);
    glLineWidth(3);
    for (int k = 1; k <= 6; ++k) {
      kSlotColor[k]();
      const double y = 102 - 16 * (k - 1);
      glLine2D(-250, y, -240, y);
    }
    PopMatrix();

    ColorSkyBlue();
    glLine2D(-200, -100, 200, -100);
    glLine2D(-200, -100, -200, 100);
    Stretch();

    ColorLightGrey();
    std::string lower = slots[1].name;
    LoggerY(0, slots[1].curve, 1);
    for (int k = 2; k <= 4; ++k) {
      if (slots[k].used) LoggerY(0, slots[k].curve, static_cast<int16_t>(k));
    }

    PushMatrix();
    glLineWidth(2);
    Curves(slots);
    EndLabels(slots);

    const double mark = RoundHalfEven(MouseGLX);
    LogMarkX = static_cast<int32_t>(std::clamp(std::isfinite(mark) ? mark : 0.0, -200.0, 200.0));
    ColorSkyBlue();
    glLine2D(LogMarkX, -100, LogMarkX, 100);
    ReadOut(slots);

    PopMatrix();
    PopMatrix();
  }
  CheckError();
}
