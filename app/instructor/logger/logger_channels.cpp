/*
 * Maps logged samples to graph coordinates and draws the value scales beside them. LoggerMinMax
 * keeps the extremes in LogMin and LogMax, the channel table derives many of its ranges from them,
 * and LoggerY places a value within its channel's range while LoggerX places its time within the
 * shown stretch. The extremes must therefore be reset and widened before curves or scales are
 * drawn. The mapping calls also leave results in shared state: LogLastValue, LogMarkTime and
 * LogMarkIndex.
 */
#include "app/instructor/logger/logger_channels.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/core/convert.h"
#include "app/core/flight_logger_state.h"
#include "app/core/geodesy.h"
#include "app/core/sim_status_state.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/pens.h"
#include "app/gfx/text.h"
#include "app/instructor/logger/logger_state.h"

namespace {

// A scale never draws more entries than this: a range widened by an
// infinite or absurd sample must not hang the page.
constexpr int kMaxScaleEntries = 1000;

// Rounds to the nearest ten: 247 becomes 24.7, then 25, then 250.
double Round10(double v) { return 10 * RoundHalfEven(v / 10); }
// Gives a whole thousand at least 1000 below min, but not less than -100: 3500 gives 2000, while 0
// gives -1000 and is raised to -100.
double AltBottom(double min) {
  const double b = 1000 * std::floor((min - 1000) / 1000);
  return b < -100 ? -100 : b;
}

// The measured and the selected speed share this range, so the curve and the dots can be compared
// by height. Right after a reset the low end lies above the high end, in which case LoggerY gives
// no position and the scale loops draw nothing.
double IasLo() { return Round10(LogMin.LogIAS - 10.0); }
double IasHi() { return Round10(LogMax.LogIAS + 10.0); }
double None() { return 0; }

// Flap and gear words run 0 (up) .. 16383 (full/down); plotted upside down.
constexpr double kLeverTop = 16384;

// The timer entry must stay first, because LoggerY recognises it by its address. The selected
// values "rias", "ralt" and "rvs" use the range of the measured value they belong to; a range
// changed in one entry of such a pair must be changed in the other, or the two no longer line up
// in the graph.
const std::array<LogChannelDef, 25> kChannels{{
    {"timer", [](const LogValues& s) -> double { return s.LogTime; }, None, None, 10, "0.0"},
    // As the map's read-out shows it (000.0 to 359.9): a heading that reads
    // 360.0 to one decimal is plotted and labelled 0.0.
    {"hdg", [](const LogValues& s) -> double { return ShownDirection(s.LogHdg, 1); },
     [] { return 0.0; },
     [] { return 360.0; }, 360, "0.0"},
    {"ias", [](const LogValues& s) -> double { return s.LogIAS; }, IasLo, IasHi, 5, "0.0"},
    {"rias", [](const LogValues& s) -> double { return s.LogApSpeed; }, IasLo, IasHi, 10, "0.0"},
    {"tas", [](const LogValues& s) -> double { return s.LogTAS; },
     [] { return Round10(LogMin.LogTAS - 10.0); }, [] { return Round10(LogMax.LogTAS + 10.0); }, 5,
     "0.0"},
    {"n1", [](const LogValues& s) -> double { return s.LogN1; },
     [] { return Round10(LogMin.LogN1); }, [] { return Round10(LogMax.LogN1); }, 10, "0.0"},
    {"n2", [](const LogValues& s) -> double { return s.LogN2; },
     [] { return Round10(LogMin.LogN2); }, [] { return Round10(LogMax.LogN2); }, 10, "0.0"},
    {"n1b", [](const LogValues& s) -> double { return s.LogN1b; },
     [] { return Round10(LogMin.LogN1b); }, [] { return Round10(LogMax.LogN1b); }, 10, "0.0"},
    {"flaps", [](const LogValues& s) -> double { return kLeverTop - s.LogFlaps; },
     [] { return -600.0; }, [] { return 17000.0; }, 10, "0.0"},
    {"gear", [](const LogValues& s) -> double { return kLeverTop - s.LogGear; },
     [] { return -600.0; }, [] { return 17000.0; }, 10, "0.0"},
    {"thr", [](const LogValues& s) -> double { return s.LogThrottle; },
     [] { return Round10(LogMin.LogThrottle); }, [] { return 105.0; }, 10, "0.0"},
    {"alt", [](const LogValues& s) -> double { return s.LogAlt; },
     [] { return AltBottom(LogMin.LogAlt); },
     [] { return 1000 * std::floor((LogMax.LogAlt + 1000) / 1000); }, 500, "000"},
    {"ralt", [](const LogValues& s) -> double { return s.LogApAlt; },
     [] { return AltBottom(LogMin.LogAlt); },
     [] { return 1000 * std::floor((LogMax.LogAlt + 1000) / 1000); }, 10, "0.0"},
    {"vs", [](const LogValues& s) -> double { return s.LogVS; },
     [] { return Round10(LogMin.LogVS); }, [] { return Round10(LogMax.LogVS); }, 100, "0.0"},
    {"rvs", [](const LogValues& s) -> double { return s.LogApVS; },
     [] { return Round10(LogMin.LogVS); }, [] { return Round10(LogMax.LogVS); }, 100, "0.0"},
    {"bank", [](const LogValues& s) -> double { return s.LogBank; }, [] { return -30.0; },
     [] { return 30.0; }, 10, "0.0"},
    {"pitch", [](const LogValues& s) -> double { return s.LogPitch; },
     [] { return RoundHalfEven(LogMin.LogPitch - 1.0); },
     [] { return RoundHalfEven(LogMax.LogPitch + 1.0); }, 0.25, "0.0"},
    {"elev", [](const LogValues& s) -> double { return s.LogElevator; }, [] { return -20000.0; },
     [] { return 20000.0; }, 1000, "0.0"},
    {"aile", [](const LogValues& s) -> double { return s.LogAileron; }, [] { return -20000.0; },
     [] { return 20000.0; }, 1000, "0.0"},
    {"rudd", [](const LogValues& s) -> double { return s.LogRudder; }, [] { return -20000.0; },
     [] { return 20000.0; }, 1000, "0.0"},
    {"trim", [](const LogValues& s) -> double { return s.LogTrim; }, [] { return -20000.0; },
     [] { return 20000.0; }, 1000, "0.0"},
    {"spoiler", [](const LogValues& s) -> double { return s.LogSpoiler; }, [] { return 0.0; },
     [] { return 16383.0; }, 1000, "0.0"},
    {"gforce", [](const LogValues& s) -> double { return s.LogG; }, [] { return -5.0; },
     [] { return 5.0; }, 10, "0.0"},
    {"aoa", [](const LogValues& s) -> double { return s.LogAoA; }, [] { return -6.0; },
     [] { return 30.0; }, 1000, "0.0"},
    {"agl", [](const LogValues& s) -> double { return s.LogRadAlt; },
     [] {
       const double b = RoundHalfEven(LogMin.LogRadAlt - 300.0);
       return b < -100 ? -100 : b;
     },
     [] { return RoundHalfEven(LogMax.LogRadAlt + 300.0); }, 0.25, "0.0"},
}};

// The element of index, or nullptr outside 0 .. LogCursor (and the log).
const LogValues* Sample(int64_t index) {
  // The size check is needed beside the cursor check, as the cursor may point past the end of the
  // vector.
  if (index < 0 || index > LogCursor || index >= static_cast<int64_t>(LogData.size())) return nullptr;
  return &LogData[static_cast<size_t>(index)];
}

int64_t WholeIndex(double index) {
  // Converting a non-finite or far too large double to an integer is undefined, so such an index
  // becomes -1, which Sample turns into nullptr.
  if (!std::isfinite(index) || std::fabs(index) > 2e9) return -1;
  return static_cast<int64_t>(RoundHalfEven(index));
}

template <class T>
void Widen(T value, T& min, T& max) {
  // Both tests run for one value, so the first sample after an inverted start sets min and max
  // alike. NaN fails both and leaves the extremes alone.
  if (value < min) min = value;
  if (value > max) max = value;
}

// The scale lines of styles 1 to 3 from lo to hi, step from base.
void DrawScale(double lo, double hi, double base, const char* format, int16_t style) {
  if (style < 1 || style > 3) return;
  // The step is a tenth of the range, rounded down to a multiple of base. For altitude from -100
  // to 12000 with base 500, 1210 becomes 1000, giving lines at -100, 900 and so on up to 11900.
  double step = std::fabs(hi - lo) / 10;
  step = base > 0 ? std::floor(step / base) * base : 0;
  // A range too small for one base step, or a NaN, falls back to base. Heading has 36 as its
  // tenth, which rounds down to 0 and becomes 360, so its lines stand at 0 and 360.
  if (!(step >= base)) step = base;
  int entries = 0;
  for (double t = lo; t <= hi && entries < kMaxScaleEntries; t += step, ++entries) {
    const double y = lo == hi ? 0 : (t - lo) / (hi - lo) * 200 - 100;
    glColor3f(0.3f, 0.3f, 0.3f);
    const std::string label = FormatPattern(t, format);
    switch (style) {
      case 1:
        glLine2D(-200, y, 200, y);
        ColorLightGrey();
        glTextCenter(label, -220, static_cast<float>(y), 0, 8);
        ColorSkyBlue();
        glLine2D(-200, y, -205, y);
        break;
      case 2:
        ColorRed();
        glTextCenter(label, 230, static_cast<float>(y), 0, 8);
        break;
      default:
        ColorAmber();
        glTextCenter(label, 250, static_cast<float>(y), 0, 8);
        break;
    }
    // A step that no longer moves t (a range beyond float precision, or no
    // step base for a name that is not a channel) ends after one entry.
    if (!(step > 0) || t + step == t) break;
  }
  ColorLightGrey();
}

}  // namespace

const LogChannelDef* FindLogChannel(std::string_view name) {
  for (const LogChannelDef& c : kChannels) {
    if (name == c.name) return &c;
  }
  return nullptr;
}

void LoggerMinMax(int16_t mode) {
  if (mode == 0) {
    // Speeds and pitch start inverted, so the first samples set their range. Vertical speed starts
    // at -500 to 500 and can only grow, while engine speeds and throttle are not widened below and
    // keep 0 to 120.
    LogMin.LogIAS = LogMin.LogTAS = 10000;
    LogMax.LogIAS = LogMax.LogTAS = -10000;
    LogMin.LogPitch = 20;
    LogMax.LogPitch = -20;
    LogMin.LogAlt = 0;
    LogMin.LogRadAlt = 0;
    LogMax.LogAlt = -100000;
    LogMax.LogRadAlt = -100000;
    LogMin.LogVS = -500;
    LogMax.LogVS = 500;
    LogMin.LogN1 = LogMin.LogN2 = LogMin.LogN1b = 0;
    LogMax.LogN1 = LogMax.LogN2 = LogMax.LogN1b = 120;
    LogMin.LogThrottle = 0;
    LogMax.LogThrottle = 120;
    // Marks element 1 as already seen, so widening begins at sample 2.
    LogWidenedTo = 1;
    LogVsWidenedTo = 1;
    return;
  }
  // For an empty log this is -1, and both loops below are skipped.
  const int32_t last = std::min<int32_t>(LogCursor, static_cast<int32_t>(LogData.size()) - 1);
  // A cut log (the deletion keys) holds only samples already seen up to its
  // new end; what is appended after it is new.
  if (LogWidenedTo > last) LogWidenedTo = std::max(last, 1);
  if (LogVsWidenedTo > last) LogVsWidenedTo = std::max(last, 1);
  for (int32_t i = std::max(LogWidenedTo + 1, 2); i <= last; ++i) {
    const LogValues& s = LogData[static_cast<size_t>(i)];
    Widen(s.LogIAS, LogMin.LogIAS, LogMax.LogIAS);
    Widen(s.LogTAS, LogMin.LogTAS, LogMax.LogTAS);
    Widen(s.LogAlt, LogMin.LogAlt, LogMax.LogAlt);
    Widen(s.LogRadAlt, LogMin.LogRadAlt, LogMax.LogRadAlt);
    Widen(s.LogPitch, LogMin.LogPitch, LogMax.LogPitch);
  }
  if (last > LogWidenedTo) LogWidenedTo = last;
  // Vertical speed has its own progress mark for this return: samples passed over during a pause
  // stay unseen and are widened by the first call after it.
  if (SimPauseState != 0) return;
  for (int32_t i = std::max(LogVsWidenedTo + 1, 2); i <= last; ++i)
    Widen(LogData[static_cast<size_t>(i)].LogVS, LogMin.LogVS, LogMax.LogVS);
  if (last > LogVsWidenedTo) LogVsWidenedTo = last;
}

std::optional<float> LoggerX(double index) {
  // A newest sample with time 0 would give a zero or wrong span and displace the whole curve, so
  // it takes over the time of the element before it.
  if (LogCursor > 0 && LogCursor < static_cast<int64_t>(LogData.size()) &&
      LogData[static_cast<size_t>(LogCursor)].LogTime == 0) {
    LogData[static_cast<size_t>(LogCursor)].LogTime = LogData[static_cast<size_t>(LogCursor) - 1].LogTime;
  }
  const int64_t i = WholeIndex(index);
  const LogValues* s = Sample(i);
  const LogValues* newest = Sample(LogCursor);
  if (s == nullptr || newest == nullptr) return std::nullopt;
  // The start marker's time is a time of day, not a sample time.
  float origin = 0;
  if (LogStart != 0) {
    const LogValues* first = Sample(LogStart);
    if (first == nullptr) return std::nullopt;
    origin = first->LogTime;
  }
  const float span = newest->LogTime - origin;
  // Without any elapsed time the division below has no meaning, so there is no x.
  if (span == 0) return std::nullopt;
  // With a stretch from 100 s to 300 s, a sample at 150 s lies a quarter of the way along, at x
  // -100.
  const float x = (s->LogTime - origin) / span * 400.0f - 200.0f;
  // Each call that lands near the cursor line overwrites the index, so the order in which the
  // caller asks for samples decides which one is marked.
  if (std::fabs(x - static_cast<float>(LogMarkX)) < 1) LogMarkIndex = static_cast<int32_t>(i);
  return x;
}

std::optional<double> LoggerY(double index, std::string_view channel, int16_t scale) {
  return LoggerY(index, FindLogChannel(channel), scale);
}

// A missing channel or sample counts as value 0. The timer's mark time is stored even when only a
// scale is requested, whereas LogLastValue changes only in the plotting case.
std::optional<double> LoggerY(double index, const LogChannelDef* c, int16_t scale) {
  const LogValues* s = Sample(WholeIndex(index));
  const double v = c != nullptr && s != nullptr ? c->value(*s) : 0;
  if (c == &kChannels[0]) LogMarkTime = v;  // "timer"
  const double lo = c != nullptr ? c->bottom() : 0;
  const double hi = c != nullptr ? c->top() : 0;
  if (scale != 0) {
    DrawScale(lo, hi, c != nullptr ? c->stepBase : 0, c != nullptr ? c->labelFormat : "0.0",
              scale);
    return std::nullopt;
  }
  // Stored before the range test, so a channel without a range, such as the timer, still delivers
  // its value for a read-out.
  LogLastValue = v;
  // A sample outside the log reads as 0 and is placed as such.
  if (c == nullptr || !(hi - lo > 0)) return std::nullopt;
  // A bank of 15 in the range -30 to 30 gives 45 / 60 * 200 - 100, so y is 50.
  return (v - lo) / (hi - lo) * 200 - 100;
}

void LoggerScale(std::string_view channel) {
  const bool ias = channel == "ias";
  const double lo = ias ? IasLo() : 0;
  const double hi = ias ? IasHi() : 0;
  // Steps are multiples of 5 and at least 5: a range from 90 to 260 has 17 as its tenth, which
  // becomes 15. For other names both ends are 0, and the loop stops after its first line.
  double step = std::floor(std::fabs(lo - hi) / 10 / 5) * 5;
  if (!(step >= 5)) step = 5;
  int entries = 0;
  for (double t = lo; t <= hi && entries < kMaxScaleEntries; t += step, ++entries) {
    const double y = lo == hi ? 0 : (t - lo) / (hi - lo) * 200 - 100;
    glColor3f(0.3f, 0.3f, 0.3f);
    glLine2D(-200, y, 200, y);
    ColorLightGrey();
    glTextCenter(FormatPattern(t, "000.0"), -220, static_cast<float>(y), 0, 8);
    ColorBlue();
    glLine2D(-200, y, -205, y);
    // Ends the loop when adding the step no longer changes t, as with an infinite start value.
    if (t + step == t) break;
  }
  ColorLightGrey();
}
