// The full-screen text editor's buffer and cursor, as the file loader sets
// them. The editor itself (drawing, keys, saving) is in ui/editor/.
// Lines and columns count from 1; element 0 of every line list is unused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The remembered cursor of one file opened during the run.
struct EditPosition {
  std::string FileName;    // lower-cased, as passed to LoadTextFile
  int32_t CursorCol = 1;
  int32_t CursorLine = 1;
  int32_t TopLine = 0;     // first line shown

  bool operator==(const EditPosition&) const = default;
};
// One record per file name opened in the run; element 0 unused.
extern std::vector<EditPosition> EditPositions;

extern std::string EditFileName;  // the file in the editor, as given
extern bool EditReadOnly;         // edit keys disabled
extern bool EditLoaded;           // the file has been read
extern bool EditActive;           // the editor is shown
// Cursor, first line shown and selection anchor (0 = no selection). 32-bit,
// so that a long log file can be walked to its end.
extern int32_t EditCursorCol, EditCursorLine, EditTopLine, EditSelCol, EditSelLine;
extern std::vector<std::string> EditLines;  // the buffer
extern std::vector<std::string> EditUndo1, EditUndo2, EditUndo3, EditUndo4;
extern std::vector<std::string> EditLinesCopy;  // the painter's copy
// The buffer as loaded: Esc on a text that still saves the same closes the
// editor without the save question.
extern std::vector<std::string> EditLinesAtLoad;
extern std::string EditFindText;  // a search applied to the next file loaded
extern std::string EditLastFind;  // the text of the last hit
