// The map options menu: the main list per edition and settings, hover
// rows and columns, the close box, the toggles, the font-smoothing cycle,
// the submenus and the value entries it opens. The menu lies at depth
// -350 with no offset: menu x = MouseX - 350, menu y = 350 - MouseY.
#include "app/ui/options_menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/map_frame_state.h"
#include "app/navdata/navaid_record.h"
#include "app/gfx/menu_state.h"
#include "tests/ui/dialog_fixture.h"
#include "tests/ui/navaid_fixture.h"

namespace {

using uitest::Nav;
using uitest::SetNavaids;

class OptionsMenu : public uitest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    MenuOpen = true;
    MenuX = MenuY = 0;
    MenuZ = -350;
    // The command bar, shown once "Show Command Bar" is clicked, lies low
    // enough that its read-out stays below the menu, which is otherwise
    // moved up clear of it.
    CommandY = -330;
    CommandZ = -390;
  }
  // The pointer at menu units; MouseY is whole pixels, so y is whole.
  static void Hover(float x, float y) {
    PointAt(x, y);
    MenuProc();
  }
  static void ClickAt(float x, float y) {
    PointAt(x, y);
    MenuClick = true;
    MenuProc();
  }
  static float RowY(int r) { return 180.0f - 16 * r; }
};

TEST_F(OptionsMenu, MainListPerEdition) {
  struct Case {
    const char* name;
    bool instructor, worldShapes;
    int lastSlot;
    bool slot19, slot26;
  } cases[] = {
      {"map edition", false, false, 30, false, false},
      {"map edition with world shapes", false, true, 30, false, true},
      {"instructor edition", true, true, 42, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstructorStation = c.instructor;
    WorldShapesFound = c.worldShapes;
    MenuName.clear();
    BuildMenuItems();
    int last = 0;
    for (int i = 1; i <= kMenuSlots; ++i)
      if (!MenuItems[i].empty()) last = i;
    EXPECT_EQ(last, c.lastSlot);
    EXPECT_EQ(!MenuItems[19].empty(), c.slot19);
    EXPECT_EQ(!MenuItems[26].empty(), c.slot26);
    EXPECT_EQ(MenuItems[1], "Show Command Bar$");
    EXPECT_EQ(MenuItems[11], ">NAVAID RANGE");
    EXPECT_EQ(MenuItems[15], "(    )");
  }
  InstructorStation = true;
  BuildMenuItems();
  EXPECT_EQ(MenuItems[42], "EXIT MENU");
}

TEST_F(OptionsMenu, MarkersFollowTheSettings) {
  DisableTCAS = true;
  FullScreenMode = false;
  Settings.FontSmooth = 1;
  BuildMenuItems();
  EXPECT_EQ(MenuItems[4], "Disable TCAS$!");
  EXPECT_EQ(MenuItems[8], "Full Screen Map$!");  // ticked while off
  EXPECT_EQ(MenuItems[7], "Line Smoothing");
  // Drawn shortened and upper-cased.
  Hover(0, 0);
  EXPECT_EQ(MenuItems[4], "Disable TCAS");
  bool drawn = false;
  for (const auto& e : TextTraceLog) drawn |= e.text == "DISABLE TCAS";
  EXPECT_TRUE(drawn);
}

TEST_F(OptionsMenu, HoverRowsAndColumns) {
  struct Case {
    const char* name;
    float x, y;
    int hover;
  } cases[] = {
      {"row 1 top", -100, 174, 1},
      {"above row 1", -100, 175, 0},
      {"row 1 wins over row 2", -100, 156, 1},
      {"row 2 alone", -100, 155, 2},
      {"right column", 50, 174, 23},
      {"column border", -10, 174, 23},
      {"close box", 160, 171, 99},
      {"close box beside the panel", 290, 180, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hover(c.x, c.y);
    EXPECT_EQ(MenuHover, c.hover);
  }
}

TEST_F(OptionsMenu, ClicksOnToggles) {
  ClickAt(-100, RowY(1));
  EXPECT_TRUE(CommandView);
  EXPECT_FALSE(MenuClick);
  // Beside the panel nothing acts, not even the index actions.
  ClickAt(-250, RowY(1));
  EXPECT_TRUE(CommandView);
  ClickAt(-250, RowY(4));
  EXPECT_FALSE(DisableTCAS);
  ClickAt(-100, RowY(4));
  EXPECT_TRUE(DisableTCAS);
  // Background: one at a time.
  BackGroundWhite = true;
  ClickAt(50, RowY(25 - 22));  // BLUE
  EXPECT_TRUE(BackGroundBlue);
  EXPECT_FALSE(BackGroundWhite);
  // The large command bar: 0 becomes 1, any other value 0.
  InstructorStation = true;
  CommandbarFactor = -1;
  ClickAt(50, RowY(33 - 22));
  EXPECT_EQ(CommandbarFactor, 0);
  ClickAt(50, RowY(33 - 22));
  EXPECT_EQ(CommandbarFactor, 1);
  // An empty row does nothing but take the click.
  ClickAt(-100, RowY(3));
  EXPECT_TRUE(MenuOpen);
}

TEST_F(OptionsMenu, FontSmoothingCyclesThroughThree) {
  Settings.FontSmooth = 1;
  for (int16_t expected : {2, 0, 1}) {
    ClickAt(-100, RowY(7));
    EXPECT_EQ(Settings.FontSmooth, expected);
  }
}

TEST_F(OptionsMenu, CloseBoxFromAnyList) {
  MenuName = "NAVAID RANGE";
  ClickAt(200, 180);
  EXPECT_FALSE(MenuOpen);
  EXPECT_EQ(MenuName, "");
}

TEST_F(OptionsMenu, NavaidRangeSubmenu) {
  ClickAt(-100, RowY(11));
  EXPECT_EQ(MenuName, "NAVAID RANGE");
  EXPECT_TRUE(MenuOpen);
  BuildLat = 5;
  ClickAt(-100, RowY(7));  // beside the six ranges
  EXPECT_EQ(MenuName, "NAVAID RANGE");
  ClickAt(-100, RowY(3));  // "400 NM"
  EXPECT_EQ(Settings.NavaidRange, 400);
  EXPECT_EQ(BuildLat, 0);
  EXPECT_EQ(MenuName, "");
  EXPECT_TRUE(MenuOpen);
}

TEST_F(OptionsMenu, FindSubmenu) {
  SetNavaids(Nav("VOR", "ABC", 10, 20), Nav("ICA", "EHAM", 52.3, 4.76));
  Navaids[2].Name.Set("AMSTERDAM SCHIPHOL        EHAM");
  FindList[1] = "ICA EHAM  AMSTERDAM SCHIPHOL        EHAM";
  MenuName = "FIND";
  ClickAt(-100, RowY(1));
  EXPECT_FALSE(MenuOpen);
  EXPECT_TRUE(MapPanned);
  EXPECT_DOUBLE_EQ(MapLat, 52.3);
  EXPECT_DOUBLE_EQ(MapLon, 4.76);
  EXPECT_EQ(FoundAirport, "EHAM");
  // A hit the table no longer holds: nothing, the list stays.
  MenuOpen = true;
  MenuName = "FIND";
  FindList[1] = "VOR XYZ   GONE                          ";
  ClickAt(-100, RowY(1));
  EXPECT_TRUE(MenuOpen);
  // Rows 41 to 44 close it.
  ClickAt(50, RowY(44 - 22));
  EXPECT_FALSE(MenuOpen);
}

// The shipped database's airport records carry the code in the ident field
// only: the name field is left blank by the converter. The FIND choice takes
// the ident, so the map loads that airport's diagram.
TEST_F(OptionsMenu, FindAirportOfShippedDatabase) {
  std::string bytes(kNavaidRecordSize, '\0');
  bytes.replace(0, 3, "ICA");
  bytes.replace(3, 30, std::string(30, ' '));
  bytes.replace(33, 5, "EGLL ");
  const double lat = 51.4706, lon = -0.4619;
  std::memcpy(bytes.data() + 38, &lat, 8);
  std::memcpy(bytes.data() + 46, &lon, 8);
  const NavaidRecord airport =
      DecodeNavaidRecord(reinterpret_cast<const unsigned char*>(bytes.data()));
  SetNavaids(Nav("VOR", "LON", 51.48, -0.46), airport);
  FindList[1] = "ICA EGLL  " + std::string(30, ' ');
  MenuName = "FIND";
  ClickAt(-100, RowY(1));
  EXPECT_FALSE(MenuOpen);
  EXPECT_DOUBLE_EQ(MapLat, lat);
  EXPECT_EQ(FoundAirport, "EGLL");
}

TEST_F(OptionsMenu, ValueEntries) {
  ClickAt(-100, RowY(12));
  EXPECT_EQ(EntryCommand, "MINRWYLEN");
  EXPECT_EQ(EntryPrompt, "MINIMUM RUNWAY LENGTH#");
  EXPECT_EQ(EntryMaxLen, 5);
  EXPECT_FALSE(MenuOpen);

  // ATC AIRPORT over another open entry: that entry is given up, not
  // submitted as the airport.
  MenuOpen = true;
  EntryOpen = true;
  EntryCommand = "FIND";
  EntryText = "AMS";
  ClickAt(-100, RowY(14));
  EXPECT_EQ(EntryCommand, "REFAIRP");
  EXPECT_EQ(EntryPrompt, "ATC AIRPORT");
  EXPECT_EQ(EntryText, "");
  EXPECT_FALSE(EntryEnter);
  EXPECT_TRUE(MenuOpen);
  // A second click submits the airport typed so far.
  EntryText = "EHAM";
  ClickAt(-100, RowY(14));
  EXPECT_TRUE(EntryEnter);
  EXPECT_EQ(EntryPrompt, "REFERENCE AIRPORT");
}

}  // namespace
