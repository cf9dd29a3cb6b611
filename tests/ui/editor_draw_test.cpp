// The editor's frame through the text trace: the numbered lines, the colour
// rules, scrolling, the selection lists and the view-only close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/editor_file.h"
#include "app/core/editor_state.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/gfx_state.h"
#include "app/ui/editor/editor_buffer.h"
#include "app/ui/editor/editor_draw.h"
#include "app/ui/editor/editor_view_state.h"
#include "tests/ui/dialog_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Each test sets the editor's globals, draws one frame and reads the result back from the text
// trace, so no pixels are compared.
class EditorDraw : public uitest::DialogTest {
 protected:
  void Draw() {
    // The trace is emptied first so that the helpers below see this frame only; a second Draw in a
    // test would otherwise still find the first one's texts.
    TextTraceLog.clear();
    const int16_t depth = MatrixDepth;
    glPushMatrix();
    glEditProc();
    glPopMatrix();
    // The frame must leave the matrix depth counter as it found it, whichever path it took.
    EXPECT_EQ(MatrixDepth, depth);
  }
  // The glTextE entries drawn at the text column (x 0) in the frame.
  static std::vector<TextTraceEntry> TextColumn() {
    std::vector<TextTraceEntry> out;
    for (const auto& e : TextTraceLog)
      if (e.proc == "glTextE" && e.x == 0) out.push_back(e);
    return out;
  }
  static std::vector<std::string> Numbers() {
    std::vector<std::string> out;
    // Line numbers are told from other text by their place alone: x -30 and below the middle of
    // the page.
    for (const auto& e : TextTraceLog)
      if (e.proc == "glTextE" && e.x == -30 && e.y < 0) out.push_back(e.text);
    return out;
  }
};

TEST_F(EditorDraw, AMissingFileShowsOneLineNumbered0001) {
  LoadTextFile("nothing.txt");
  Draw();
  EXPECT_EQ(Numbers(), std::vector<std::string>{"0001"});
}

TEST_F(EditorDraw, ColourRules) {
  struct Row {
    const char* name;
    const char* line;
    EditColour colour;
    const char* shown;
  } rows[] = {
      {"plain", "text", {0.9f, 0.9f, 0.9f}, "text"},
      {"comment", "  / note", {0, 0.6f, 1}, "  / note"},
      {"comment after a TAB", "x\t/ note", {0, 0.6f, 1}, "x\t/ note"},
      {"comment with goto: the later rule wins", "/ goto 3", {0, 0.6f, 0}, "/ goto 3"},
      {"label", "label here", {1, 1, 0}, "label here"},
      {"def alone", "def", {1, 0, 0}, "def"},
      {"call alone", "call", {0, 1, 0}, "call"},
      {"section", " [A]", {1, 1, 0}, " [A]"},
      {"scenario", "scenario one  ", {1, 0, 0}, nullptr},
      {"Scenario as written", "Scenario x", {1, 0, 0}, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A fresh string for each row, because EditLineColour may rewrite the line it is given. Rows
    // with a null shown are the rewritten ones, checked after the loop.
    std::string s = r.line;
    EXPECT_EQ(EditLineColour(s), r.colour);
    if (r.shown) {
      EXPECT_EQ(s, r.shown);
    }
  }
  std::string s = "scenario one  ";
  EditLineColour(s);
  // The heading "SCENARIO one " is 13 characters with one blank kept, so 87 dashes fill the line
  // to 100.
  EXPECT_EQ(s, "SCENARIO one " + std::string(100 - 13, '-'));
  s = "Scenario x";
  EditLineColour(s);
  EXPECT_EQ(s.substr(0, 11), "Scenario x ");
}

TEST_F(EditorDraw, TheFirstCommaFieldIsYellowUnlessThePageWord) {
  EditActive = true;
  EditFileName = "fail.txt";
  // Entry 0 is a placeholder: the text starts at index 1, so line numbers index the vector
  // directly.
  EditLines = {"", "ENG1,0x0BDC", "page,2"};
  EditCursorLine = 1;
  EditCursorCol = 1;
  Draw();
  const auto col = TextColumn();
  std::vector<std::string> yellow;
  for (const auto& e : col)
    if (e.color[0] == 1 && e.color[1] == 1 && e.color[2] == 0 && e.text != "_") yellow.push_back(e.text);
  EXPECT_EQ(yellow, std::vector<std::string>{"ENG1"});
}

TEST_F(EditorDraw, ScrollingKeepsTheCursorLineInView) {
  EditActive = true;
  EditFileName = "long.txt";
  EditLines.assign(101, "x");
  EditCursorLine = 60;
  EditCursorCol = 1;
  EditTopLine = 0;
  Draw();
  EXPECT_EQ(EditTopLine, 35);
  EXPECT_EQ(Numbers().front(), "0036");
  EXPECT_EQ(Numbers().back(), "0060");
  EditCursorLine = 2;  // above the view: from line 1
  Draw();
  EXPECT_EQ(EditTopLine, 0);
  EditCursorLine = 500;  // past the text (the wheel): back on the last line
  Draw();
  EXPECT_EQ(EditCursorLine, 100);
  EXPECT_EQ(Numbers().back(), "0100");
}

TEST_F(EditorDraw, SelectionLines) {
  EditLines = {"", "l1", "l2", "line3", "line4", "line5"};
  struct Row {
    const char* name;
    int32_t anchor, line, col;
    // The expected lists also carry the empty entry 0. Going down, the last line gives only what
    // lies before the cursor: column 4 takes "lin", column 1 adds nothing.
    Lines lines;
  } rows[] = {
      {"down to column 1", 3, 5, 1, {"", "line3", "line4"}},
      {"down to column 4", 3, 5, 4, {"", "line3", "line4", "lin"}},
      {"upward: whole lines", 5, 3, 4, {"", "line3", "line4", "line5"}},
      {"one line: whole", 4, 4, 2, {"", "line4"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EditSelLine = r.anchor;
    EditSelCol = 1;
    EditCursorLine = r.line;
    EditCursorCol = r.col;
    EXPECT_EQ(SelectionLines(), r.lines);
  }
}

TEST_F(EditorDraw, AViewOnlyFileClosesWhenAskedToSave) {
  LoadTextFile("flights.txt");
  EditPrompt = kSaveQuestion;
  Draw();
  EXPECT_FALSE(EditActive);
  EXPECT_EQ(EditPrompt, "");
  // Loaded the same way as flights.txt, so only the name decides that this one stays open and
  // asks.
  LoadTextFile("other.txt");
  EditPrompt = kSaveQuestion;
  Draw();
  EXPECT_TRUE(EditActive);
  bool asked = false;
  const std::string question = kSaveQuestion;
  // The question is drawn without its last character, so the comparison drops it too.
  for (const auto& e : TextTraceLog) asked |= e.text == question.substr(0, question.size() - 1);
  EXPECT_TRUE(asked);
}

}  // namespace
