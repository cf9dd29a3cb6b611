// The FAIL and CONTROL pages laid out from small definition files: golden
// slot maps, state codes, descriptions, scrolling, the wheel chocks.
#include <gtest/gtest.h>

#include "app/core/page_lines_state.h"
#include "app/core/value_cache.h"
#include "app/ui/control_page_state.h"
#include "app/ui/fail_page_state.h"
#include "app/instructor/pages/page_sections.h"
#include "tests/instructor/pages_fixture.h"

namespace {

using vt_test::Lines;
using SlotMap = std::map<int, std::string>;

class DefinitionPages : public vt_test::PagesTest {};

// A failure file of two sub-pages: a double-width item, an item whose
// action is "0", one without an action and a label "R", which is an item
// (only an exact RETURN starts a new row).
void FailFixture() {
  FailLines = Lines({"PAGE,HYDRAULICS", "PUMP A/,5600,.0,1,0", "LEAK=/,ATA29-10X,.1",
                     "VALVE/,0", "NOTE/", "RETURN", "R,5602,.2", "PAGE,FUEL",
                     "XFEED/,5603,.0"});
  // "PU" matches PUMP A by its first two characters; the second line's first
  // eight characters occur in LEAK's action; the rest get "%nk".
  AtaOkLines = Lines({"PUMPS    OK  ", "ATA29-10 LK", "   "});
}

TEST_F(DefinitionPages, FailSubPageGoldenSlots) {
  FailFixture();
  FailPage = 1;
  FailSection();
  const SlotMap want{
      {1, "PUMP A/@%OK"},
      {23, "LEAK=/@@%LK"},
      {67, "VALVE/@%nk*"},
      {89, "NOTE/*@%nk*"},
      {5, "R@%nk"},
      {83, "ALL CONDITIONS$"},
      {171, "OVERVIEW@~"},
      {193, "PREV PAGE@~"},
      {195, "NEXT PAGE@~"},
      {18, "INITIATE FAILURE&"},
      {62, "KTS IAS&"},
      {40, "       ---     "},
      {19, "INITIATE FAILURE&"},
      {63, "FT AGL&"},
      {41, "     -----     "},
      {84, "INITIATE FAILURE&"},
      {128, "FT MSL&"},
      {106, "     -----     "},
      {85, "INITIATE FAILURE&"},
      {129, "SECONDS&"},
      {107, "      ----     "},
      {17, "CONDITIONS&"},
      {149, "FAIL NOW@"},
  };
  EXPECT_EQ(Slots(), want);
  EXPECT_EQ(FailPageTitle, "HYDRAULICS");
  EXPECT_EQ(FailPage, 1);
}

TEST_F(DefinitionPages, FailOverviewEnginesConditionsAndEmptySubPage) {
  FailFixture();
  EngineCount = 7;  // more than the page's four: two, as for an unknown count
  FailSpeed = 120;
  FailAltAgl = 2500;
  FailSeconds = 45;
  FailStartTime = plat::SecondsSinceMidnight();
  plat::AdvanceVirtualMs(5500);
  MalfunctionActive = true;
  FailSection();
  EXPECT_EQ(EngineCount, 2);
  EXPECT_EQ(PageSlot[1], "ENG1/FAIL@");
  EXPECT_EQ(PageSlot[23], "ENG2/FAIL@");
  EXPECT_EQ(PageSlot[40], "       120     ");
  EXPECT_EQ(PageSlot[41], "     02500     ");
  EXPECT_EQ(PageSlot[107], "      0040     ");
  EXPECT_EQ(PageSlot[17], "MALFUNCTION ACTIVE#&");
  EXPECT_EQ(PageSlot[151], "RESET FAIL@");
  EXPECT_EQ(PageSlot[149], "");

  // A sub-page without items turns back into the overview.
  FailPage = 3;
  FailSection();
  EXPECT_EQ(FailPage, 0);
}

TEST_F(DefinitionPages, FailScrollingShowsFourItemRows) {
  std::vector<std::string> lines{"", "PAGE,LONG"};
  for (int r = 0; r < 9; ++r) {
    if (r > 0) lines.push_back("RETURN");
    lines.push_back("ROW" + std::to_string(r) + "/,5600");
  }
  FailLines = lines;
  AtaNoFire = true;
  FailPage = 1;
  FailScroll = 1;
  FailSection();
  EXPECT_EQ(PageSlot[1], "ROW4/@");
  EXPECT_EQ(PageSlot[5], "ROW5/@");
  EXPECT_EQ(PageSlot[9], "ROW6/@");
  EXPECT_EQ(PageSlot[13], "ROW7/@");
  for (const auto& [slot, text] : Slots()) {
    for (const char* hidden : {"ROW0", "ROW1", "ROW2", "ROW3", "ROW8"}) {
      EXPECT_EQ(text.find(hidden), std::string::npos) << slot << " " << text;
    }
  }
  EXPECT_EQ(PageSlot[189], "MOVE UP@~");
  EXPECT_EQ(PageSlot[191], "MOVE DOWN@~");
}

TEST_F(DefinitionPages, FailDescriptionOfTheHoveredItem) {
  FailFixture();
  AtaDescLines = Lines({"[OTHER-1]", "[short]", "not this", "[ATA29-10X]", "[short]",
                        "Leak in pump", "[long]", "Line one", "Line two", "[29-11]", "later"});
  FailPage = 1;
  FailSection();  // builds the grid the pointer then hovers
  HoverSlot = 23;  // LEAK=
  FailSection();
  EXPECT_EQ(FailDescKey, "ATA29-10X");
  EXPECT_EQ(FailDescShort, "ATA29-10X Leak in pump");
  EXPECT_EQ(FailDescLong, "ATA29-10X\r\nLine one\r\nLine two\r\n");

  HoverSlot = 1;  // PUMP A has no "=": no description
  FailSection();
  EXPECT_EQ(FailDescKey, "");
  EXPECT_EQ(FailDescShort, "");
}

// A control file with one item of each kind on the overview and one
// sub-page.
void ControlFixture() {
  ControlLines = Lines({"WHEEL/CHOCKS,5660,.0,1,0", "QNH#/,0330,2", "FLAPS=/,0BDC,2,16383",
                        "ENGINES/,GOTO,ENGINES PAGE", "NOTE/", "R,0BC8,.0,0", "ALT#/", "BLANK",
                        "PAGE,ELEC", "GEN 1/,5700,1,1"});
}

TEST_F(DefinitionPages, ControlOverviewGoldenSlots) {
  ControlFixture();
  Seed<int16_t>(0x0330, 16212);
  Seed<int16_t>(0x0BDC, 16383);
  Seed<int32_t>(0x062C, 12);
  EngineCount = 9;  // beyond four engines: two
  ControlSection();
  const SlotMap want{
      {1, "SHUT/DOWN@"},
      {5, "COLD/DARK@"},
      {9, "WHEEL/CHOCKS@"},
      {23, "DISPLAY/ACTIVE@"},
      {27, "EXT/PWR@"},
      {31, "QNH#/ 16212@*"},
      {45, "REPLAY/12@"},
      {49, "SIM/RATE@"},
      {53, "FLAPS=/@@$"},
      {67, "ENG1/START@"},
      {71, "ENG1/STOP@^"},
      {89, "ENG2/START@"},
      {93, "ENG2/STOP@^"},
      {97, "ENGINES/~@"},
      {119, "NOTE/@*"},
      {141, "R/@$"},  // on value 0: lit while the bit is clear
      {163, "ALT#/@*"},  // no offset: no value text
      {171, "OVERVIEW@~"},
      {193, "PREV PAGE@~"},
      {195, "NEXT PAGE@~"},
  };
  EXPECT_EQ(Slots(), want);
  EXPECT_EQ(EngineCount, 2);
}

TEST_F(DefinitionPages, ControlItemsLitAndValued) {
  struct Row {
    const char* name;
    const char* line;
    int32_t offset;
    uint8_t byte;
    const char* want;
  } rows[] = {
      {"bit set, on value 1", "PARK,0BC8,.0,1", 0x0BC8, 1, "PARK/@$"},
      {"bit clear, on value 1", "PARK,0BC8,.0,1", 0x0BC8, 0, "PARK/@"},
      {"bit set, on value 0", "PARK,0BC8,.0,0", 0x0BC8, 1, "PARK/@"},
      {"bit 3 set, no on value", "PARK,0BC8,.3", 0x0BC8, 8, "PARK/@"},
      {"byte equal to the on value", "MODE,5701,1,4", 0x5701, 4, "MODE/@$"},
      {"value text", "TRIM#,5702,2", 0x5702, 0xFD, "TRIM#/ 253@*"},
      {"offset with a high page", "HIGH,C800,2,5", 0xC800, 5, "HIGH/@$"},
      {"offset beyond the cache", "FAR,FF00,2,0", 0, 0, "FAR/@"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    PageBuf.fill(0);
    if (r.offset != 0) PageBuf[r.offset] = r.byte;
    ControlLines = Lines({"PAGE,ONE", r.line});
    ControlPage = 1;
    ControlSection();
    EXPECT_EQ(PageSlot[1], r.want);
    EXPECT_EQ(ControlPage, 1);
  }
}

TEST_F(DefinitionPages, ControlRowsWrapAndSubPagesEnd) {
  std::vector<std::string> lines{"", "PAGE,MANY"};
  for (int i = 0; i < 10; ++i) lines.push_back("I" + std::to_string(i) + "/,5600,1");
  ControlLines = lines;
  ControlPage = 1;
  ControlSection();
  EXPECT_EQ(PageSlot[22 * 8 + 1], "I8/@");
  EXPECT_EQ(PageSlot[5], "I9/@");  // the tenth item starts the next row

  // Past the last sub-page: the navigation labels, then the overview.
  ControlPage = 5;
  for (auto& s : PageSlot) s.clear();
  ControlSection();
  EXPECT_EQ(Slots().size(), 3u);
  EXPECT_EQ(ControlPage, 0);
}

TEST_F(DefinitionPages, WheelChocksHoldAndReleaseTheBrakes) {
  folder_.write("sysvar.txt", "5660 .0 WheelChock\r\n");
  ConnectNow();
  ControlLines = Lines({});
  struct Frame {
    uint8_t chock;
    std::vector<uint16_t> brakes;
  } frames[] = {{0, {}}, {1, {16000}}, {1, {16000}}, {0, {0}}, {0, {}}};
  int n = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE(n++);
    // The simulator's chocks, and the main cycle's refresh of the pages read.
    sim_.SeedValue<uint8_t>(0x5660, f.chock);
    for (size_t i = 0; i <= PageList.size(); ++i) {
      RefreshValueCache();
      PollNow();
    }
    sim_.ClearLog();
    ControlSection();
    PollNow();
    EXPECT_EQ(WordsAt(0x0BC6), f.brakes);
    EXPECT_EQ(WordsAt(0x0BC4), f.brakes);
    sim_.ClearLog();
  }
}

}  // namespace
