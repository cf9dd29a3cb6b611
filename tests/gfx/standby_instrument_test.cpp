// The standby instrument: smoothing of the shown values, the deviation
// pointers (feedback), the readout and drum texts (text trace), the static
// lists, balance, and the sky and ground on the screen.
#include "app/gfx/standby_instrument.h"

#include <GL/gl.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/radio_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/standby_state.h"
#include "tests/gfx/instrument_fixture.h"

namespace {

using vt::test::Drawn;

// Field order matters: the tests fill this by position, so {0, 0, 1, 0, 0, 0} is a heading of 1. A
// default Shown is level at zero throughout.
struct Shown {
  double alt = 0, ias = 0, hdg = 0, mach = 0, pitch = 0, bank = 0;
};

// Most tests draw through Frame, or through Hold followed by Frame when the smoothed values must
// have settled, and then read either the Isis* variables, the text trace or the feedback lines.
class Standby : public vt::test::InstrumentTest {
 protected:
  // One frame at the centre, scale 1, of the given values (flag set).
  static void Frame(const Shown& s) {
    crtISIS(0, 0, 1, 1, s.alt, s.ias, s.hdg, s.mach, s.pitch, s.bank);
  }
  // Starts the smoothed values at s, so that a frame shows s exactly, and
  // clears the trace (the lists are compiled by then).
  static void Hold(const Shown& s) {
    // This frame compiles whatever lists are still absent and moves the smoothed values part of
    // the way, so it must come before the assignments below.
    Frame(s);
    // With the stored value equal to the target, the next frame has no gap to close. Mach, pitch
    // and bank are not seeded because they are shown unsmoothed.
    IsisAltitude = s.alt;
    IsisAirspeed = s.ias;
    IsisHeading = s.hdg;
    // Drops the texts of the settling frame, so that a test finds only those of the frame it draws
    // next.
    TextTraceLog.clear();
  }
};

TEST_F(Standby, AltitudeAirspeedAndHeadingCloseATenthOfTheGapPerFrame) {
  const Shown target{1000, 250, 90, 0.5, 3, -10};
  Frame(target);
  // From a start of 0, one frame adds a tenth of the gap: 0 + (1000 - 0) / 10 = 100, and likewise
  // 25 and 9.
  EXPECT_DOUBLE_EQ(IsisAltitude, 100);
  EXPECT_DOUBLE_EQ(IsisAirspeed, 25);
  EXPECT_DOUBLE_EQ(IsisHeading, 9);
  EXPECT_EQ(IsisMach, 0.5);  // taken as they are
  EXPECT_EQ(IsisPitch, 3);
  EXPECT_EQ(IsisBank, -10);
  // With the first frame this makes 100, which leaves 0.9^100, about 0.0000266 of the first gap:
  // 0.027 of 1000, 0.0066 of 250 and 0.0024 of 90. The tolerances below sit just above these.
  for (int i = 0; i < 99; ++i) Frame(target);
  EXPECT_NEAR(IsisAltitude, 1000, 0.03);
  EXPECT_NEAR(IsisAirspeed, 250, 0.01);
  EXPECT_NEAR(IsisHeading, 90, 0.01);
}

// The gap is the plain difference, not the shorter arc: 359 + (1 - 359) / 10 = 323.2, whereas the
// short way would give 359.2.
TEST_F(Standby, HeadingAcrossNorthRunsTheLongWayRound) {
  IsisHeading = 359;
  Frame({0, 0, 1, 0, 0, 0});
  EXPECT_DOUBLE_EQ(IsisHeading, 323.2);
}

TEST_F(Standby, FlagZeroShowsTheAircraftAndIgnoresTheArguments) {
  AcftAlt = 2000;
  AcftIAS = 120;
  AcftHdg = 40;
  AcftMach = 0.2;
  AcftPitch = 5;
  AcftBank = 7;
  // Far from the aircraft values set above, so an argument used by mistake shows up: a tenth of it
  // would be 9999.9, not 200.
  const double ignored = 99999;
  crtISIS(0, 0, 1, 0, ignored, ignored, ignored, ignored, ignored, ignored);
  // The aircraft's own values go through the same smoothing, a tenth of 2000 from 0, while Mach,
  // pitch and bank again arrive whole.
  EXPECT_DOUBLE_EQ(IsisAltitude, 200);
  EXPECT_DOUBLE_EQ(IsisAirspeed, 12);
  EXPECT_DOUBLE_EQ(IsisHeading, 4);
  EXPECT_EQ(IsisMach, 0.2);
  EXPECT_EQ(IsisPitch, 5);
  EXPECT_EQ(IsisBank, 7);
  EXPECT_EQ(AcftAlt, 2000);  // read only
  EXPECT_EQ(AcftIAS, 120);
}

// A needle byte of 119 is full scale (80 units); 129 and up deflect the
// other way, counted from 255.
TEST_F(Standby, DeviationDiamondsFollowTheNeedleBytes) {
  // navs7 packs both needles: the high byte is the glideslope, the low byte the localiser. A
  // negative gsOff means up. An offset of 0 beside a false flag is only a filler, since no
  // position is checked then.
  struct Row {
    const char* name;
    double navs1, navs7, navs8;
    bool gs, loc;          // which diamonds are drawn
    double gsOff, locOff;  // glideslope down by, localiser right by
  };
  // Byte 128 is the last one counted as positive: 128 / 119 * 80 = 86.1 down, a little past full
  // scale. Byte 129 becomes 129 - 255 = -126, which is 84.7 up. The flag values 1 and 2 both show
  // the glideslope.
  const Row rows[] = {
      {"0x8040: glideslope 128, localiser 64", 128, 0x8040, 1, true, true, 128 / 119.0 * 80,
       64 / 119.0 * 80},
      {"byte 255 is centred, 129 full the other way", 129, 0x81FF, 2, true, true, -126 / 119.0 * 80,
       0},
      {"no glideslope while its flag is 0", 128, 0x8040, 0, false, true, 0, 64 / 119.0 * 80},
      {"no localiser while NAV1 is off", 0, 0x8040, 1, true, false, 128 / 119.0 * 80, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    NavsOut1 = r.navs1;
    NavsOut7 = r.navs7;
    NavsOut8 = r.navs8;
    const auto lines = vt::test::LinesOf(gl().CaptureFeedback([] { Frame({}); }));
    // Purple (red 1.5 as given, clamped to 1) diamonds: mean of their corners.
    double gsX = 0, gsY = 0, locX = 0, locY = 0;
    int gsN = 0, locN = 0;
    for (const auto& l : lines) {
      if (l.v[0].color.r < 0.99f || l.v[0].color.g > 0.01f || l.v[0].color.b < 0.99f) continue;
      const double x = ToView(l.v[0].x), y = ToView(l.v[0].y);
      // The glideslope diamond stands at x = 109, and the localiser's centre goes no further right
      // than 43 in these rows, so x alone tells them apart.
      if (x > 100) {
        gsX += x, gsY += y, ++gsN;
      } else {
        locX += x, locY += y, ++locN;
      }
    }
    // A diamond is four segments, and each adds its first vertex, so the sums divided by 4 give
    // its centre.
    EXPECT_EQ(gsN, r.gs ? 4 : 0);
    EXPECT_EQ(locN, r.loc ? 4 : 0);
    if (gsN) {
      EXPECT_NEAR(gsX / gsN, 109, 0.01);
      // The view's y grows upwards, hence the minus sign for an offset counted downwards.
      EXPECT_NEAR(gsY / gsN, -r.gsOff, 0.01);
    }
    if (locN) {
      EXPECT_NEAR(locX / locN, r.locOff, 0.01);
      EXPECT_NEAR(locY / locN, -105, 0.01);
    }
  }
}

// The altitude readout cuts to whole hundreds (12355 gives 123), while the airspeed readout rounds
// to whole knots (99.5 gives 100).
TEST_F(Standby, ReadoutsAndDrums) {
  struct Row {
    const char* name;
    double alt, ias;
    const char* altReadout;
    const char* iasReadout;
    std::vector<Drawn> altDrum, iasDrum;
  };
  // Altitude drum rows are 20 ft and 14 units apart, so 0.7 units per foot, and a row level with
  // the altitude sits at y = -5. At 12345 the row 40 is 5 ft behind: -5 - 3.5 = -8.5. Airspeed
  // rows are 16 units per knot: at 99.5 the digit 9 of 99 sits at -5 - 8 = -13. Below zero the
  // digits are those of the absolute value.
  const Row rows[] = {
      {"12345 ft: four rows, offset -3.5",
       12345,
       250,
       "123",
       "250",
       {{"80", 81, 19.5}, {"60", 81, 5.5}, {"40", 81, -8.5}, {"20", 81, -22.5}},
       {{"2", -76, 27}, {"1", -76, 11}, {"0", -76, -5}, {"9", -76, -21}}},
      {"12355 ft: past 10 ft of its 20, three rows",
       12355,
       99.5,
       "123",
       "100",
       {{"80", 81, 12.5}, {"60", 81, -1.5}, {"40", 81, -15.5}},
       {{"1", -76, 19}, {"0", -76, 3}, {"9", -76, -13}, {"8", -76, -29}}},
      {"12350 ft: exactly 10 ft past its row, the row below still in the window",
       12350,
       250,
       "123",
       "250",
       {{"80", 81, 16}, {"60", 81, 2}, {"40", 81, -12}, {"20", 81, -26}},
       {{"2", -76, 27}, {"1", -76, 11}, {"0", -76, -5}, {"9", -76, -21}}},
      {"12351 ft: 11 ft past its row, three rows",
       12351,
       250,
       "123",
       "250",
       {{"80", 81, 15.3}, {"60", 81, 1.3}, {"40", 81, -12.7}},
       {{"2", -76, 27}, {"1", -76, 11}, {"0", -76, -5}, {"9", -76, -21}}},
      {"5 ft: padded pairs, no thousands or hundreds to show",
       5,
       0,
       "",
       "000",
       {{"40", 81, 19.5}, {"20", 81, 5.5}, {"00", 81, -8.5}, {"20", 81, -22.5}},
       {{"2", -76, 27}, {"1", -76, 11}, {"0", -76, -5}, {"1", -76, -21}}},
      {"1000 ft: the thousands alone",
       1000,
       45.25,
       " 10",
       "045",
       {{"40", 81, 23}, {"20", 81, 9}, {"00", 81, -5}, {"80", 81, -19}},
       {{"7", -76, 23}, {"6", -76, 7}, {"5", -76, -9}, {"4", -76, -25}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Hold({r.alt, r.ias, 0, 0, 0, 0});
    Frame({r.alt, r.ias, 0, 0, 0, 0});
    std::vector<Drawn> altReadout;
    if (*r.altReadout) altReadout.push_back({r.altReadout, 64, 0});
    // Procedure, size and x together separate the four groups of text, as the two drums and two
    // readouts share some of these.
    ExpectTexts(TextsAt("glTextCenter", 20, 64), altReadout);
    ExpectTexts(TextsAt("glTextCenter", 20, -82), {{r.iasReadout, -82, 0}});
    ExpectTexts(TextsAt("glgText", 16, 81), r.altDrum);
    ExpectTexts(TextsAt("glgText", 20, -76), r.iasDrum);
  }
}

// The tape runs at 2 units per knot, so at 100 knots the label 040 is at -120 and 180 is at 160.
TEST_F(Standby, AirspeedLabelsEvery20KnotsDrawnTwice) {
  Hold({0, 100, 0, 0, 0, 0});
  Frame({0, 100, 0, 0, 0, 0});
  std::vector<Drawn> want;
  for (int v = 40; v <= 180; v += 20) {
    // One zero is enough to make three digits, since the lowest label is 40.
    const std::string t = (v < 100 ? "0" : "") + std::to_string(v);
    want.push_back({t, -85, 2.0 * (v - 100)});
    want.push_back({t, -85, 2.0 * (v - 100)});
  }
  ExpectTexts(Texts("glTextCenter", 16), want);
}

// Ten labels are drawn around b, the heading's whole tens.
TEST_F(Standby, HeadingTapeLabelsWithNorthAsZero) {
  struct Row {
    const char* name;
    double hdg;
    std::vector<std::string> labels;  // k = b - 4 .. b + 5
  };
  const Row rows[] = {
      {"north", 0, {"32", "33", "34", "35", "0", "1", "2", "3", "4", "5"}},
      {"east", 90, {"5", "6", "7", "8", "9", "10", "11", "12", "13", "14"}},
      {"357", 357, {"31", "32", "33", "34", "35", "0", "1", "2", "3", "4"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The aircraft's heading and the argument agree, so the expectations do not depend on which of
    // them the tape reads.
    AcftHdg = r.hdg;
    Hold({0, 0, r.hdg, 0, 0, 0});
    Frame({0, 0, r.hdg, 0, 0, 0});
    const auto got = Texts("glTextCenter", 10);
    ASSERT_EQ(got.size(), r.labels.size()) << Describe(got);
    const double b = std::floor(r.hdg / 10);
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, r.labels[i]);
      // Only the text wraps at north, not the position: at 357, b is 35 and the label for k = 36
      // reads 0 but stays at 23.2 * 36 = 835.2.
      EXPECT_NEAR(got[i].x, 23.2 * (b - 4 + static_cast<double>(i)), 1e-3);
      EXPECT_NEAR(got[i].y, -7, 1e-3);
    }
    // The smoothed heading is also written under the instrument.
    const auto below = Texts("glgText", 10);
    ASSERT_EQ(below.size(), 1u);
    EXPECT_EQ(below[0].text, r.hdg == 0 ? " 0" : " " + std::to_string(static_cast<int>(r.hdg)));
    EXPECT_NEAR(below[0].y, -150, 1e-3);
  }
}

// The heading written under the instrument and the tape's labels lie in 0
// to 360 whatever the heading given (the link's is true plus variation, not
// brought into 0 to 360): as they read at the heading brought in.
TEST_F(Standby, HeadingTextAndLabelsLieIn0To360) {
  struct Row {
    const char* name;
    double hdg;
    const char* text;
    std::vector<std::string> labels;
  };
  // -23.1 + 360 = 336.9, so b is 33 and k runs from 29 to 38, where 36, 37 and 38 read 0, 1 and 2.
  const Row rows[] = {
      {"true 000 at 23.1 E",
       -23.1,
       " 336.9",
       {"29", "30", "31", "32", "33", "34", "35", "0", "1", "2"}},
      {"true 350 at 20 W", 370, " 10", {"33", "34", "35", "0", "1", "2", "3", "4", "5", "6"}},
      {"a full turn", 360, " 0", {"32", "33", "34", "35", "0", "1", "2", "3", "4", "5"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    AcftHdg = r.hdg;
    // Hold stores the heading as given, outside 0 to 360, so the bringing into range has to happen
    // when the frame is drawn.
    Hold({0, 0, r.hdg, 0, 0, 0});
    Frame({0, 0, r.hdg, 0, 0, 0});
    const auto below = Texts("glgText", 10);
    ASSERT_EQ(below.size(), 1u);
    EXPECT_EQ(below[0].text, r.text);
    std::vector<std::string> labels;
    for (const auto& d : Texts("glTextCenter", 10)) labels.push_back(d.text);
    EXPECT_EQ(labels, r.labels);
  }
}

TEST_F(Standby, AltimeterSettingAndMach) {
  struct Row {
    const char* name;
    double baro, mach;
    const char* baroText;  // "" = none
    const char* machText;
  };
  // Mach is absent at 0.4 and present at 0.41, with three decimals and no zero before the point.
  // The setting 400 is 40000 hundredths, above the signed 16-bit limit of 32767.
  const Row rows[] = {
      {"standard", 29.92, 0.4, "29.92 IN", ""},
      {"low setting, Mach .41", 28.004, 0.41, "28.00 IN", "M.410"},
      {"Mach above 1", 30.1, 1.2, "30.10 IN", "M1.200"},
      {"a setting beyond 16-bit hundredths is left out", 400, 0.782, "", "M.782"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    NavsOut18 = r.baro;
    Hold({0, 0, 0, r.mach, 0, 0});
    Frame({0, 0, 0, r.mach, 0, 0});
    std::vector<Drawn> want;
    if (*r.baroText) want.push_back({r.baroText, 18, 73});
    if (*r.machText) want.push_back({r.machText, -67, 73});
    ExpectTexts(Texts("glgText", 12), want);
  }
}

TEST_F(Standby, StaticListsAreCompiledOnceWithTheirScales) {
  // Without this the lists could already exist, and their label calls would not appear in this
  // test's trace.
  glDeleteLists(7700, 5);  // left by earlier tests on this context
  Frame({});
  for (GLuint l = 7700; l <= 7704; ++l) EXPECT_TRUE(vt::test::GlHarness::IsList(l)) << l;
  // Altitude scale labels: the hundreds of 2000 + 5y every 40 units.
  std::vector<Drawn> labels;
  // The trace holds where a text starts, so half its width and a part of its height are added to
  // get back the centre: for three characters, 1.5 * 15 / 2.3 = 9.8 to the right.
  for (const auto& e : TextTraceLog)
    if (e.proc == "glTextCenter" && e.size == 15)
      labels.push_back({e.text, e.x + e.text.size() / 2.0 * 15 / 2.3, e.y + 15 / 3.5});
  std::vector<Drawn> want;
  const char* hundreds[] = {"000", "200", "400", "600", "800"};
  // The first label is at y = -200, which is 2000 - 1000 = 1000 ft and reads 000. Each 40 units
  // add 200 ft, so the five texts repeat every 1000 ft.
  for (int y = -200, i = 0; y <= 400; y += 40, ++i)
    want.push_back({hundreds[i % 5], 85, double(y)});
  ExpectTexts(labels, want);

  // The ladder: half widths 5, 11 at 5 degrees, 22 at 10, 200 at 0
  // (2.5 units per degree; 7.5 rounds to 8, not a multiple of 5).
  const auto lines = vt::test::LinesOf(gl().CaptureFeedback([] { glCallList(7702); }));
  ASSERT_EQ(lines.size(), 33u);
  std::map<double, double> halfWidth;  // by degree
  // Rounding the degree to one decimal gives exact keys, so 7.5 is found despite float error. A
  // missing line would read as 0 and fail the checks.
  for (const auto& l : lines)
    halfWidth[std::round(ToView(l.v[0].y) / 2.5 * 10) / 10] =
        std::fabs(ToView(l.v[1].x) - ToView(l.v[0].x)) / 2;
  EXPECT_NEAR(halfWidth[0], 200, 0.01);
  EXPECT_NEAR(halfWidth[10], 22, 0.01);
  EXPECT_NEAR(halfWidth[-5], 11, 0.01);
  EXPECT_NEAR(halfWidth[7.5], 5, 0.01);
  EXPECT_NEAR(halfWidth[2.5], 5, 0.01);

  // A second frame compiles nothing; a deleted list comes back.
  TextTraceLog.clear();
  glDeleteLists(7702, 1);
  Frame({});
  EXPECT_TRUE(vt::test::GlHarness::IsList(7702));
  int compiledLabels = 0;
  // Texts traced while a list is being compiled have no window position, so their winX is NaN, and
  // counting those tells compiled labels from ones drawn directly.
  for (const auto& e : TextTraceLog) compiledLabels += std::isnan(e.winX);
  EXPECT_EQ(compiledLabels, 16);  // the ladder's, none of the altitude scale's
}

// Zeros, huge values and NaN must all leave the OpenGL state as it was found, since whatever is
// drawn next relies on it.
TEST_F(Standby, EveryFrameIsBalanced) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Shown rows[] = {{}, {1e12, 1e12, 1e12, 5, 1e6, 1e6}, {nan, nan, nan, nan, nan, nan}};
  for (const Shown& s : rows) {
    // Smoothing builds on the stored value, and a NaN once stored would stay, so each row starts
    // from 0.
    IsisAltitude = IsisAirspeed = IsisHeading = 0;
    NavsOut7 = s.alt;
    NavsOut18 = s.alt;
    const int depth = vt::test::GlModelviewDepth();
    MatrixDepth = 0;
    // Off centre and scaled, so that a translation or scale left on the matrix stack would matter.
    crtISIS(30, -20, 1.5f, 1, s.alt, s.ias, s.hdg, s.mach, s.pitch, s.bank);
    EXPECT_EQ(vt::test::GlModelviewDepth(), depth);
    EXPECT_EQ(MatrixDepth, 0);
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[2], kSide);
    EXPECT_EQ(box[3], kSide);
    // Zero means that no display list is still open for compiling.
    EXPECT_EQ(vt::test::GlInt(GL_LIST_INDEX), 0);
    EXPECT_TRUE(vt::test::GlHarness::DrainErrors().empty());
  }
}

TEST_F(Standby, SkyAboveAndGroundBelowOnTheScreen) {
  // Twice the size at the centre, level: instrument (-40, +-15).
  crtISIS(0, 0, 2, 1, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
  // At scale 2 the instrument point (-40, 15) is 80 pixels left of and 30 above the centre.
  const auto sky = gl().ReadPixel(kSide / 2 - 80, kSide / 2 + 30);
  const auto ground = gl().ReadPixel(kSide / 2 - 80, kSide / 2 - 30);
  EXPECT_GT(sky.b, sky.r + 0.05f);
  EXPECT_GT(ground.r, ground.b + 0.05f);
  // Besides being redder than blue, the ground must be clearly lit, not nearly black.
  EXPECT_GT(ground.r, 0.1f);
}

}  // namespace
