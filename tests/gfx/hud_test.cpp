// The head-up display view: its drawn texts (text trace) for the worked
// cases of speed, altitude, heading and vertical speed, the placement of
// the attitude group and of the tape lists (feedback), the shared state
// left untouched, and one pixel.
#include "app/gfx/hud.h"

#include <GL/gl.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/settings_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/page_placement.h"
#include "tests/gfx/instrument_fixture.h"

namespace {

using vt::test::Drawn;
using vt::test::FeedbackItem;

struct Aircraft {
  double alt = 5000, radAlt = 5000, ias = 250, hdg = 0, pitch = 0, bank = 0;
  double gs = 0, vs = 0, mach = 0;
};

class Hud : public vt::test::InstrumentTest {
 protected:
  static void Set(const Aircraft& a) {
    AcftAlt = a.alt;
    AcftRadAlt = a.radAlt;
    AcftIAS = a.ias;
    AcftHdg = a.hdg;
    AcftPitch = a.pitch;
    AcftBank = a.bank;
    AcftGS = a.gs;
    AcftVS = a.vs;
    AcftMach = a.mach;
  }
  // One frame with the trace cleared first.
  static void Frame(const Aircraft& a) {
    Set(a);
    TextTraceLog.clear();
    crtHUD(0, 0);
  }
};

// ---- Altitude readout and tape labels ---------------------------------------

TEST_F(Hud, AltitudeDrumsRollLikeACounter) {
  struct Row {
    const char* name;
    double alt;
    std::vector<Drawn> pairs, hundreds, thousands, tenThousands;
    bool minus;        // "M" for below sea level
    double dimBlockW;  // width of the dim block in digit units; 0 = none
  };
  const Row rows[] = {
      {"5485 ft: hundreds roll in the last 20 ft",
       5485,
       {{"20", 46, 19.5}, {"00", 46, 5.5}, {"80", 46, -8.5}, {"60", 46, -22.5}},
       {{"5", 37, 5.2}, {"4", 37, -13.2}},
       {{"5", 26, -6}},
       {},
       false,
       7},
      {"9990 ft: every upper digit rolls; exactly 10 ft past its row, four rows",
       9990,
       {{"20", 46, 16}, {"00", 46, 2}, {"80", 46, -12}, {"60", 46, -26}},
       {{"0", 37, 1.8}, {"9", 37, -18.3}},
       {{"0", 26, 0.8}, {"9", 26, -19.8}},
       {{"1", 16, 0.8}},
       false,
       0},
      {"9991 ft: 11 ft past its row, three rows",
       9991,
       {{"20", 46, 15.3}, {"00", 46, 1.3}, {"80", 46, -12.7}},
       {{"0", 37, 68 * 0.09 - 5}, {"9", 37, (68 * 0.09 - 19) * 1.5}},
       {{"0", 26, 680 * 0.009 - 6}, {"9", 26, (680 * 0.009 - 20) * 1.5}},
       {{"1", 16, 6800 * 0.0009 - 6}},
       false,
       0},
      {"500 ft: no thousands, a wide dim block",
       500,
       {{"40", 46, 23}, {"20", 46, 9}, {"00", 46, -5}, {"80", 46, -19}},
       {{"5", 37, -5}},
       {},
       {},
       false,
       18},
      {"-11 ft: M in place of the upper digits; 0 ft reads 00 on its way in as at rest",
       -11,
       {{"20", 46, 16.7}, {"00", 46, 2.7}, {"20", 46, -11.3}, {"40", 46, -25.3}},
       {{"0", 37, 68 * 0.11 - 5}, {"0", 37, (68 * 0.11 - 19) * 1.5}},
       {},
       {},
       true,
       0},
      {"12400 ft: five digits",
       12400,
       {{"40", 46, 23}, {"20", 46, 9}, {"00", 46, -5}, {"80", 46, -19}},
       {{"4", 37, -5}},
       {{"2", 26, -6}},
       {{"1", 16, -6}},
       false,
       0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Aircraft a;
    a.alt = r.alt;
    const auto items = gl().CaptureFeedback([&] { Frame(a); });
    ExpectTexts(TextsAt("glgText", 16, 46), r.pairs);
    ExpectTexts(TextsAt("glgText", 16, 37), r.hundreds);
    ExpectTexts(TextsAt("glgText", 22, 26), r.thousands);
    ExpectTexts(TextsAt("glgText", 22, 16), r.tenThousands);
    EXPECT_EQ(TextsAt("glgText", 12, 22).size(), r.minus ? 1u : 0u);
    // The dim block: the digit frame is 0.8 view units per unit.
    double dimW = 0;
    for (const auto& p : vt::test::PolygonsOf(items)) {
      if (std::fabs(p.v[0].color.g - 0.7f) > 0.01f || p.v[0].color.r != 0) continue;
      float lo = 1e9f, hi = -1e9f;
      for (const auto& v : p.v) lo = std::min(lo, v.x), hi = std::max(hi, v.x);
      dimW = std::max(dimW, (ToView(hi) - ToView(lo)) / 0.8);
    }
    EXPECT_NEAR(dimW, r.dimBlockW, 1e-3);
  }
}

TEST_F(Hud, AltitudeLabelsEvery200FeetWithTheThousandsOnlyAboveTheLowScale) {
  struct Row {
    const char* name;
    double alt, radAlt;
    std::vector<Drawn> labels;  // label frame: x = 184 of the view
  };
  const Row rows[] = {
      {"5485 ft, radio altitude above the low scale",
       5485,
       5000,
       {{"4", 17, -176.25},
        {"5", 17, -126.25},
        {"5", 17, -76.25},
        {"5", 17, -26.25},
        {"5", 17, 23.75},
        {"5", 17, 73.75},
        {"6", 17, 123.75}}},
      {"radio altitude exactly 2500: still none below 10000 ft", 5485, 2500, {}},
      {"radio altitude 2499", 5485, 2499, {}},
      {"500 ft over the ground: none", 500, 500, {}},
      {"500 ft, radio altitude above the low scale: 1000 ft in reach", 500, 5000, {{"1", 17, 120}}},
      {"12400 ft: two digits, whatever the radio altitude",
       12400,
       1000,
       {{"11", 9, -155},
        {"12", 9, -105},
        {"12", 9, -55},
        {"12", 9, -5},
        {"12", 9, 45},
        {"12", 9, 95},
        {"13", 9, 145}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Aircraft a;
    a.alt = r.alt;
    a.radAlt = r.radAlt;
    Frame(a);
    ExpectTexts(Texts("glgText", 14), r.labels);
  }
}

// ---- Speed readout and tape labels ------------------------------------------

TEST_F(Hud, SpeedDrumsAndLabels) {
  // Labels every 20 kt, their baselines 2.5 below the level of their speed.
  auto labels = [](int from, int to, double ias) {
    std::vector<Drawn> out;
    for (int v = from; v <= to; v += 20)
      out.push_back({std::to_string(v), v < 100 ? -42.0 : -48.0, v - ias - 2.5});
    return out;
  };
  struct Row {
    const char* name;
    double ias;
    std::vector<Drawn> ones, tens, hundreds, labels;
  };
  const Row rows[] = {
      {"245.3 kt",
       245.3,
       {{"6", 25, 5.9}, {"5", 25, -11.1}, {"4", 25, -28.1}},
       {{"4", 13, -6}},
       {{"2", 2, -6}},
       labels(160, 320, 245.3)},
      {"99.7 kt: tens and hundreds roll",
       99.7,
       {{"1", 25, 16.1}, {"0", 25, -0.9}, {"9", 25, -17.9}},
       {{"0", 13, -0.9}, {"9", 13, -23.85}},
       {{"1", 2, -0.9}, {"0", 2, -23.85}},
       labels(40, 160, 99.7)},
      {"20 kt: labels from 40",
       20,
       {{"1", 25, 11}, {"0", 25, -6}, {"9", 25, -23}},
       {{"2", 13, -6}},
       {},
       labels(40, 100, 20)},
      {"0 kt: the row below shows the 1 of -1",
       0,
       {{"1", 25, 11}, {"0", 25, -6}, {"1", 25, -23}},
       {{"0", 13, -6}},
       {},
       labels(40, 80, 0)},
      {"850 kt: no hundreds digit above 800",
       850,
       {{"1", 25, 11}, {"0", 25, -6}, {"9", 25, -23}},
       {{"5", 13, -6}},
       {},
       labels(760, 920, 850)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Aircraft a;
    a.ias = r.ias;
    Frame(a);
    ExpectTexts(TextsAt("glgText", 23, 25), r.ones);
    ExpectTexts(TextsAt("glgText", 23, 13), r.tens);
    ExpectTexts(TextsAt("glgText", 23, 2), r.hundreds);
    ExpectTexts(Texts("glgText", 8), r.labels);
  }
}

TEST_F(Hud, FourDigitSpeedLabelsShowTheirLastThreeDigits) {
  Aircraft a;
  a.ias = 1000;
  Frame(a);
  const auto got = Texts("glgText", 8);
  ASSERT_EQ(got.size(), 9u) << Describe(got);
  for (const auto& d : got) {
    const int v = static_cast<int>(std::lround(d.y + 1000 + 2.5));
    const std::string t = std::to_string(v);
    EXPECT_EQ(d.text, t.substr(t.size() - 3)) << v;
  }
}

// ---- Heading scale, attitude group, bank scale and rose ---------------------

TEST_F(Hud, HeadingScaleLabelsEveryTenDegreesWithNorthAs36) {
  struct Row {
    const char* name;
    double hdg;
    std::vector<Drawn> some;  // labels expected among those drawn
    size_t count;
  };
  const Row rows[] = {
      {"273.4",
       273.4,
       {{"27", 16 * (270 - 273.4), 9},
        {"28", 16 * (280 - 273.4), 9},
        {"23", 16 * (230 - 273.4), 9},
        {"33", 16 * (330 - 273.4), 9}},
       11},
      {"355: 360 is 36, 370 is 1", 355, {{"36", 80, 9}, {"1", 240, 9}}, 11},
      {"5: 350 is 35, 0 is 36", 5, {{"35", -240, 9}, {"36", -80, 9}}, 11},
      // The link's heading, true plus variation, not brought into 0 to 360:
      // true 000 at 23.1 E reads as 336.9, true 350 at 33.5 W as 023.5.
      {"-23.1 reads as 336.9",
       -23.1,
       {{"34", 16 * (-20 + 23.1), 9}, {"33", 16 * (-30 + 23.1), 9}, {"1", 16 * (10 + 23.1), 9}},
       11},
      {"383.5 reads as 023.5",
       383.5,
       {{"2", 16 * (380 - 383.5), 9}, {"3", 16 * (390 - 383.5), 9}, {"36", 16 * (360 - 383.5), 9}},
       11},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Aircraft a;
    a.hdg = r.hdg;
    Frame(a);
    std::vector<Drawn> scale;
    for (const auto& d : Texts("glTextCenter", 12))
      if (std::fabs(d.y - 9) < 1e-3) scale.push_back(d);
    EXPECT_EQ(scale.size(), r.count);
    for (const auto& want : r.some) {
      bool found = false;
      for (const auto& d : scale) found |= d.text == want.text && std::fabs(d.x - want.x) < 1e-3;
      EXPECT_TRUE(found) << want.text << " at " << want.x << "; " << Describe(scale);
    }
  }
}

// Each rung labelled both sides, where the label lies whole inside the
// attitude group's clip box (-85..215 of the view, the page area's top at
// 197 cutting it): at the view's origin in level flight the +-10 labels
// stand across the box's edges (tops about 200 up, -10 just below -85) and
// are left out; 5 degrees nose up the +10 labels come down inside.
TEST_F(Hud, PitchLadderLabelsBothSidesWhereTheyShowWhole) {
  struct Row {
    const char* name;
    double pitch;
    std::vector<int> rungs;
  };
  const Row rows[] = {{"level", 0, {-5, 5}}, {"5 degrees nose up", 5, {-5, 5, 10}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The painter's page frame, in which the clip boxes are reckoned.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 20000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const PagePlacement at = FittedPagePlacement();
    glTranslated(at.x, at.y, at.z);
    Aircraft a;
    a.pitch = r.pitch;
    Frame(a);
    std::vector<Drawn> want;
    for (int n : r.rungs) {
      want.push_back({std::to_string(n), -68, n * 14.4});
      want.push_back({std::to_string(n), 68, n * 14.4});
    }
    std::vector<Drawn> got;
    for (const auto& d : Texts("glTextCenter", 12))
      if (std::fabs(std::fabs(d.x) - 68) < 1e-3) got.push_back(d);
    ExpectTexts(got, want);
  }
}

// The attitude group turns with the bank about (0, 50) and moves 4.8 units
// per degree of pitch; the aircraft symbol stays put.
TEST_F(Hud, HorizonMovesWithPitchAndBankWhileTheSymbolStays) {
  struct Row {
    const char* name;
    double pitch, bank;
    double cx, cy;  // the horizon's centre in the view
    double rungY;   // the +10 rung's level at its left end (-41.5 before the bank), 0 = unchecked
  };
  const double s30 = std::sin(30 * M_PI / 180), c30 = std::cos(30 * M_PI / 180);
  const Row rows[] = {
      {"level", 0, 0, 13.5, 50, 0},
      {"pitch +10: horizon 48 lower, rung 144 above it", 10, 0, 13.5, 2, 146},
      {"bank 30: the centre turns about (0, 50)", 0, 30, 13.5 * c30, 50 + 13.5 * s30, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    View(400);
    Aircraft a;
    a.pitch = r.pitch;
    a.bank = r.bank;
    const auto lines = vt::test::LinesOf(gl().CaptureFeedback([&] { Frame(a); }));
    // The horizon: the one 600-unit segment.
    const FeedbackItem* horizon = nullptr;
    for (const auto& l : lines) {
      const double dx = ToView(l.v[1].x) - ToView(l.v[0].x);
      const double dy = ToView(l.v[1].y) - ToView(l.v[0].y);
      if (std::fabs(std::hypot(dx, dy) - 600) < 0.05) horizon = &l;
    }
    ASSERT_NE(horizon, nullptr);
    const double mx = (ToView(horizon->v[0].x) + ToView(horizon->v[1].x)) / 2;
    const double my = (ToView(horizon->v[0].y) + ToView(horizon->v[1].y)) / 2;
    // The line's midpoint lies 13.5 units along it from its centre.
    const double ang = std::atan2(ToView(horizon->v[1].y) - ToView(horizon->v[0].y),
                                  ToView(horizon->v[1].x) - ToView(horizon->v[0].x));
    EXPECT_NEAR(ang, r.bank * M_PI / 180, 1e-4);
    EXPECT_NEAR(mx, r.cx, 0.01);
    EXPECT_NEAR(my, r.cy, 0.01);
    // The symbol's tip, (13.5, 46) whatever the attitude: the vertex where
    // two outline edges meet below all others.
    bool tip = false;
    for (const auto& l : lines)
      for (const auto& v : l.v)
        tip |= std::fabs(ToView(v.x) - 13.5) < 0.01 && std::fabs(ToView(v.y) - 46) < 0.01;
    EXPECT_TRUE(tip);
    if (r.rungY != 0) {
      bool rung = false;  // the solid +10 rung from x = -41.5 to -11.5
      for (const auto& l : lines)
        rung |= std::fabs(ToView(l.v[0].x) + 41.5) < 0.01 &&
                std::fabs(ToView(l.v[1].x) + 11.5) < 0.01 &&
                std::fabs(ToView(l.v[0].y) - r.rungY) < 0.01;
      EXPECT_TRUE(rung);
    }
  }
}

// Lists 6405, 6401, 6406 (altitude), 5202 (speed) and 6004 (rose) are
// called at their places; the ones nothing builds draw nothing.
TEST_F(Hud, TapeAndRoseListsAreCalledAtTheirShift) {
  struct Row {
    const char* name;
    double alt, radAlt, ias, hdg;
    GLuint altList;
    double altShift;  // the altitude list's origin, y in the view
    double speedShift;
    double roseX, roseY;  // where the rose list's (0, 100) lands
  };
  const Row rows[] = {
      {"radio altitude 2499: the low scale, one unit per foot", 5000, 2499, 50, 0, 6405, -2499, -70,
       13.5, -155 + 36},
      {"radio altitude 2500: the tape from 1000 ft", 5485, 2500, 245.3, 90, 6401, -121.25,
       1.4 * -105.3, 13.5 - 36, -155},
      {"below 1000 ft above the low scale", 700, 3000, 99, 180, 6406, -175, 1.4 * -99, 13.5,
       -155 - 36},
  };
  vt::test::MarkerLists lists({6405, 6401, 6406, 5202, 6004});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    View(3000);
    Aircraft a;
    a.alt = r.alt;
    a.radAlt = r.radAlt;
    a.ias = r.ias;
    a.hdg = r.hdg;
    const auto items = gl().CaptureFeedback([&] { Frame(a); });
    std::vector<GLuint> called;
    for (size_t i = 0; i + 2 < items.size(); ++i) {
      if (items[i].kind != FeedbackItem::kPassThrough) continue;
      const auto list = static_cast<GLuint>(items[i].passThrough);
      called.push_back(list);
      const auto& origin = items[i + 1].v[0];
      const auto& up = items[i + 2].v[0];
      if (list == r.altList) {
        EXPECT_NEAR(ToView(origin.x), 183, 0.05);
        EXPECT_NEAR(ToView(origin.y), r.altShift, 0.05);
      } else if (list == 5202) {
        EXPECT_NEAR(ToView(origin.x), -114.8, 0.05);
        EXPECT_NEAR(ToView(origin.y), r.speedShift, 0.05);
      } else if (list == 6004) {
        EXPECT_NEAR(ToView(origin.x), 13.5, 0.05);
        EXPECT_NEAR(ToView(origin.y), -155, 0.05);
        EXPECT_NEAR(ToView(up.x), r.roseX, 0.05);
        EXPECT_NEAR(ToView(up.y), r.roseY, 0.05);
      }
    }
    EXPECT_EQ(called, (std::vector<GLuint>{r.altList, 5202, 6004}));
  }
}

// ---- Small readouts ----------------------------------------------------------

TEST_F(Hud, GroundSpeedVerticalSpeedAndMachTexts) {
  struct Row {
    const char* name;
    double gs, vs, mach;
    const char* gsText;
    const char* vsText;    // "" = none
    const char* machText;  // "" = none
  };
  const Row rows[] = {
      {"ground speed 5, level", 5, 0, 0, "005", "000", ""},
      {"1020 kt ground speed", 1020, 40, 0.399, "1020", "000", ""},
      {"150 ft/min shows 200", 0, 150, 0.4, "000", "200", ".400"},
      {"250 ft/min: halves to even", 0, 250, 0.785, "000", "200", ".785"},
      {"-850 ft/min", 0, -850, 1.05, "000", "-800", "1.050"},
      {"1234 ft/min", 0, 1234, 0, "000", "1200", ""},
      {"32700 ft/min still fits 16 bits", 0, 32700, 0, "000", "32700", ""},
      {"40000 ft/min does not: left out", 0, 40000, 0, "000", "", ""},
      {"-400000 ft/min does not either", 0, -400000, 0, "000", "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Aircraft a;
    a.gs = r.gs;
    a.vs = r.vs;
    a.mach = r.mach;
    Frame(a);
    std::vector<Drawn> gs = {{"GS", -124.7, -84.7}, {r.gsText, -124.7, -94.7}};
    ExpectTexts(TextsAt("glgText", 12, -124.7), gs);
    std::vector<Drawn> vs;
    if (*r.vsText) vs.push_back({r.vsText, 99, -99.8});
    ExpectTexts(Texts("glgText", 17), vs);
    ExpectTexts(TextsAt("glgText", 16, 146.4), {{"VS", 146.4, -98.8}});
    std::vector<Drawn> mach;
    if (*r.machText) mach.push_back({r.machText, -193.5, -98.4});
    ExpectTexts(Texts("glgText", 18), mach);
  }
}

// ---- Shared state, balance, pixels ---------------------------------------------

// The view shows the radio altitude scale below 2500 ft and drops the
// hundreds above 800 kt without writing either into the aircraft state:
// the flight logger and the altitude hold, which read it before the next
// poll, still get the aircraft's values, and a second frame before the
// next poll draws the same picture.
TEST_F(Hud, FramesLeaveTheAircraftStateAsThePollWroteIt) {
  Aircraft a;
  a.alt = 5485;
  a.radAlt = 1000;
  a.ias = 850;
  Set(a);
  AcftAltCopy = 5480;  // as the main cycle left it after the poll
  TextTraceLog.clear();
  crtHUD(0, 0);
  EXPECT_EQ(AcftAlt, 5485);
  EXPECT_EQ(AcftIAS, 850);
  EXPECT_EQ(AcftAltCopy, 5480);
  EXPECT_EQ(AcftRadAlt, 1000);
  const auto first = TextTraceLog;
  // The readout shows the barometric altitude, not the radio altitude.
  ExpectTexts(TextsAt("glgText", 16, 46),
              {{"20", 46, 19.5}, {"00", 46, 5.5}, {"80", 46, -8.5}, {"60", 46, -22.5}});
  TextTraceLog.clear();
  crtHUD(0, 0);
  EXPECT_EQ(TextTraceLog, first);
}

TEST_F(Hud, EveryFrameIsBalancedAndEndsGreenAtWidthTwo) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    const char* name;
    Aircraft a;
  };
  Aircraft huge;
  huge.alt = 4e6;  // beyond the 16-bit hundreds of the drums
  huge.ias = 4e5;
  huge.vs = 5e6;
  huge.hdg = 1e9;
  huge.bank = 1000;
  Aircraft beyond32;
  beyond32.alt = 3e9;  // beyond 32-bit whole feet: no tape shift either
  beyond32.ias = 3e9;
  Aircraft unknown;
  unknown.alt = unknown.radAlt = unknown.ias = unknown.hdg = nan;
  unknown.pitch = unknown.bank = unknown.gs = unknown.vs = unknown.mach = nan;
  const Row rows[] = {{"cruise", Aircraft{}},
                      {"huge values", huge},
                      {"beyond 32 bits", beyond32},
                      {"not a number", unknown}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    glPushMatrix();
    glTranslatef(3, 4, 0);
    GLdouble before[16], after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, before);
    const int depth = vt::test::GlModelviewDepth();
    MatrixDepth = 0;
    Frame(r.a);
    glGetDoublev(GL_MODELVIEW_MATRIX, after);
    EXPECT_EQ(vt::test::GlModelviewDepth(), depth);
    EXPECT_EQ(MatrixDepth, 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], before[i]);
    glPopMatrix();
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[2], kSide);
    EXPECT_EQ(box[3], kSide);
    EXPECT_EQ(vt::test::GlInt(GL_LIST_BASE), 0);
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[1], 1);
    EXPECT_EQ(c[2], 0);
    EXPECT_EQ(vt::test::GlFloat(GL_LINE_WIDTH), 2);
    EXPECT_TRUE(vt::test::GlHarness::DrainErrors().empty());
  }
}

TEST_F(Hud, OffsetOriginMovesTheWholeView) {
  Frame(Aircraft{});
  const auto atZero = TextTraceLog;
  Set(Aircraft{});
  TextTraceLog.clear();
  crtHUD(20, -30);
  ASSERT_EQ(TextTraceLog.size(), atZero.size());
  for (size_t i = 0; i < atZero.size(); ++i) {
    EXPECT_NEAR(TextTraceLog[i].winX - atZero[i].winX, 20, 1e-3) << atZero[i].text;
    EXPECT_NEAR(TextTraceLog[i].winY - atZero[i].winY, -30, 1e-3) << atZero[i].text;
  }
}

TEST_F(Hud, HorizonShowsGreenOnTheScreen) {
  Frame(Aircraft{});  // level: the horizon at y = 50, 2 pixels wide
  const auto at = [&](int x, int y) { return gl().ReadPixel(kSide / 2 + x, kSide / 2 + y); };
  const auto on = at(-100, 49), off = at(-100, 60);
  EXPECT_GT(on.g, 0.9f);
  EXPECT_LT(on.r, 0.1f);
  EXPECT_LT(off.g, 0.1f);
}

// The readout box's black field lies under its outline alone (x 189.4 to
// 231 of the view): beyond the outline the page behind stays as it was.
TEST_F(Hud, TheAltitudeReadoutBlanksOnlyInsideItsOutline) {
  glClearColor(0.2f, 0.2f, 0.4f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  Frame(Aircraft{});
  glClearColor(0, 0, 0, 1);
  const auto at = [&](int x, int y) { return gl().ReadPixel(kSide / 2 + x, kSide / 2 + y); };
  for (const int x : {240, 255, 270}) {
    SCOPED_TRACE(x);
    const auto p = at(x, -8);
    EXPECT_NEAR(p.b, 0.4f, 0.05f);
    EXPECT_NEAR(p.r, 0.2f, 0.05f);
  }
  EXPECT_LT(at(196, -9).b, 0.1f) << "the field under the outline is black";
}

}  // namespace
