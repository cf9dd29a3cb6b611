// The keyboard help: the field reader, the toggle that re-reads the file
// and the rows drawn with their places.
#include "app/ui/keyboard_help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/settings_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/overlay_state.h"
#include "app/ui/input_handlers.h"
#include "tests/ui/dialog_fixture.h"

namespace {

using Fields = std::vector<std::string>;

// A line break ends a field, so one at the end of the text adds nothing, while a second adds an
// empty field. A comma always starts another field, so "A," gives "A" and "".
TEST(HelpFields, Reader) {
  struct Case {
    const char* name;
    const char* text;
    Fields fields;
  } cases[] = {
      {"one per line", "A\nB\nC\n", {"A", "B", "C"}},
      {"trailing empty line", "A\nB\nC\n\n", {"A", "B", "C", ""}},
      {"comma and blank", "x, y\r\n", {"x", "y"}},
      {"quotes keep commas", "\"F1, F2\",next\n", {"F1, F2", "next"}},
      {"no final line break", "A\nB", {"A", "B"}},
      {"comma at line end", "A,\nB\n", {"A", "", "B"}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadHelpFields(c.text), c.fields);
  }
}

class KeyboardHelp : public uitest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The panel is placed relative to the menu, so its position is fixed here; the coordinates
    // checked in ColumnsAndHighlight hold for these numbers.
    MenuX = MenuY = 0;
    MenuZ = -350;
  }
  std::vector<std::string> Rows() {
    // HelpProc() adds to the log, so entries from an earlier draw would be counted as rows without
    // this.
    TextTraceLog.clear();
    HelpProc();
    std::vector<std::string> out;
    for (const auto& e : TextTraceLog)
      if (e.proc == "glMarkText" && e.offset == 0) out.push_back(e.text);
    return out;
  }
};

TEST_F(KeyboardHelp, EveryRowIsShownTheLastOneToo) {
  folder_.write("keyboard.txt", "A\nB\nC\n");
  ToggleKeyboardHelp();
  EXPECT_TRUE(HelpOpen);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"A", "B", "C"}));
  // Re-read at every toggle, closing included.
  folder_.write("keyboard.txt", "D\n");
  ToggleKeyboardHelp();
  EXPECT_FALSE(HelpOpen);
  // Rows start at index 1 behind an empty element 0. The "D" proves the file was read again on
  // closing; with no file, only the empty element remains.
  EXPECT_EQ(HelpList, (Fields{"", "D"}));
}

TEST_F(KeyboardHelp, MissingFileTogglesAnEmptyPanel) {
  ToggleKeyboardHelp();
  EXPECT_TRUE(HelpOpen);
  EXPECT_EQ(HelpList, (Fields{""}));
  EXPECT_TRUE(Rows().empty());
}

TEST_F(KeyboardHelp, ColumnsAndHighlight) {
  std::string text;
  // 45 rows and the marked one fill three columns of 22: rows 1, 23 and 45 stand at the top (y
  // 164), 180 apart in x, and row 46 comes 16 lower at y 148.
  for (int i = 1; i <= 45; ++i) text += "row" + std::to_string(i) + "\n";
  text += "$F1 $F2 help\n";
  folder_.write("keyboard.txt", text);
  ToggleKeyboardHelp();
  TextTraceLog.clear();
  HelpProc();
  auto at = [](const std::string& t) {
    for (const auto& e : TextTraceLog)
      if (e.text == t) return std::pair<double, double>(e.x, e.y);
    // A place that none of the expected rows has, so a text that was not drawn fails the
    // comparison.
    return std::pair<double, double>(-1, -1);
  };
  EXPECT_EQ(at("row1"), (std::pair<double, double>(-270, 164)));
  EXPECT_EQ(at("row23"), (std::pair<double, double>(-90, 164)));
  EXPECT_EQ(at("row45"), (std::pair<double, double>(90, 164)));
  // Row 46: each key name after a "$" starts a yellow run, each blank a
  // light-grey one; no "$" is drawn.
  std::vector<std::string> pieces;
  // Unlike Rows(), this does not ask for offset 0, so every piece of row 46 is collected, in
  // drawing order.
  for (const auto& e : TextTraceLog)
    if (e.proc == "glMarkText" && e.x == 90 && e.y == 148) pieces.push_back(e.text);
  EXPECT_EQ(pieces, (std::vector<std::string>{"F1", " ", "F2", " help"}));
}

TEST_F(KeyboardHelp, AMapPressClosesIt) {
  LogoDone = true;
  // Set directly instead of through ToggleKeyboardHelp(), so this test needs no file.
  HelpOpen = true;
  Form_MouseDown(1, 4, 10, 10);
  EXPECT_FALSE(HelpOpen);
}

}  // namespace
