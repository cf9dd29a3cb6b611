// The pages with fixed layouts and live values: DISPLAYS, LOAD/FUEL, MAP
// read-outs, flight controls, scratchpad, SLEW, VPATH and INSTRUMENTS.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "app/instructor/page_grid.h"

#include <cmath>

#include "app/core/aircraft_state.h"
#include "app/core/cache_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/instructor/load_fuel_state.h"
#include "app/instructor/page_actions.h"
#include "app/instructor/pages/flight_controls_scale.h"
#include "app/instructor/pages/map_readouts.h"
#include "app/instructor/pages/page_sections.h"
#include "app/gfx/dialog_state.h"
#include "platform/library.h"
#include "tests/instructor/pages_fixture.h"

namespace {

class FixedPages : public vt_test::PagesTest {};

TEST_F(FixedPages, DisplaysLightTheirBitsAndAClickTogglesOne) {
  struct Row {
    const char* name;
    int16_t word;
    std::vector<int> lit;
  } rows[] = {
      {"none", 0, {}},
      {"captain's PFD and ND, both FMCs", 1542, {49, 71, 79, 123}},
      {"bit 15 alone", static_cast<int16_t>(0x8000), {}},
      {"every bit", -1, {49, 71, 93, 97, 115, 137, 79, 123}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Seed<int16_t>(0x0510, r.word);
    DisplaysSection();
    std::vector<int> lit;
    for (int slot : {49, 71, 93, 97, 115, 137, 79, 123}) {
      ASSERT_NE(PageSlot[slot].find('@'), std::string::npos);
      if (PageSlot[slot].back() == '^') lit.push_back(slot);
    }
    EXPECT_EQ(lit, r.lit);
  }

  // The clicks from the simulator's word, not from the one the rows above
  // put into the cache.
  ConnectNow();
  sim_.SeedValue<int16_t>(0x0510, 1542);
  IMenuOp("DISPLAYS", 49);  // CAPT/PFD off
  PollNow();
  IMenuOp("DISPLAYS", 97);  // ENG/LOWER on, from the word the first click left
  PollNow();
  EXPECT_EQ(WordsAt(0x0510), (std::vector<uint16_t>{1540, 1556}));
}

class LoadFuel : public FixedPages {
 protected:
  // A value as the main cycle's fetch brings it: its page counts as read.
  template <class T>
  void SeedRead(int32_t offset, T value) {
    Seed<T>(offset, value);
    PageFilled[static_cast<size_t>(offset / 256)] = true;
  }
  void Tank(int n, double percent, int32_t gallons) {
    const int32_t at = n <= 7 ? 0x0B74 + 8 * (n - 1) : 0x1244 + 8 * (n - 8);
    Seed<int32_t>(at, static_cast<int32_t>(std::lround(percent * 128 * 655.36)));
    Seed<int32_t>(at + 4, gallons);
  }
};

TEST_F(LoadFuel, TankTablePercentsAndUnits) {
  ConnectNow();
  SeedRead<int16_t>(0x0AF4, 256);  // 1 lb per gallon: capacities in pounds as given
  Tank(1, 33.33, 1000);
  Tank(8, 33.39, 1000);  // CENTER 2: cut to 33.3 first
  Tank(2, 33.39, 3000);
  PageFilled[0x0B] = PageFilled[0x12] = PageFilled[0x13] = true;
  SeedRead<int32_t>(0x3BFC, 50000 * 256);
  SeedRead<int16_t>(0x0AF8, 1);
  WeightKG = true;
  plat::AdvanceVirtualMs(6000);
  LoadFuelSection();
  EXPECT_EQ(PageSlot[5], "CENTER*");
  EXPECT_EQ(PageSlot[27], "  33.3");
  EXPECT_EQ(PageSlot[49], "151");  // floor(333 lb x 0.4536)
  EXPECT_EQ(PageSlot[71], "453*");  // 1000 lb in kg
  EXPECT_EQ(PageSlot[6], "LEFT MAIN*");
  EXPECT_EQ(PageSlot[28], "  33.4");
  EXPECT_EQ(PageSlot[7], "CENTER 2*");
  EXPECT_EQ(PageSlot[29], "  33.3");
  EXPECT_EQ(PageSlot[8], "TOTAL&");
  EXPECT_EQ(PageSlot[2], "ALL");
  EXPECT_EQ(PageSlot[113], "WEIGHT KG");
  EXPECT_EQ(PageSlot[39], "IMMEDIATE");
  EXPECT_EQ(PageSlot[61], "");
  EXPECT_EQ(PageSlot[112], "LOAD PAGE");
  EXPECT_EQ(ZeroFuelWeight, 50000);
  EXPECT_EQ(GrossWeight, ZeroFuelWeight + TotalFuelLb);
  EXPECT_GT(TotalFuelLb, 1660);
  EXPECT_EQ(PageSlot[118], std::to_string(static_cast<long>(std::floor(GrossWeight * 0.4536))));
}

// The weights of pages not yet fetched are no weights: a dash until the
// main cycle has read them, then the values at once; from there the
// zero-fuel weight is taken afresh every 5 s.
TEST_F(LoadFuel, WeightsShowADashUntilReadThenTheFiveSecondRefresh) {
  ConnectNow();
  Seed<int32_t>(0x3BFC, 40000 * 256);
  Seed<double>(0x2EF8, 0.25);
  plat::AdvanceVirtualMs(6000);
  LoadFuelSection();
  EXPECT_EQ(PageSlot[114], "-&");  // empty weight
  EXPECT_EQ(PageSlot[115], "-");   // total load
  EXPECT_EQ(PageSlot[116], "-");   // zero-fuel weight
  EXPECT_EQ(PageSlot[117], "-");   // total fuel
  EXPECT_EQ(PageSlot[118], "-");   // gross weight
  EXPECT_EQ(PageSlot[119], "-&");

  // The pages arrive one by one: the zero-fuel weight waits for the payload
  // it is taken with.
  PageFilled[0x3B] = true;
  plat::AdvanceVirtualMs(100);
  LoadFuelSection();
  EXPECT_EQ(PageSlot[116], "-");
  PageFilled[0x13] = true;
  PageFilled[0x2E] = true;
  plat::AdvanceVirtualMs(100);
  LoadFuelSection();
  EXPECT_EQ(PageSlot[114], "40000&");
  EXPECT_EQ(PageSlot[115], "0");
  EXPECT_EQ(PageSlot[116], "40000");
  EXPECT_EQ(PageSlot[117], "-");
  EXPECT_EQ(PageSlot[119], "25.00%&");
  PageFilled[0x0A] = PageFilled[0x0B] = PageFilled[0x12] = true;
  LoadFuelSection();
  EXPECT_EQ(PageSlot[4], "FUEL TANKS&");
  EXPECT_EQ(PageSlot[5], "");  // no tank rows, no total
  EXPECT_EQ(PageSlot[117], "0");
  EXPECT_EQ(PageSlot[118], "40000");
  EXPECT_EQ(GrossWeight, ZeroFuelWeight);

  Seed<int32_t>(0x3BFC, 41000 * 256);
  plat::AdvanceVirtualMs(3000);
  LoadFuelSection();
  EXPECT_EQ(PageSlot[116], "40000");
  plat::AdvanceVirtualMs(3000);
  LoadFuelSection();
  EXPECT_EQ(PageSlot[116], "41000");

  // Dropped subscriptions (another page, a new link) forget what was read.
  // Once read again the weight is taken at once, not 5 s later.
  PageFilled.fill(false);
  Seed<int32_t>(0x3BFC, 42000 * 256);
  LoadFuelSection();
  EXPECT_EQ(PageSlot[116], "-");
  PageFilled[0x3B] = PageFilled[0x13] = true;
  LoadFuelSection();
  EXPECT_EQ(PageSlot[116], "42000");
}

TEST_F(LoadFuel, PayloadStationsAreBoundedByThePagesRows) {
  ConnectNow();
  PayloadPage = true;
  Seed<int32_t>(0x13FC, 1000000);  // a garbage count
  for (int i = 1; i <= 21; ++i) Seed<double>(0x1400 + 48 * (i - 1), 100.5);
  LoadFuelSection();
  EXPECT_EQ(PayloadCount, 20);
  EXPECT_EQ(PageSlot[46], "100");  // 100.5 rounds half to even
  EXPECT_EQ(PageSlot[22], "TOTAL&");
  EXPECT_EQ(PageSlot[66], "2000&");
  EXPECT_EQ(PageSlot[112], "FUEL PAGE");
}

TEST(MapReadouts, DmeIdentAndDistanceTexts) {
  EXPECT_EQ(Nav1Ident(std::string("EGL\0\0\0\0\0", 8)), "EGL");
  EXPECT_EQ(Nav1Ident("ABCDEFGH"), "");  // no NUL: no identifier
  EXPECT_EQ(LastSix("   12.3"), "  12.3");
  EXPECT_EQ(LastSix("1234.5"), "1234.5");
}

TEST(FlightControlsScale, MarkerPositions) {
  EXPECT_NEAR(Deflection(16384), 49.7, 0.01);
  EXPECT_EQ(ThrottleInput(0), 8192);  // no axis: not drawn
  EXPECT_EQ(ThrottleInput(-16384) / 16384 * 100 - 50, -50);
  EXPECT_EQ(ThrottleInput(16384) / 16384 * 100 - 50, 50);
  EXPECT_EQ(SignedTrim(65000), -536);
  struct Row {
    double version, left, park;
    bool want;
  } rows[] = {{7, 30001, 0, true}, {7, 30000, 3000, false}, {8, 0, 2001, true},
              {8, 32000, 2000, false}};
  for (const Row& r : rows) EXPECT_EQ(BrakeScaleOf(r.version, r.left, r.park).park, r.want);
  EXPECT_EQ(BrakeScaleOf(7, 0, 0).fullScale, 32766);
  EXPECT_EQ(BrakeScaleOf(8, 0, 0).fullScale, 16383);
}

TEST_F(FixedPages, FlightControlsValueList) {
  PageBuf[0x5490] = 1;
  Seed<int16_t>(0x5914, -5);
  FlightControlsSection();
  EXPECT_EQ(PageSlot[178], "GATE1 1");
  EXPECT_EQ(PageSlot[180], "THR1%-5");
  EXPECT_EQ(PageSlot[177], "FBW");
  EXPECT_EQ(PageSlot[195], "CENTR CTRLS@");
}

TEST_F(FixedPages, ScratchpadLayoutFollowsEachPrompt) {
  EntryPrompt = "FAILURE SPEED#";
  EntryText = "12";
  EntryMaxLen = 3;
  ScratchpadSection();
  EXPECT_EQ(KeypadLayout, 1);
  EXPECT_EQ(PageSlot[72], "1/@");
  EXPECT_EQ(PageSlot[116], "3/@");
  EXPECT_EQ(PageSlot[81], " /@");
  EXPECT_EQ(PageSlot[125], "./@");
  EXPECT_EQ(PageSlot[128], "EXEC  /@");

  // A name entry after a number entry offers letters again.
  for (auto& s : PageSlot) s.clear();
  EntryPrompt = "SAVE POSITION NAME";
  ScratchpadSection();
  EXPECT_EQ(KeypadLayout, 0);
  EXPECT_EQ(PageSlot[8], "Q/@");
  EXPECT_EQ(PageSlot[11 + 22 * 6], "J/@");  // one I on the row
  EXPECT_EQ(PageSlot[11 + 22 * 7], "K/@");
  EXPECT_EQ(PageSlot[193], "EXEC  /@");
}

TEST_F(FixedPages, SlewSpeedMarkedFromTheSecondFrame) {
  SlewSection();
  EXPECT_EQ(PageSlot[60], "SPEED .25@");
  EXPECT_EQ(SlewSpeed, 1);
  SlewSection();
  EXPECT_EQ(PageSlot[60], "SPEED .25@*");
  SlewSpeed = 6;
  SlewSection();
  for (int slot : {60, 82, 104, 126, 148}) EXPECT_EQ(PageSlot[slot].back(), '@');
}

// Each slew arrow stands beside its button, clear of every button's tile
// as the grid lays the page out: no arrow point lies inside a tile, and the
// UP arrow is above UP, the LEFT arrow left of LEFT and so on.
TEST_F(FixedPages, SlewArrowsStandBesideTheirButtons) {
  PageSlot = {};
  CurrentPage = "SLEW";
  // Page units onto the 256-pixel harness: 3 units a pixel, 0 in the middle.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-384, 384, -384, 384, -100, 100);  // the tilted arrows reach 9 units deep
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const auto items = gl_->CaptureFeedback([] { SlewSection(); });
  const auto page = [](float w) { return w * 3 - 384; };
  const int buttons[] = {96, 74, 118, 94, 98, 50, 54, 78, 122, 60, 82, 104, 126, 148};
  int points = 0;
  for (const auto& it : items) {
    if (it.kind != vt::test::FeedbackItem::kLine) continue;
    for (const auto& v : it.v) {
      ++points;
      const float x = page(v.x), y = page(v.y);
      for (int slot : buttons) {
        const CellBox b = CellBoxOf(slot);
        EXPECT_FALSE(x > b.x1 + 0.5f && x < b.x2 - 0.5f && y > b.y1 + 0.5f && y < b.y2 - 0.5f)
            << "arrow point " << x << ", " << y << " on button " << PageSlot[slot];
      }
    }
  }
  EXPECT_EQ(points, 8 * 7 * 2) << "eight arrows of seven strokes";
}

TEST_F(FixedPages, VPathAndInstrumentsLabels) {
  CduMode6 = 0;
  VPathLabelsSection();
  EXPECT_EQ(PageSlot[2], "FMC NOT DETECTED&");
  EXPECT_EQ(PageSlot[111], "DESCENT");
  CduMode6 = 1;
  PageSlot[2].clear();
  VPathLabelsSection();
  EXPECT_EQ(PageSlot[2], "");

  for (const char* exe : {"/opt/bin/zqinstr", "/opt/bin/ZQINSTR"}) {
    SCOPED_TRACE(exe);
    for (auto& s : PageSlot) s.clear();
    plat::SetExePathOverride(exe);
    InstrumentsLabelsSection();
    EXPECT_EQ(PageSlot[133], "AUTOMATIC SCAN");
    EXPECT_EQ(PageSlot[15], exe[9] == 'z' ? "HUD" : "");
  }
  plat::SetExePathOverride("");
}

}  // namespace
