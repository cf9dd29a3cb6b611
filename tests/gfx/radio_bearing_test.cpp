// The radio bearing indicator by feedback: where the card and each needle
// point for a heading and the radio values, and which needles show.
#include "app/gfx/radio_bearing.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/link_api.h"
#include "app/core/state_registry.h"
#include "app/gfx/compass_lists.h"
#include "app/core/radio_state.h"
#include "app/navdata/radio_state.h"
#include "tests/support/gl_fixture.h"

namespace {

using vt::test::FeedbackItem;
using vt::test::Rgba;

constexpr float kCx = 128, kCy = 128;

class RadioBearing : public vt::test::GlTest {
 protected:
  static void SetUpTestSuite() {
    GlTest::SetUpTestSuite();
    // The indicator calls the link library (it needs no connection).
    std::string error;
    linked_ = LoadLinkLibraryFrom(std::string(VT_BIN_DIR) + "/libzq.so", &error);
    linkError_ = error;
  }
  static void TearDownTestSuite() {
    UnloadLinkLibrary();
    GlTest::TearDownTestSuite();
  }
  void SetUp() override {
    GlTest::SetUp();
    ASSERT_TRUE(linked_) << linkError_;
    ResetProcessState();
    // A stand-in card: one white line from the centre to the north mark at
    // radius 100 of the list.
    glNewList(kCompassCardList, GL_COMPILE);
    glBegin(GL_LINES);
    glVertex2f(0, 0);
    glVertex2f(0, 100);
    glEnd();
    glEndList();
  }
  void TearDown() override {
    glDeleteLists(kCompassCardList, 1);
    ResetProcessState();
  }

  struct Tip {
    int count = 0;       // vertices of that colour
    float x = 0, y = 0;  // the one farthest from the centre, relative to it
  };
  // The farthest vertex of each colour: light grey (card), green (NAV), sky
  // blue (ADF). The card has its own colour, whatever the frame drew last
  // (here black).
  struct Drawn {
    Tip card, nav, adf;
  };
  Drawn Draw() {
    glColor3f(0, 0, 0);
    auto items = gl().CaptureFeedback([] { crtNavs(kCx, kCy); });
    Drawn d;
    for (const FeedbackItem& it : items) {
      for (const auto& v : it.v) {
        Tip* t = Near(v.color, {0.9f, 0.9f, 0.9f}) ? &d.card
                 : Near(v.color, {0, 1, 0})    ? &d.nav
                 : Near(v.color, {0, 0.8f, 1}) ? &d.adf
                                               : nullptr;
        if (!t) {
          ADD_FAILURE() << "colour " << v.color.r << "," << v.color.g << "," << v.color.b;
          continue;
        }
        ++t->count;
        const float x = v.x - kCx, y = v.y - kCy;
        if (std::hypot(x, y) > std::hypot(t->x, t->y)) *t = {t->count, x, y};
      }
    }
    return d;
  }
  static bool Near(const Rgba& c, const Rgba& want) {
    return std::fabs(c.r - want.r) < 0.01 && std::fabs(c.g - want.g) < 0.01 &&
           std::fabs(c.b - want.b) < 0.01;
  }
  // The tip expected at `length` from the centre in compass direction
  // `bearing` (0 up, clockwise).
  static void ExpectTip(const Tip& t, double length, double bearing) {
    EXPECT_GT(t.count, 0);
    const double a = bearing * M_PI / 180;
    EXPECT_NEAR(t.x, length * std::sin(a), 0.05);
    EXPECT_NEAR(t.y, length * std::cos(a), 0.05);
  }

  static inline bool linked_ = false;
  static inline std::string linkError_;
};

TEST_F(RadioBearing, NeedlesPointAtTheStationsAndTheCardTurnsWithTheHeading) {
  struct Row {
    const char* name;
    double heading, nav1Radial, nav2Radial, adf1Bearing, adf2Bearing;
    uint16_t status;
    double navLength, navBearing;  // 0 length: no NAV needle
    double adfLength, adfBearing;  // 0 length: no ADF needle
  } rows[] = {
      {"heading 0, NAV1 radial 180: the station is ahead", 0, 180, 0, 0, 0, 2, 76, 0, 0, 0},
      {"heading 90, NAV1 radial 0: the station is to the right", 90, 0, 0, 0, 0, 2, 76, 90, 0, 0},
      {"NAV2 is the double needle", 30, 0, 45, 0, 0, 4, 78, 45 + 180 - 30, 0, 0},
      {"ADF1 relative bearing 0 points up whatever the heading", 123, 0, 0, 0, 0, 8, 0, 0, 76, 0},
      {"ADF2 alone is sky blue too", 200, 0, 0, 0, 90, 2048, 0, 0, 78, 90},
      {"a NAV needle only while its receiver works", 0, 180, 0, 0, 0, 4 | 8, 78, 180, 76, 0},
      {"status 0: the card alone", 45, 10, 20, 30, 40, 0, 0, 0, 0, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    AcftHdg = r.heading;
    NavsOut6 = r.nav1Radial;
    NavsOut14 = r.nav2Radial;
    NavsOut16 = r.adf1Bearing;
    Adf2Out2 = r.adf2Bearing;
    RadioStatus = r.status;
    const int depth = vt::test::GlModelviewDepth();
    Drawn d = Draw();
    // Heading up: the card's north mark (0.65 of its list size) turns
    // left by the heading.
    ExpectTip(d.card, 65, -r.heading);
    if (r.navLength > 0) {
      ExpectTip(d.nav, r.navLength, r.navBearing);
    } else {
      EXPECT_EQ(d.nav.count, 0);
    }
    if (r.adfLength > 0) {
      ExpectTip(d.adf, r.adfLength, r.adfBearing);
    } else {
      EXPECT_EQ(d.adf.count, 0);
    }
    EXPECT_EQ(vt::test::GlModelviewDepth(), depth);
    EXPECT_EQ(vt::test::GlFloat(GL_LINE_WIDTH), 2.0f);
  }
}

}  // namespace
