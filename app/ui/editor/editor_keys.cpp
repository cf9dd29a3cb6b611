// The editor's keys in three stages: the save question (Y, N, Esc), the
// find prompt (Esc, Backspace, Enter), then the commands by key code. The
// cursor is kept within the text after every key.
#include "app/ui/editor/editor_keys.h"

#include <algorithm>
#include <string_view>

#include "app/core/editor_state.h"
#include "app/core/run_log.h"
#include "app/ui/editor/editor_buffer.h"
#include "app/ui/editor/editor_save.h"
#include "app/ui/editor/editor_view_state.h"
#include "app/ui/keys/chain_steps.h"
#include "app/ui/keys/key_codes.h"
#include "platform/files.h"

using namespace vk;

namespace {

// Turns key codes and typed characters into edits, cursor moves and prompts of the text editor.
// While the editor is open, EditorChainKey passes a key to EditorKey, which offers it to the save
// question, then to the find prompt, and runs it as a command only if neither took it. Typed
// characters arrive separately through EditorCharacter, so the letter commands act only with Ctrl.
// Commands may push the cursor outside the text; KeepCursorInText brings it back afterwards.
std::string LowerBaseName(std::string_view name) {
  const size_t slash = name.find_last_of("\\/");
  std::string base(slash == std::string_view::npos ? name : name.substr(slash + 1));
  for (char& c : base) c = plat::LowerCp1252(c);
  return base;
}

// Stage A; true when it took the key.
bool SaveQuestionKey(int16_t key) {
  if (EditPrompt.empty()) return false;
  switch (key) {
    case kEsc:
      EditPrompt.clear();
      return true;
    case 'Y':
      EditPrompt.clear();
      EditAnswerKey = 'Y';
      // SaveEdit closes the editor only when the file was written. After a failure the editor
      // stays open with the question already gone, and Esc asks again.
      SaveEdit();
      return true;
    case 'N':
      EditPrompt.clear();
      EditAnswerKey = 'N';
      EditActive = false;
      return true;
    default:
      return false;
  }
}

// Stage B; true while the prompt is open.
bool FindPromptKey(int16_t key) {
  if (EditFindText.empty()) return false;
  if (key == kEsc) EditFindText.clear();
  // The marker at the front is never removed, because an empty EditFindText means the prompt is
  // closed.
  if (key == kBackspace && EditFindText.size() > 1) EditFindText.pop_back();
  if (key == kEnter) {
    if (EditFindText.size() > 1) RunSearch();
    EditFindText.clear();
  }
  // Also true for the Esc or Enter that just closed the prompt, so that key does not go on to ask
  // about saving or split a line.
  return true;
}

void AskToSave() {
  EditPrompt = kSaveQuestion;
  if (EditViewOnly() || !EditorTextChanged()) {
    // A log is only looked at, an unchanged text has nothing to save: it
    // closes without a question.
    EditPrompt.clear();
    EditActive = false;
  }
}

// After Up and Down: a cursor below the text gets one new line, the cursor
// line ends in exactly one blank, and the column stays within the line.
void AfterVerticalMove() {
  EditCursorLine = std::max(EditCursorLine, 1);
  if (EditCursorLine > EditLastLine()) {
    EditLines.emplace_back();
    EditCursorLine = EditLastLine();
  }
  // For example, "abc" with five blanks behind it and the cursor at column 9 becomes "abc" with
  // one blank and column 4. An empty line becomes a single blank, column 1.
  std::string& line = EditLines[static_cast<size_t>(EditCursorLine)];
  const size_t end = line.find_last_not_of(' ');
  line.resize(end == std::string::npos ? 0 : end + 1);
  line += ' ';
  EditCursorCol = std::min(EditCursorCol, static_cast<int32_t>(line.size()));
}

void PageDown(int16_t shift) {
  if (shift == 0) ClearSelection();
  const auto page = static_cast<int32_t>(EditVisibleLines);
  EditCursorLine = std::min(EditCursorLine + page, EditLastLine());
  // The top line moves only while text remains beyond the next page: with 60 lines it goes 0, 25,
  // 50 and stays there. Scroll brings the cursor's line into view when the frame is drawn.
  if (EditTopLine + page < EditLastLine()) EditTopLine += page;
}

void PageUp(int16_t shift) {
  if (shift == 0) ClearSelection();
  const auto page = static_cast<int32_t>(EditVisibleLines);
  EditCursorLine = std::max(EditCursorLine - page, 1);
  EditTopLine = std::max(EditTopLine - page, 0);
}

// Gives 0 for a line outside the text; KeepCursorInText then lifts the column back to 1.
int32_t CursorLineLength() {
  const int32_t l = EditCursorLine;
  return l >= 1 && l <= EditLastLine() ? static_cast<int32_t>(EditLines[static_cast<size_t>(l)].size())
                                       : 0;
}

// Stage C.
void CommandKey(int16_t key, int16_t shift) {
  const bool none = shift == 0;
  switch (key) {
    case kTab:
      if (EditSelLine == 0) {
        InsertTab();
      } else if (shift == kShift) {
        OutdentSelection();
      } else {
        IndentSelection();
      }
      break;
    case kF3:
      if (!EditLastFind.empty()) {
        // RunSearch expects the marker in front, so the last text is set up as if typed, then
        // emptied again so that no prompt opens.
        EditFindText.assign(1, '?');
        EditFindText += EditLastFind;
        RunSearch();
        EditFindText.clear();
      }
      break;
    case 'V':
      if (shift == kCtrl) PasteClipboard();
      break;
    case 'C':
      if (shift == kCtrl) CopySelection();
      break;
    case 'X':
      if (shift == kCtrl) CutSelection();
      break;
    case 'Z':
      if (shift == kCtrl) Undo();  // restores only
      break;
    case 'F':
      if (shift == kCtrl) EditFindText.assign(1, '?');
      break;
    case kShiftKey:
      // The anchor is set only when there is none, so the key repeating while held, or Shift
      // pressed again, extends the selection instead of restarting it.
      if (EditSelCol == 0) {
        EditSelCol = EditCursorCol;
        EditSelLine = EditCursorLine;
      }
      break;
    case kEnter:
      SplitLineAtCursor();
      break;
    case kEnd:
      if (none) ClearSelection();
      // The line changes first, so that the column below is taken from the last line's length.
      if (shift == kCtrl) EditCursorLine = EditLastLine();
      EditCursorCol = CursorLineLength();
      break;
    case kPageDown:
      PageDown(shift);
      break;
    case kPageUp:
      PageUp(shift);
      break;
    case kEsc:
      AskToSave();
      break;
    case kHome:
      if (none || shift == kCtrl) ClearSelection();
      if (shift == kCtrl) {
        EditTopLine = 0;
        EditCursorLine = 1;
      }
      EditCursorCol = 1;
      break;
    case kUp:
      if (none) {
        ClearSelection();
        if (EditCursorLine == EditTopLine + 1) --EditTopLine;
        --EditCursorLine;
      } else if (EditCursorLine == EditSelLine) {
        EditCursorLine -= 2;
        --EditSelLine;
      } else {
        --EditCursorLine;
      }
      AfterVerticalMove();
      break;
    case kDown:
      if (none) ClearSelection();
      ++EditCursorLine;
      AfterVerticalMove();
      break;
    case kLeft:
    case kRight:
      if (none) ClearSelection();
      // Neither end is checked here: column 0 is put back to 1 after the key, and a column past
      // the end is allowed, the line being padded when drawn.
      if (none || shift == kShift) EditCursorCol += key == kLeft ? -1 : 1;
      break;
    case kBackspace:
      if (none) ClearSelection();
      BackspaceAtCursor();
      break;
    case kDelete:
      // Has to come first, since DeleteAtCursor keeps no undo level itself.
      SaveUndoLevel();
      DeleteAtCursor();
      break;
    default:
      break;
  }
}

// The characters the editor types: letters, digits, the blank, the
// underscore, the double quote and . , ; ! & ? # ' + - > < = [ ( ] ) / \ *.
bool EditorAccepts(int16_t code) {
  // Checked before the narrowing to char, which would otherwise turn a code such as 321 into 65,
  // an 'A'.
  if (code < 0 || code > 255) return false;
  const char c = static_cast<char>(code);
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view(" _\".,;!&?#'+-><=[(])/\\*").find(c) != std::string_view::npos;
}

}  // namespace

bool EditViewOnly() {
  // Only the name without its folder counts, in any case, so a logbook.txt in any folder is
  // view-only.
  const std::string base = LowerBaseName(EditFileName);
  return EditReadOnly || base == "logbook.txt" || base == "flights.txt" ||
         base == LowerBaseName(RunLogFileName());
}

void EditorKey(int16_t& key, int16_t& shift) {
  if (!SaveQuestionKey(key) && !FindPromptKey(key)) CommandKey(key, shift);
  // A key that closed the editor leaves the cursor as it is.
  if (EditActive) KeepCursorInText();
}

void EditorCharacter(int16_t code) {
  if (!EditorAccepts(code)) return;
  TypeCharacter(static_cast<char>(code));
  KeepCursorInText();
}

bool EditorChainKey(int16_t& key, int16_t& shift) {
  if (!EditActive) return false;
  EditorKey(key, shift);
  return true;
}
