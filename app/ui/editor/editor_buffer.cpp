/*
 * Edits the text held in EditLines, where slot 0 is unused, so that line numbers and vector
 * indexes agree; columns count from 1 as well. The operations share the cursor and a selection
 * anchor (EditSelLine, EditSelCol), with 0 meaning no selection, and the selected range runs
 * between the two in either direction. Copied text, undo levels and pasted text keep the same
 * unused slot 0. A copy goes both to the system clipboard and to EditClipLines, and pasting splits
 * the system text back into that form.
 */
#include "app/ui/editor/editor_buffer.h"

#include <algorithm>

#include "app/core/editor_state.h"
#include "app/ui/editor/editor_view_state.h"
#include "platform/clipboard.h"
#include "platform/files.h"

namespace {

constexpr char kTab = '\t';

bool HasLine(int32_t i) {
  return i >= 1 && i <= EditLastLine();
}
std::string* CursorLineText() {
  return HasLine(EditCursorLine) ? &EditLines[static_cast<size_t>(EditCursorLine)] : nullptr;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = plat::LowerCp1252(c);
  return out;
}

// The cursor may stand right of the line's end; filling with spaces first keeps the insert
// position within the string.
void PadTo(std::string& line, int32_t length) {
  if (static_cast<int32_t>(line.size()) < length) line.resize(static_cast<size_t>(length), ' ');
}

// Removes the characters from column a up to the one before column b
// (a < b, columns from 1), as far as the line has them.
void EraseColumns(std::string& line, int32_t a, int32_t b) {
  // With a = 2 and b = 4, "ABCDE" loses two characters from index 1 and becomes "ADE". A range
  // running past the end is cut off there by erase.
  const auto from = static_cast<size_t>(std::max(a, 1) - 1);
  if (from >= line.size() || b <= a) return;
  line.erase(from, static_cast<size_t>(b - std::max(a, 1)));
}

std::string Columns(const std::string& line, int32_t a, int32_t b) {
  const auto from = static_cast<size_t>(std::max(a, 1) - 1);
  if (from >= line.size() || b <= a) return {};
  return line.substr(from, static_cast<size_t>(b - std::max(a, 1)));
}

// A vector holding just the unused slot 0 counts as empty.
bool HoldsLines(const std::vector<std::string>& lines) {
  return lines.size() > 1;
}

// Skips slot 0 of the given lines, which therefore must have at least that slot. Line
// EditLastLine() + 1 is accepted and appends.
void InsertLinesAbove(int32_t at, const std::vector<std::string>& lines) {
  at = std::clamp(at, 1, EditLastLine() + 1);
  EditLines.insert(EditLines.begin() + at, lines.begin() + 1, lines.end());
}

}  // namespace

int32_t EditLastLine() {
  return static_cast<int32_t>(EditLines.size()) - 1;
}

// Brings cursor and view back into range after edits that move them freely. The resize has to come
// first, since clamp needs an upper bound of at least 1. The column gets no upper limit, because
// typing pads the line up to it.
void KeepCursorInText() {
  if (EditLines.size() < 2) EditLines.resize(2);  // always one line to stand on
  EditCursorLine = std::clamp(EditCursorLine, 1, EditLastLine());
  EditCursorCol = std::max(EditCursorCol, 1);
  EditTopLine = std::max(EditTopLine, 0);
}

void ClearSelection() {
  EditSelCol = 0;
  EditSelLine = 0;
}

// Searches without regard to case from the line below the cursor, wraps to the top and ends with
// the cursor's own line, so a repeated search moves on to the next matching line. The first match
// in a line is taken.
void RunSearch() {
  // The first character of EditFindText is not part of the searched text; min keeps substr from
  // throwing when the string is empty.
  const std::string text = EditFindText.substr(std::min<size_t>(1, EditFindText.size()));
  EditLastFind = text;
  if (text.empty()) return;
  const std::string find = Lower(text);
  const int32_t n = EditLastLine();
  auto tryLine = [&](int32_t line) {
    const size_t at = Lower(EditLines[static_cast<size_t>(line)]).find(find);
    if (at == std::string::npos) return false;
    const auto col = static_cast<int32_t>(at) + 1;
    // Selects the match: found at index 4 with three characters, it puts the anchor at column 5
    // and the cursor at column 8, just behind it.
    EditSelLine = line;
    EditSelCol = col;
    EditCursorLine = line;
    EditCursorCol = col + static_cast<int32_t>(text.size());
    // May go below 0 for a match near the top; KeepCursorInText raises it to 0.
    EditTopLine = line - 15;
    return true;
  };
  for (int32_t line = EditCursorLine + 1; line <= n; ++line)
    if (tryLine(line)) return;
  for (int32_t line = 1; line <= std::min(EditCursorLine, n); ++line)
    if (tryLine(line)) return;
}

namespace {

template <class F>
void ForSelectedLines(F&& f) {
  const int32_t a = std::min(EditCursorLine, EditSelLine), b = std::max(EditCursorLine, EditSelLine);
  for (int32_t i = std::max(a, 1); i <= std::min(b, EditLastLine()); ++i)
    f(EditLines[static_cast<size_t>(i)]);
}

}  // namespace

void IndentSelection() {
  ForSelectedLines([](std::string& line) { line.insert(line.begin(), kTab); });
}

void OutdentSelection() {
  ForSelectedLines([](std::string& line) {
    if (!line.empty() && line[0] == kTab) {
      line.erase(0, 1);
      if (line.empty()) line.assign(1, ' ');
    } else {
      // Without a leading tab, the whole run of leading spaces goes, not one step of it; a line of
      // nothing but spaces becomes empty.
      line.erase(0, line.find_first_not_of(' ') == std::string::npos ? line.size()
                                                                       : line.find_first_not_of(' '));
    }
  });
}

void InsertTab() {
  std::string* line = CursorLineText();
  if (!line) return;
  // On "AB" with the cursor at column 5 the line is first padded to five characters, then the tab
  // goes in at index 4.
  PadTo(*line, EditCursorCol);
  line->insert(static_cast<size_t>(EditCursorCol - 1), 1, kTab);
  ++EditCursorCol;
}

void SplitLineAtCursor() {
  std::string* line = CursorLineText();
  if (line) {
    const auto at = std::min(static_cast<size_t>(std::max(EditCursorCol, 1) - 1), line->size());
    std::string rest = line->substr(at);
    line->resize(at);
    // The insert may reallocate EditLines, so the line pointer must not be used after it. "ABCDE"
    // split at column 3 leaves "AB" here and "CDE" below.
    EditLines.insert(EditLines.begin() + EditCursorLine + 1, std::move(rest));
  }
  ++EditCursorLine;
  EditCursorCol = 1;
}

void BackspaceAtCursor() {
  if (EditCursorCol <= 1) {
    --EditCursorLine;
    if (HasLine(EditCursorLine))
      EditCursorCol = static_cast<int32_t>(EditLines[static_cast<size_t>(EditCursorLine)].size()) - 1;
    return;
  }
  // Right of the line's end EraseColumns finds nothing to remove, and just the column moves.
  if (std::string* line = CursorLineText()) EraseColumns(*line, EditCursorCol - 1, EditCursorCol);
  --EditCursorCol;
}

// Removes a selection across lines, a selection within one line or, without a selection, what is
// at the cursor. SelectionToDelete gathers the same lines and columns for a cut, so a change to
// the ranges here has to be made there too.
void DeleteAtCursor() {
  if (EditSelCol != 0 && EditSelLine != EditCursorLine) {
    if (EditCursorLine < EditSelLine) std::swap(EditCursorLine, EditSelLine);
    const int32_t from = std::max(EditSelLine, 1), to = std::min(EditCursorLine, EditLastLine() + 1);
    // Drops the lines from the top one up to the one before the bottom one; the bottom line
    // thereby moves to the top line's number, where the column range is then removed.
    if (from < to) EditLines.erase(EditLines.begin() + from, EditLines.begin() + to);
    EditCursorLine = EditSelLine;
    if (std::string* line = CursorLineText())
      EraseColumns(*line, std::min(EditSelCol, EditCursorCol), std::max(EditSelCol, EditCursorCol));
    EditCursorCol = EditSelCol;
  } else if (EditSelCol != 0) {
    if (std::string* line = CursorLineText())
      EraseColumns(*line, std::min(EditSelCol, EditCursorCol), std::max(EditSelCol, EditCursorCol));
    // The cursor ends at the left end of the removed range, whichever way the selection was made.
    if (EditCursorCol > EditSelCol) EditCursorCol = EditSelCol;
  } else if (std::string* line = CursorLineText()) {
    const size_t lastText = line->find_last_not_of(' ');
    if (lastText == std::string::npos) {
      EditLines.erase(EditLines.begin() + EditCursorLine);
    } else if (static_cast<size_t>(EditCursorCol) > lastText + 1) {
      if (HasLine(EditCursorLine + 1)) {
        *line += EditLines[static_cast<size_t>(EditCursorLine + 1)];
        EditLines.erase(EditLines.begin() + EditCursorLine + 1);
      }
    } else {
      line->erase(static_cast<size_t>(EditCursorCol - 1), 1);
    }
  }
  ClearSelection();
}

void TypeCharacter(char c) {
  // While a search text is being entered, typed characters extend it and leave the document alone.
  if (!EditFindText.empty()) {
    EditFindText += c;
    return;
  }
  std::string* line = CursorLineText();
  if (!line) return;
  PadTo(*line, EditCursorCol);
  line->insert(static_cast<size_t>(EditCursorCol - 1), 1, c);
  ++EditCursorCol;
  ClearSelection();
}

std::vector<std::string> SelectionLines() {
  std::vector<std::string> out(1);
  if (EditSelLine == 0) return out;
  const int32_t a = EditSelLine, c = EditCursorLine;
  for (int32_t i = std::min(a, c); i <= std::max(a, c); ++i)
    out.push_back(HasLine(i) ? EditLines[static_cast<size_t>(i)] : std::string());
  if (a < c) {
    if (EditCursorCol <= 1) {
      out.pop_back();
    } else {
      std::string& last = out.back();
      last = last.substr(0, std::min(last.size(), static_cast<size_t>(EditCursorCol - 1)));
    }
  }
  return out;
}

std::vector<std::string> SelectionToDelete() {
  std::vector<std::string> out(1);
  if (EditSelCol == 0) return out;
  const int32_t top = std::min(EditSelLine, EditCursorLine), bottom = std::max(EditSelLine, EditCursorLine);
  for (int32_t i = top; i < bottom; ++i)
    if (HasLine(i)) out.push_back(EditLines[static_cast<size_t>(i)]);
  const std::string last = HasLine(bottom) ? EditLines[static_cast<size_t>(bottom)] : std::string();
  out.push_back(Columns(last, std::min(EditSelCol, EditCursorCol), std::max(EditSelCol, EditCursorCol)));
  return out;
}

void SaveUndoLevel() {
  // Oldest first, or a level would be overwritten before it had moved on.
  EditUndo4 = std::move(EditUndo3);
  EditUndo3 = std::move(EditUndo2);
  EditUndo2 = std::move(EditUndo1);
  EditUndo1 = EditLines;
}

// Restores the newest level and moves the older ones up. An empty level does not replace a held
// one, so repeated undo comes to rest on the oldest text. The text being replaced is not saved.
void Undo() {
  if (!HoldsLines(EditUndo1)) return;
  EditLines = EditUndo1;
  if (HoldsLines(EditUndo2)) EditUndo1 = EditUndo2;
  if (HoldsLines(EditUndo3)) EditUndo2 = EditUndo3;
  if (HoldsLines(EditUndo4)) EditUndo3 = EditUndo4;
}

namespace {

void CopyLines(std::vector<std::string> lines) {
  std::string text;
  // Must run before lines is moved away below.
  for (size_t i = 1; i < lines.size(); ++i) text += lines[i] + "\r\n";
  EditClipLines = std::move(lines);
  plat::ClearClipboard();
  plat::SetClipboardText(text);
}

}  // namespace

void CopySelection() {
  CopyLines(SelectionLines());
}

void CutSelection() {
  SaveUndoLevel();
  CopyLines(SelectionToDelete());
  // Comes last, since it removes the text and clears the selection that SelectionToDelete reads.
  DeleteAtCursor();
}

// Takes CR, LF or the pair as one line end. A final line end adds no empty line, so "A\r\nB\r\n"
// gives "A" and "B", matching what CopyLines writes.
std::vector<std::string> SplitClipboardText(std::string_view text) {
  std::vector<std::string> lines(1);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  if (lines.size() == 1) lines.emplace_back();  // an empty text: one empty line
  return lines;
}

void PasteClipboard() {
  const std::string system = plat::ClipboardText();
  // What the system clipboard holds wins; the editor's own copy stands in
  // only when the system has none.
  if (!system.empty()) {
    EditClipLines = SplitClipboardText(system);
  } else if (!HoldsLines(EditClipLines)) {
    EditClipLines = {std::string(), std::string()};
  }
  const int32_t at = std::clamp(EditCursorLine, 1, EditLastLine() + 1);
  InsertLinesAbove(at, EditClipLines);
  EditCursorLine = at + static_cast<int32_t>(EditClipLines.size()) - 1;
}
