// The text editor's keys and typed characters on small buffers, driven
// through the real window's key events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/core/editor_file.h"
#include "app/core/editor_state.h"
#include "app/core/setters_state.h"
#include "app/ui/editor/editor_buffer.h"
#include "app/ui/editor/editor_view_state.h"
#include "platform/clipboard.h"
#include "tests/ui/key_events_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class EditorKeys : public uitest::KeyEvents {
 protected:
  // Opens a buffer of the given lines with the cursor at (line, col).
  void Open(const Lines& lines, int32_t line = 1, int32_t col = 1) {
    EditActive = true;
    EditFileName = "notes.txt";
    EditLines = {""};
    EditLines.insert(EditLines.end(), lines.begin(), lines.end());
    EditCursorLine = line;
    EditCursorCol = col;
    EditSelLine = EditSelCol = 0;
  }
  static Lines Text() { return Lines(EditLines.begin() + 1, EditLines.end()); }
  // Shift pressed on its own (anchors a selection), then a key with Shift.
  void ShiftKey(SDL_Keycode sym) {
    PushKey(true, SDLK_LSHIFT, KMOD_LSHIFT);
    Key(sym, KMOD_LSHIFT);
    PushKey(false, SDLK_LSHIFT, 0);
    plat::PumpEventsOnce();
  }
};

TEST_F(EditorKeys, SearchWrapsAndSelectsWithoutRegardToCase) {
  Lines lines(20, "x");
  lines[2] = "..ABC..";
  Open(lines, 10);
  Key(SDLK_f, KMOD_LCTRL);
  Type("abc");
  EXPECT_EQ(EditFindText, "?abc");
  EXPECT_EQ(Text(), lines);  // typed into the prompt only
  Key(SDLK_RETURN);
  EXPECT_EQ(EditFindText, "");
  EXPECT_EQ(EditSelLine, 3);
  EXPECT_EQ(EditSelCol, 3);
  EXPECT_EQ(EditCursorLine, 3);
  EXPECT_EQ(EditCursorCol, 6);
  EXPECT_EQ(EditLastFind, "abc");

  // F3 finds the next one (none other: the same line again, wrapping).
  EditCursorLine = 15;
  Key(SDLK_F3);
  EXPECT_EQ(EditCursorLine, 3);
}

TEST_F(EditorKeys, F3WithoutAnEarlierSearchDoesNothing) {
  Open({"abc", "def"}, 2, 2);
  Key(SDLK_F3);
  EXPECT_EQ(EditCursorLine, 2);
  EXPECT_EQ(EditSelLine, 0);
}

TEST_F(EditorKeys, CursorAndSelectionKeys) {
  Open({"one", "two", "three", "four", "five"}, 4, 2);
  ShiftKey(SDLK_UP);  // on the anchor line: two up, the anchor one up
  EXPECT_EQ(EditCursorLine, 2);
  EXPECT_EQ(EditSelLine, 3);
  EXPECT_EQ(EditSelCol, 2);

  Key(SDLK_DOWN);  // a plain key clears the selection
  EXPECT_EQ(EditSelCol, 0);
  EXPECT_EQ(EditLines[3], "three ");  // the cursor line ends in one blank

  Key(SDLK_HOME, KMOD_LCTRL);
  EXPECT_EQ(EditCursorLine, 1);
  Key(SDLK_UP);  // kept on line 1
  EXPECT_EQ(EditCursorLine, 1);
  Key(SDLK_END, KMOD_LCTRL);
  EXPECT_EQ(EditCursorLine, 5);
  Key(SDLK_DOWN);  // below the text: one new line
  EXPECT_EQ(EditLastLine(), 6);
}

TEST_F(EditorKeys, BackspaceAtColumnOneDoesNotJoin) {
  Open({"abcd", "ef"}, 2, 1);
  Key(SDLK_BACKSPACE);
  EXPECT_EQ(Text(), (Lines{"abcd", "ef"}));
  EXPECT_EQ(EditCursorLine, 1);
  EXPECT_EQ(EditCursorCol, 3);
  Key(SDLK_BACKSPACE);
  EXPECT_EQ(EditLines[1], "acd");
}

TEST_F(EditorKeys, DeleteJoinsRemovesAndUndoRestoresFourLevels) {
  Open({"ab", "cd", "   ", "ef"}, 1, 3);
  Key(SDLK_DELETE);  // past the text: the next line joins
  EXPECT_EQ(Text(), (Lines{"abcd", "   ", "ef"}));
  EditCursorLine = 2;
  Key(SDLK_DELETE);  // a blank line goes
  EXPECT_EQ(Text(), (Lines{"abcd", "ef"}));
  EditCursorLine = 1;
  EditCursorCol = 1;
  Key(SDLK_DELETE);
  Key(SDLK_DELETE);
  EXPECT_EQ(Text(), (Lines{"cd", "ef"}));
  Key(SDLK_DELETE);  // a fifth edit: the oldest level is gone
  EXPECT_EQ(Text(), (Lines{"d", "ef"}));

  const std::vector<Lines> back = {
      {"cd", "ef"}, {"bcd", "ef"}, {"abcd", "ef"}, {"abcd", "   ", "ef"}, {"abcd", "   ", "ef"}};
  for (const Lines& expected : back) {
    Key(SDLK_z, KMOD_LCTRL);
    EXPECT_EQ(Text(), expected);  // undo restores only, it deletes nothing
  }
}

TEST_F(EditorKeys, SelectionDeleteAndCutCopyExactlyWhatGoes) {
  Open({"abcdef", "ghijkl"}, 1, 2);
  ShiftKey(SDLK_RIGHT);
  ShiftKey(SDLK_RIGHT);
  Key(SDLK_x, KMOD_LCTRL);
  EXPECT_EQ(Text(), (Lines{"adef", "ghijkl"}));
  EXPECT_EQ(EditClipLines, (Lines{"", "bc"}));
  EXPECT_EQ(plat::ClipboardText(), "bc\r\n");
  Key(SDLK_z, KMOD_LCTRL);  // the cut saved a level
  EXPECT_EQ(Text(), (Lines{"abcdef", "ghijkl"}));
}

TEST_F(EditorKeys, IndentAndOutdent) {
  Open({"a", "\tb", "  c"}, 1, 1);
  EditSelLine = 3;
  EditSelCol = 1;
  Key(SDLK_TAB);
  EXPECT_EQ(Text(), (Lines{"\ta", "\t\tb", "\t  c"}));
  Key(SDLK_TAB, KMOD_LSHIFT);
  Key(SDLK_TAB, KMOD_LSHIFT);
  EXPECT_EQ(Text(), (Lines{"a", "b", "c"}));
  Open({"\t"}, 1, 1);
  EditSelLine = EditSelCol = 1;
  Key(SDLK_TAB, KMOD_LSHIFT);
  EXPECT_EQ(Text(), (Lines{" "}));
  Open({"ab"}, 1, 4);  // no selection: a TAB at the cursor, the line padded
  Key(SDLK_TAB);
  EXPECT_EQ(Text(), (Lines{"ab \t "}));
  EXPECT_EQ(EditCursorCol, 5);
}

TEST_F(EditorKeys, PasteTakesTheSystemTextWithAnyLineEnds) {
  struct Row {
    const char* name;
    const char* text;
  } rows[] = {{"CR LF between", "a\r\nb"}, {"CR LF after each", "a\r\nb\r\n"}, {"LF only", "a\nb\n"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Open({"x", "y"}, 2, 1);
    EditClipLines = {"", "abc stale"};  // the editor's own, older copy
    plat::SetClipboardText(r.text);
    Key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(Text(), (Lines{"x", "a", "b", "y"}));
    EXPECT_EQ(EditCursorLine, 4);
  }
  plat::ClearClipboard();
  Open({"x"}, 1, 1);
  EditClipLines = {"", "own"};
  Key(SDLK_v, KMOD_LCTRL);  // nothing on the system clipboard: the editor's copy
  EXPECT_EQ(Text(), (Lines{"own", "x"}));
}

TEST_F(EditorKeys, EnterSplitsAndTypingPads) {
  Open({"ab"}, 1, 5);
  Letter('A', KMOD_LSHIFT);
  EXPECT_EQ(EditLines[1], "ab  A ");  // padded to the cursor, then inserted
  EXPECT_EQ(EditCursorCol, 6);
  Type(":$");  // characters the editor does not type
  EXPECT_EQ(EditLines[1], "ab  A ");
  EditCursorCol = 3;
  Key(SDLK_RETURN);
  EXPECT_EQ(Text(), (Lines{"ab", "  A "}));
  EXPECT_EQ(EditCursorLine, 2);
  EXPECT_EQ(EditCursorCol, 1);
}

TEST_F(EditorKeys, SaveQuestionAnswers) {
  Open({"x"});
  Key(SDLK_ESCAPE);
  EXPECT_EQ(EditPrompt, kSaveQuestion);
  Key(SDLK_ESCAPE);
  EXPECT_EQ(EditPrompt, "");
  EXPECT_TRUE(EditActive);
  Key(SDLK_ESCAPE);
  Key(SDLK_n);
  EXPECT_FALSE(EditActive);
  EXPECT_EQ(folder_.read("notes.txt"), "<missing>");

  LoadTextFile("Logbook.txt");  // a log: closes at once, never saved
  ASSERT_TRUE(EditActive);
  Key(SDLK_ESCAPE);
  EXPECT_FALSE(EditActive);
  EXPECT_EQ(folder_.read("Logbook.txt"), "<missing>");
}

// A file opened as a user opens it: Esc with nothing changed closes without
// the question; a save that fails keeps the editor open, and the "y" that
// answered is not typed into the text (nor saved later).
TEST_F(EditorKeys, TheSaveQuestionOnlyWhenThereIsSomethingToSave) {
  folder_.write("notes.txt", "first\r\nsecond\r\n");
  LoadTextFile("notes.txt");
  ASSERT_TRUE(EditActive);
  Key(SDLK_DOWN);
  Key(SDLK_END);  // moves only: nothing to save
  Key(SDLK_ESCAPE);
  EXPECT_EQ(EditPrompt, "");
  EXPECT_FALSE(EditActive);

  LoadTextFile("notes.txt");
  Type("A");
  // The file cannot be replaced now: a save fails.
  std::remove(folder_.at("notes.txt").c_str());
  folder_.write("notes.txt/in the way", "x");
  Key(SDLK_ESCAPE);
  ASSERT_EQ(EditPrompt, kSaveQuestion);
  Letter('y');
  EXPECT_TRUE(EditActive);
  EXPECT_EQ(StatusText, "SAVE FAILED, A FOLDER, NOT A FILE: notes.txt");
  EXPECT_EQ(StatusSeconds, 5);
  EXPECT_EQ(Text(), (Lines{"Afirst", "second"}));
  Type("b");  // typing goes on as before
  EXPECT_EQ(Text(), (Lines{"Abfirst", "second"}));
}

}  // namespace
