// The logo phase of the map frame on virtual time: frames show the logo
// drawing (never the map) until 9 s after the first logo frame, the frame
// after that raises LogoDone, and the map follows.
#include <GL/gl.h>

#include <vector>

#include "app/gfx/logo.h"
#include "app/map/map_frame.h"
#include "app/map/world_layer.h"
#include "tests/map/map_test_support.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/aircraft_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/gfx_state.h"

namespace {

using vt::test::FeedbackItem;

constexpr double kLat = 47.5, kLon = 8.5;

class LogoPhase : public maptest::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    // The logo: one segment. The outline: one green polyline from the map
    // centre 30 minutes east.
    folder_.write("logo.txt", "line -10,170, 50,170\r\n");
    folder_.write("Veltrane.wrl",
                  maptest::WrlBytes({{0, 0, 0}, {1001, 2850, 510}, {1, 2850, 540}}));
    maptest::SetNavaids({maptest::Navaid("VOR", "ZUE", kLat, kLon, 110.05f, 200)});
    Settings.Zoom = -100;
    Settings.MapSize = 640;
    SetupDone = true;
    FsConnected = true;
    AcftLat = MapLat = LastMapLat = RecentreLat = BuildLat = kLat;
    AcftLon = MapLon = LastMapLon = RecentreLon = BuildLon = kLon;
    MapCentreX = kLon * 60;
    MapCentreY = kLat * 60;
    glDeleteLists(kLogoList, 1);
  }
  void TearDown() override {
    glDeleteLists(kLogoList, 1);
    MapTest::TearDown();
  }

  // What one frame drew: the green lines of the outline, the others.
  struct Drawn {
    int outline = 0, other = 0;
  };
  Drawn Frame() {
    Drawn d;
    for (const auto& l : vt::test::LinesOf(gl().CaptureFeedback(FormPaint))) {
      const auto& c = l.v[0].color;
      (c.r == 0 && c.g == 1 && c.b == 0 ? d.outline : d.other)++;
    }
    EXPECT_EQ(MatrixDepth, 0);
    return d;
  }
};

TEST_F(LogoPhase, LogoRunsNineSecondsThenTheMapIsDrawn) {
  Advance(1);  // the millisecond clock is past 0
  Frame();     // the first frame builds the world layer
  ASSERT_EQ(WorldReady, 1);

  Drawn d = Frame();  // the first logo frame starts the clock and compiles
  EXPECT_NE(LogoStart, 0);
  EXPECT_TRUE(glIsList(kLogoList));
  EXPECT_EQ(d.outline + d.other, 0);

  struct Step {
    const char* name;
    double advance;             // seconds before the frame
    bool logo, map, doneAfter;  // logo: lines of the logo's colours
  };
  const Step steps[] = {
      {"0.5 s: the cleared background", 0.5, false, false, false},
      {"5 s: the drawing, no map", 4.5, true, false, false},
      {"8.99 s: still the logo", 3.99, true, false, false},
      {"9.5 s: this frame ends the phase and draws nothing", 0.51, false, false, true},
      {"then the map", 0.015, false, true, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Advance(s.advance);
    d = Frame();
    if (!s.map) {  // the map has lines of other colours
      EXPECT_EQ(d.other > 0, s.logo);
    }
    EXPECT_EQ(d.outline > 0, s.map);
    EXPECT_EQ(LogoDone, s.doneAfter);
  }
}

// An empty logo file (as a missing one): no drawing, but the phase still
// ends after its usual time and the map follows; the window is never left
// blank.
TEST_F(LogoPhase, WithoutALogoFileThePhaseEndsAndTheMapFollows) {
  folder_.write("logo.txt", "");
  Advance(1);
  Frame();
  for (double t : {1.0, 7.0}) {
    Advance(t);
    Drawn d = Frame();
    EXPECT_EQ(d.outline + d.other, 0) << t;
    EXPECT_FALSE(LogoDone) << t;
  }
  EXPECT_FALSE(glIsList(kLogoList));
  Advance(2.5);  // 9.5 s after the first logo frame
  Frame();
  EXPECT_TRUE(LogoDone) << "the phase ends after its usual time";
  Advance(0.015);
  EXPECT_GT(Frame().outline, 0) << "then the map";
}

}  // namespace
