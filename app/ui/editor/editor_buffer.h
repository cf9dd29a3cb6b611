// The text editor's edits of its buffer (EditLines, lines 1..n, element 0
// unused), cursor and selection (EditCursorLine/Col, EditSelLine/Col, all
// from 1; the column may lie past the end of its line). Each function is
// one command of the editor's keys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Number of text lines (the buffer's upper bound).
int32_t EditLastLine();
// The cursor kept within the text: line 1..last, column and top line >= 1
// and >= 0.
void KeepCursorInText();
void ClearSelection();

// Search for EditFindText without its marker, letters compared without
// regard to case, from the line after the cursor's to the end, then from
// line 1 to the cursor's; the hit is selected and the cursor put after it.
void RunSearch();

void IndentSelection();
void OutdentSelection();
void InsertTab();
void SplitLineAtCursor();
// Backspace: at column 1 to one before the end of the line above (lines
// are not joined), else the character before the cursor goes.
void BackspaceAtCursor();
// The selection, else the blank line, the line join or the character at
// the cursor, goes (no undo level).
void DeleteAtCursor();
// Inserts a typed character at the cursor (the line padded with blanks up
// to the cursor first), or appends it to the open find prompt.
void TypeCharacter(char c);

// The selection's lines as the drawing shows them: from the upper to the
// lower selected line, whole, except that the cursor's line is cut before
// the cursor when the anchor is above it. Empty without a selection.
std::vector<std::string> SelectionLines();
// Exactly the text DeleteAtCursor removes for the current selection.
std::vector<std::string> SelectionToDelete();

void SaveUndoLevel();
void Undo();
// Copy (the selection's lines to the editor's and the system clipboard,
// each followed by CR LF), cut (an undo level, the removed text copied,
// then removed) and paste (above the cursor's line).
void CopySelection();
void CutSelection();
void PasteClipboard();

// System clipboard text split into lines at CR LF, CR or LF; a last
// terminator gives no further line; a text without one is one line.
std::vector<std::string> SplitClipboardText(std::string_view text);
