#include "app/map/radio_overlay.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/link_api.h"
#include "app/core/step_guard.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/list_numbers.h"
#include "app/core/map_frame_state.h"
#include "app/core/radio_state.h"
#include "app/navdata/magvar.h"
#include "app/navdata/navdata_state.h"

namespace {

// Symbol units from the station at which a course line starts (outside the
// ring of radius 12) and at which it ends (far off any screen).
constexpr double kCourseFrom = 29, kCourseTo = 9000;

// The hexadecimal digits of a radio word, read as a decimal number.
std::optional<double> DigitsOf(double word) {
  if (!std::isfinite(word) || std::fabs(word) > 2147483647.0) return std::nullopt;
  return Val(HexText(static_cast<int64_t>(RoundHalfEven(word))));
}

// Everything the list is drawn from, in one text: frequencies, courses and
// the selection of stations. The parts are kept apart by "#" so that two
// different tunings never read the same.
void RadioSignatureNow(std::string& out) {
  out.clear();
  out += NumText(PickedSelections);
  out.push_back('#');
  for (double word : {NavsOut2, NavsOut10, NavsOut15}) {
    const auto digits = DigitsOf(word);
    out += digits ? HexText(static_cast<int64_t>(RoundHalfEven(word))) : std::string("?");
    out.push_back('#');
  }
  out += NumText(NavsOut4);
  out.push_back('#');
  out += NumText(NavsOut12);
}

// Pops the matrix it pushed, also when a step in between fails (inside a
// list the pop is recorded all the same, so the list stays balanced).
struct PushedMatrix {
  PushedMatrix() { glPushMatrix(); }
  ~PushedMatrix() { glPopMatrix(); }
};

// The two halves of one course line through the station, in the course
// frame of list 27 (symbol units, not turned upright), turned clockwise by
// course degrees: the line keeps its true direction on a turned map.
void CourseLine(double course) {
  glRotated(course, 0, 0, -1);
  glBegin(GL_LINES);
  glVertex2d(0, kCourseFrom);
  glVertex2d(0, kCourseTo);
  glVertex2d(0, -kCourseFrom);
  glVertex2d(0, -kCourseTo);
  glEnd();
  glRotated(course, 0, 0, 1);
}

// Ring (and, for a VOR received, both selected courses) of a station tuned
// on NAV1 or NAV2: NAV2's course with the shorter dashes, NAV1's with the
// longer. NAV2's lines are a darker olive.
void NavMatch(const NavaidRecord& r, double state, bool nav2) {
  glColor3f(0.5f, 0.5f, 0);
  PushedMatrix pushed;
  glTranslated(r.Lon * 60, r.Lat * 60, 0);
  glLineWidth(2);
  {
    PushedMatrix ring;
    glCallList(kSymbolTransformList);
    glCallList(kCircle12List);
  }
  // The variation at the station in AcftMagVar's sign, negative for an
  // easterly one (a magnetic course is the true course plus it), so the
  // true course of a selected course c is c - v: c + 10 at 10 degrees east.
  const double v = MagVar(r.Lat, r.Lon);
  if (state != 128) return;
  glCallList(kCourseFrameList);
  glLineStipple(2, 0x00FF);
  glEnable(GL_LINE_STIPPLE);
  if (nav2) glColor3f(0.3f, 0.3f, 0);
  CourseLine(NavsOut12 - v);
  glLineStipple(3, 0x00FF);
  CourseLine(NavsOut4 - v);
  glDisable(GL_LINE_STIPPLE);
}

void AdfMatch(const NavaidRecord& r) {
  glColor3f(1, 1, 0);
  PushedMatrix pushed;
  glTranslated(r.Lon * 60, r.Lat * 60, 0);
  glLineWidth(1);
  glCallList(kSymbolTransformList);
  glCallList(kCircle12List);
}

bool Tunable(const NavaidRecord& r) {
  return r.Kind == "VOR" || r.Kind == "NDB" || r.Kind == "ILS";
}

}  // namespace

std::optional<float> NavFrequencyMhz(double bcdWord) {
  const auto digits = DigitsOf(bcdWord);
  if (!digits) return std::nullopt;
  return static_cast<float>(100 + *digits / 100);
}

std::optional<float> AdfFrequencyKhz(double bcdWord) {
  const auto digits = DigitsOf(bcdWord);
  if (!digits) return std::nullopt;
  return static_cast<float>(*digits / 10);
}

void BuildRadioList() {
  ListCompile compiling(kRadioList);
  const std::optional<float> nav1 = NavFrequencyMhz(NavsOut2);
  const std::optional<float> nav2 = NavFrequencyMhz(NavsOut10);
  const std::optional<float> adf = AdfFrequencyKhz(NavsOut15);
  for (size_t i = 1; i < Picked.size(); ++i) {
    const NavaidRecord& r = Picked[i];
    if (!Tunable(r)) continue;
    if (nav1 && r.Freq == *nav1) RunStep([&] { NavMatch(r, NavsOut1, false); });
    if (nav2 && r.Freq == *nav2) RunStep([&] { NavMatch(r, NavsOut9, true); });
    if (adf && r.Freq == *adf) RunStep([&] { AdfMatch(r); });
  }
}

void RadioOverlay() {
  // The values are those the previous frame read. A change made while the
  // link is down is taken as seen: it shows once the radios change again.
  static std::string now;
  RunStep([] { RadioSignatureNow(now); });
  if (FsConnected && now != RadioSignature) RunStep(BuildRadioList);
  RadioSignature.swap(now);
  RunStep([] { glCallList(kRadioList); });
}

void ReadRadios() {
  // Without the link library (tests of the map alone) there is nothing to read.
  if (!LinkLibraryLoaded()) return;
  RunStep([] {
    zq::fsNavs(NavsOut1, NavsOut2, NavsOut3, NavsOut4, NavsOut5, NavsOut6, NavsOut7, NavsOut8,
               NavsOut9, NavsOut10, NavsOut11, NavsOut12, NavsOut13, NavsOut14, NavsOut15,
               NavsOut16, NavsOut17, NavsOut18);
  });
}

void ReadIls() {
  if (MapPanned || !LinkLibraryLoaded()) return;
  RunStep([] { zq::fsILS(IlsLat, IlsLon, IlsAlt, IlsCourse, IlsGlideSlope); });
  RunStep([] { zq::fsILSEx(IlsLat, IlsLon, IlsAlt, IlsCourse, IlsGlideSlope, IlsGsLat, IlsGsLon); });
}
