// The option list drawn and tracked by MessageProc, and chosen by
// SelectListProc: what the rows and the title show, which row the pointer
// is on, paging, the crosshair, and what a click does.
#include "app/ui/message_list.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/map/map_frame.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/overlay_state.h"
#include "app/map/window_hooks.h"
#include "app/ui/dialog_open.h"
#include "app/ui/list_choice.h"
#include "app/gfx/menu_state.h"
#include "tests/ui/dialog_fixture.h"

namespace {

using uitest::DialogTest;

// "OPT1&OPT2&...&OPTn&"
std::string Options(int n, int from = 1) {
  std::string s;
  for (int i = from; i < from + n; ++i) s += "OPT" + std::to_string(i) + "&";
  return s;
}

// What one action saw when the list handed it a choice.
struct Chosen {
  int calls = 0;
  int item = 0;
  std::string option, id;
  bool activeDuringAction = true;
};
Chosen gChosen;
bool RecordChoice() {
  ++gChosen.calls;
  gChosen.item = MessageItem;
  gChosen.option = MessageList[MessageItem];
  gChosen.id = MessageId;
  gChosen.activeDuringAction = MessageActive;
  return true;
}

class OptionList : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    gChosen = {};
    ClearListChoices();
    RegisterListChoice({"TEST", false, RecordChoice});
  }

  // The rows drawn by the last frame: (row number from the text's height
  // on the page, text), the title left out.
  std::vector<std::pair<int, std::string>> Rows() const {
    std::vector<std::pair<int, std::string>> rows;
    bool title = true;
    for (const auto& e : TextTraceLog) {
      if (e.proc != "glgText") continue;
      if (title) {
        title = false;
        continue;
      }
      const double y = PageY(e.winY);  // the row's text starts 4 below its centre
      rows.push_back({static_cast<int>(std::lround((96 - y) / 26)) + 1, e.text});
    }
    return rows;
  }
  static std::string Title() {
    for (const auto& e : TextTraceLog)
      if (e.proc == "glgText") return e.text;
    return "<none>";
  }
  // A press on the list where the pointer is, as the mouse-down handler
  // makes it.
  static void Click() {
    MessageProc();
    MessageClick = true;
    SelectListProc();
  }
};

std::string Padded(std::string s) {
  s.resize(25, ' ');
  return s;
}

// Rows as drawn: an option's closing "&" is not shown.
struct PageCase {
  const char* name;
  int options;  // given by the opener; "ESC - CANCEL&" comes on top
  int page;
  std::vector<std::pair<int, std::string>> rows;
  std::string title;
};

std::vector<std::pair<int, std::string>> Numbered(int from, int count, int firstRow = 1) {
  std::vector<std::pair<int, std::string>> rows;
  for (int i = 0; i < count; ++i)
    rows.push_back({firstRow + i, "OPT" + std::to_string(from + i)});
  return rows;
}
template <class... T>
std::vector<std::pair<int, std::string>> Join(std::vector<std::pair<int, std::string>> a,
                                              T... more) {
  (a.insert(a.end(), more.begin(), more.end()), ...);
  return a;
}
const std::vector<std::pair<int, std::string>> kMore = {{12, "MORE..."}};

TEST_F(OptionList, RowsPagesAndTitleByListLength) {
  const PageCase cases[] = {
      {"three options and the cancel row", 3, 1,
       Join(Numbered(1, 3), std::vector<std::pair<int, std::string>>{{4, "ESC - CANCEL"}}),
       Padded("TEST")},
      {"eleven options and the cancel row fill one page", 11, 1,
       Join(Numbered(1, 11), std::vector<std::pair<int, std::string>>{{12, "ESC - CANCEL"}}),
       Padded("TEST")},
      {"23 options, page 1", 22, 1, Join(Numbered(1, 11), kMore), Padded("TEST") + " PAGE 1/3"},
      {"23 options, page 2", 22, 2, Join(Numbered(12, 11), kMore), Padded("TEST") + " PAGE 2/3"},
      {"23 options, page 3: the cancel row alone", 22, 3,
       Join(std::vector<std::pair<int, std::string>>{{1, "ESC - CANCEL"}}, kMore),
       Padded("TEST") + " PAGE 3/3"},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    OpenMessageList("TEST", Options(c.options));
    PointAt(300, 0);  // beside the list: no row lit
    Frame();
    MessagePage = static_cast<int16_t>(c.page);
    Frame();
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(MessagePages, c.options + 1 > 12 ? 3 : 1);
    EXPECT_EQ(MessageList[c.options + 1], "ESC - CANCEL&");
  }
}

TEST_F(OptionList, TitleAndLabels) {
  OpenMessageList("A TITLE LONGER THAN TWENTY-FIVE", "IAS&N1&N2&AGL&LAST120&OTHER&");
  Frame();
  EXPECT_EQ(Title(), "A TITLE LONGER THAN TWENT");
  std::vector<std::string> shown;
  for (const auto& r : Rows()) shown.push_back(r.second);
  EXPECT_EQ(shown, (std::vector<std::string>{"IAS - INDICATED AIRSPEED", "N1  - N1 ENG 1",
                                             "N2  - N2 ENG 1", "AGL - ALTITUDE AGL",
                                             "LAST 120 SECONDS", "OTHER", "ESC - CANCEL"}));
  EXPECT_EQ(MessageList[1], "IAS&");  // the option itself keeps its text

  // A value list is titled "SELECT DATA" over the first 11 characters.
  OpenMessageList("VALUE3", "IAS&");
  Frame();
  EXPECT_EQ(Title(), "SELECT DATA" + std::string(14, ' '));
  OpenMessageList("VALUE CHANNEL ONE", "IAS&");
  Frame();
  EXPECT_EQ(Title(), Padded("SELECT DATAEL ONE"));  // "VALUE CHANN" replaced
}

TEST_F(OptionList, RowUnderThePointer) {
  OpenMessageList("TEST", Options(3));  // four rows
  struct HoverCase {
    float x, y;
    int row;
  } cases[] = {
      {0, 109, 1},  {0, 84, 1},    {0, 83, 2},   {0, 6, 4},     {0, 5, 0},  // below the last row
      {0, 110, 0},                                                          // above the first
      {89, 100, 1}, {-89, 100, 1}, {90, 100, 0}, {-90, 100, 0},
  };
  for (const HoverCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y);
    PointAt(c.x, c.y);
    Frame();
    EXPECT_EQ(MessageItem, c.row);
    EXPECT_FLOAT_EQ(MouseGLX, c.x);
    EXPECT_FLOAT_EQ(MouseGLY, c.y);
    // The lit row is drawn green, the others light grey.
    for (const auto& e : TextTraceLog) {
      if (e.proc != "glgText" || e.text == Padded("TEST")) continue;
      const bool lit = e.color[0] == 0 && e.color[1] == 1;
      const int row = static_cast<int>(std::lround((96 - PageY(e.winY)) / 26)) + 1;
      EXPECT_EQ(lit, row == c.row) << e.text;
    }
  }
}

TEST_F(OptionList, PointerOfAWideAndOfATallWindow) {
  OpenMessageList("TEST", Options(3));
  // 800 x 500: the square viewport is 800 wide, 180 of it above the window.
  ClientWidth = 800;
  ClientHeight = 500;
  MouseX = 400 + 90 * 800 / 700.0f;
  MouseY = 220;
  Frame();
  EXPECT_NEAR(MouseGLX, 90, 1e-3);
  EXPECT_NEAR(MouseGLY, -2 * 350 * ((220 + 300 / 1.6666) - 400) / 800, 0.02);
  // 500 x 800: the viewport is 800 high, 120 of it left of the window; the
  // window's centre is the page's centre shifted by those 120 pixels.
  ClientWidth = 500;
  ClientHeight = 800;
  MouseX = 250;
  MouseY = 400;
  Frame();
  EXPECT_NEAR(MouseGLX, 700.0 * (250 + 120 - 400) / 800, 1e-3);
  EXPECT_NEAR(MouseGLY, 0, 1e-3);
}

TEST_F(OptionList, ClickOnARowChoosesItsOption) {
  OpenMessageList("TEST", Options(22));
  Frame();
  MessagePage = 2;
  PointAt(0, 100 - 26 * 2);  // row 3
  Click();
  EXPECT_EQ(gChosen.calls, 1);
  EXPECT_EQ(gChosen.item, 14);
  EXPECT_EQ(gChosen.option, "OPT14&");
  EXPECT_FALSE(gChosen.activeDuringAction);
  EXPECT_FALSE(MessageActive);
  EXPECT_FALSE(MessageClick);
  EXPECT_EQ(MessagePage, 0);
  const std::string log = folder_.read(RunLogFileName());
  EXPECT_NE(log.find("RelMouseOk"), std::string::npos);
  EXPECT_NE(log.find("IsClick"), std::string::npos);
}

// Each start-up of the program registers its list actions again; an
// action that lets the next ones run (a flight plan's load) still runs
// once for a click, as the first start-up's did.
int gAgainCalls = 0;
bool CountAndGoOn() {
  ++gAgainCalls;
  return false;
}
TEST_F(OptionList, AnActionRegisteredAgainRunsOnceForAClick) {
  gAgainCalls = 0;
  RegisterListChoice({"AGAIN", false, CountAndGoOn});
  RegisterListChoice({"AGAIN", false, CountAndGoOn});
  OpenMessageList("AGAIN", Options(3));
  Frame();
  PointAt(0, 100);  // row 1
  Click();
  EXPECT_EQ(gAgainCalls, 1);
}

TEST_F(OptionList, MoreTurnsThePagesAndWrapsToTheFirst) {
  OpenMessageList("TEST", Options(22));
  Frame();
  PointAt(0, 100 - 26 * 11);  // row 12
  std::vector<int> pages;
  for (int i = 0; i < 3; ++i) {
    MessageClick = false;
    Click();
    EXPECT_EQ(MessageItem, 0);
    EXPECT_FALSE(MessageClick);
    pages.push_back(MessagePage);
  }
  EXPECT_EQ(pages, (std::vector<int>{2, 3, 1}));
  EXPECT_TRUE(MessageActive);
  EXPECT_EQ(gChosen.calls, 0);
}

TEST_F(OptionList, TwelfthRowOfAOnePageListIsAnOption) {
  // Twelve options that already hold the cancel row: one page, nothing
  // appended, row 12 an ordinary option.
  OpenMessageList("TEST", Options(4) + "ESC - CANCEL&" + Options(7, 5));
  PointAt(0, 100 - 26 * 11);
  Click();
  EXPECT_EQ(MessagePages, 1);
  EXPECT_EQ(gChosen.calls, 1);
  EXPECT_EQ(gChosen.option, "OPT11&");
}

TEST_F(OptionList, CancelRowAndClicksBesideTheList) {
  OpenMessageList("TEST", Options(3));
  PointAt(0, 100 - 26 * 3);  // the cancel row
  Click();
  EXPECT_FALSE(MessageActive);
  EXPECT_EQ(gChosen.calls, 0);

  // Beside the list nothing is chosen; the list stays unless a menu click
  // is pending too.
  OpenMessageList("TEST", Options(3));
  PointAt(95, 100);
  Click();
  EXPECT_TRUE(MessageActive);
  MessageItem = 1;  // as if the row had been hovered before the pointer left
  SelectListProc();
  EXPECT_TRUE(MessageActive);
  MenuClick = true;
  SelectListProc();
  EXPECT_FALSE(MessageActive);
  EXPECT_EQ(gChosen.calls, 0);
  const std::string log = folder_.read(RunLogFileName());
  EXPECT_NE(log.find("RelMouseNOTOK  95"), std::string::npos);
  EXPECT_NE(log.find("was menuclick"), std::string::npos);
}

TEST_F(OptionList, AListWithoutAnActionClosesAndDoesNothingElse) {
  OpenMessageList("SETPOSITION", "RETURN TO FS POSITION&SET ACFT POSITION HERE&");
  PointAt(0, 100);
  Click();
  EXPECT_FALSE(MessageActive);
  EXPECT_EQ(MessageItem, 1);
  EXPECT_EQ(gChosen.calls, 0);
}

TEST_F(OptionList, PendingClickSurvivesOnlyTheSameList) {
  OpenMessageList("TEST", Options(3));
  Frame();
  MessageClick = true;
  Frame();
  EXPECT_TRUE(MessageClick);
  // Another list: the click was meant for the one before.
  MessageId = "OTHER";
  Frame();
  EXPECT_FALSE(MessageClick);
  // The same list again after a frame without any (the painter empties
  // MessageLastId on such frames).
  MessageClick = true;
  MessageLastId.clear();
  Frame();
  EXPECT_FALSE(MessageClick);
}

TEST_F(OptionList, LongListsKeepEveryOptionAndShorterOnesNoStaleOnes) {
  OpenMessageList("TEST", Options(450));
  Frame();
  EXPECT_EQ(MessageOptionCount(), 451);
  EXPECT_EQ(MessagePages, 41);
  MessagePage = 41;
  PointAt(0, 100 - 26 * 9);  // row 10 of the last page: option 450
  Click();
  EXPECT_EQ(gChosen.option, "OPT450&");

  OpenMessageList("TEST", Options(2));
  Frame();
  EXPECT_EQ(MessageList[3], "ESC - CANCEL&");
  for (size_t k = 4; k < MessageList.size(); ++k) ASSERT_TRUE(MessageList[k].empty()) << k;
}

TEST_F(OptionList, PageLeftOverFromAnEarlierListStartsAtPageOne) {
  MessagePage = 5;  // Esc closes a list without resetting its page
  OpenMessageList("TEST", "YES&NO&ESC - CANCEL&");
  Frame();
  EXPECT_EQ(MessagePage, 1);
  EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(OptionList, PlacedOnThePageAndDimmingIt) {
  gl().Clear(1, 1, 1, 1);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  OpenMessageList("TEST", Options(3));
  PointAt(300, -300);
  Frame();
  glDisable(GL_BLEND);
  // Row 1's text starts at (-81, 96), the title's at (-81, 126).
  ASSERT_GE(TextTraceLog.size(), 2u);
  EXPECT_NEAR(PageX(TextTraceLog[0].winX), -81, 0.01);
  EXPECT_NEAR(PageY(TextTraceLog[0].winY), 126, 0.01);
  EXPECT_NEAR(PageX(TextTraceLog[1].winX), -81, 0.01);
  EXPECT_NEAR(PageY(TextTraceLog[1].winY), 96, 0.01);
  EXPECT_NEAR(TextTraceLog[1].winEm, 10 * gl().width() / 700.0, 0.01);
  // A page corner far from the rows: white under 80 % of dark grey.
  const vt::test::Rgba corner = gl().ReadPixel(3, 3);
  EXPECT_NEAR(corner.r, 0.1 * 0.8 + 0.2, 0.02);
}

TEST_F(OptionList, CrosshairAndPointerShape) {
  OpenMessageList("TEST", Options(3));
  PointAt(30, -40);
  const auto amber = [](const vt::test::FeedbackItem& l) {
    return std::fabs(l.v[0].color.r - 1) < 0.01 && std::fabs(l.v[0].color.g - 0.6) < 0.01 &&
           l.v[0].color.b < 0.01;
  };
  std::vector<std::pair<double, double>> ends;
  for (const auto& l : vt::test::LinesOf(gl().CaptureFeedback(MessageProc)))
    if (amber(l))
      for (const auto& v : l.v) ends.push_back({PageX(v.x), PageY(v.y)});
  ASSERT_EQ(ends.size(), 4u);
  const std::pair<double, double> want[] = {{10, -40}, {50, -40}, {30, -60}, {30, -20}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(ends[i].first, want[i].first, 0.01);
    EXPECT_NEAR(ends[i].second, want[i].second, 0.01);
  }
  EXPECT_EQ(MainMousePointer, kPointerCrosshair);

  DisableCrosshair = true;
  int amberLines = 0;
  for (const auto& l : vt::test::LinesOf(gl().CaptureFeedback(MessageProc))) amberLines += amber(l);
  EXPECT_EQ(amberLines, 0);
}

}  // namespace

namespace {

// The frame painter draws the dialogs after the map, and forgets the list
// seen last on every frame without one.
TEST_F(OptionList, PainterDrawsTheListAndForgetsItWhenClosed) {
  SetupDone = true;
  LogoDone = true;
  MapOverlayProcs.MessageProc = MessageProc;  // as the main window wires it
  OpenMessageList("TEST", Options(3));
  FormPaint();
  EXPECT_EQ(Texts("glgText").back(), "ESC - CANCEL");
  EXPECT_EQ(MessageLastId, "TEST");
  EXPECT_EQ(MatrixDepth, 0);
  MessageActive = false;
  FormPaint();
  EXPECT_EQ(MessageLastId, "");
  MapOverlayProcs.MessageProc = nullptr;
}

}  // namespace
