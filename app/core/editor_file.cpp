#include "app/core/editor_file.h"

#include "app/core/editor_state.h"
#include "app/core/file_checks.h"
#include "app/core/run_log.h"
#include "app/core/simulator_files.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = plat::LowerCp1252(c);
  return out;
}

// The run log by any of its names (".\\zqInst.log", "ZQINST.LOG").
bool IsRunLogName(std::string_view name) {
  const size_t slash = name.find_last_of("\\/");
  return Lower(slash == std::string_view::npos ? name : name.substr(slash + 1)) ==
         Lower(RunLogFileName());
}

}  // namespace

void LoadTextFile(std::string_view fileName, int16_t column, int16_t line) {
  if (EditActive) return;
  // Read first: what stands at the name and is no file (a folder, a named
  // pipe, a device), or a file that cannot be read, leaves the editor
  // closed and its state as it was, and is said at once, not at a save.
  const std::string path = plat::ResolvePath(fileName);
  if (const std::string why = ReadRefusal(path); !why.empty() && why != "missing") {
    ShowNotOpened(fileName, why);
    return;
  }
  const bool exists = FileExists(fileName);
  std::string text;
  if (exists && !plat::ReadFileBytes(path, text)) {
    ShowNotOpened(fileName, plat::LastFileError());
    return;
  }

  // The run log is written in UTF-8 for any viewer; the editor shows
  // Windows-1252.
  if (IsRunLogName(fileName)) text = plat::Utf8ToCp1252(text);

  EditReadOnly = false;
  EditCursorCol = 1;
  EditCursorLine = 1;
  EditLoaded = false;
  EditFileName = std::string(fileName);

  const std::string key = Lower(fileName);
  bool found = false;
  for (size_t i = 1; i < EditPositions.size(); ++i) {
    if (EditPositions[i].FileName == key) {
      EditCursorCol = EditPositions[i].CursorCol;
      EditCursorLine = EditPositions[i].CursorLine;
      found = true;
      break;
    }
  }
  if (!found) {
    if (EditPositions.empty()) EditPositions.resize(1);
    EditPositions.push_back({key, 1, 1, 0});
  }
  if (column != 0) EditCursorCol = column;
  if (line != 0) EditCursorLine = line;

  for (auto* list : {&EditLines, &EditUndo1, &EditUndo2, &EditUndo3, &EditUndo4, &EditLinesCopy}) {
    list->resize(1);
  }
  if (exists) {
    const std::string find = Lower(EditFindText);
    for (std::string& l : plat::SplitLines(text)) {
      EditLines.push_back(std::move(l));
      if (!EditFindText.empty() && Lower(EditLines.back()).find(find) != std::string::npos) {
        EditCursorLine = static_cast<int32_t>(EditLines.size() - 1);
        EditCursorCol = static_cast<int32_t>(EditFindText.size()) + 1;
        EditLastFind = EditFindText;
        EditFindText.clear();
      }
    }
  }
  // A missing (or empty) file starts with one line to type into.
  if (EditLines.size() == 1) EditLines.emplace_back();
  EditLinesAtLoad = EditLines;

  EditLoaded = true;
  EditActive = true;
  EditSelCol = 0;
  EditSelLine = 0;
  EditTopLine = 0;
}

void Announce(std::string_view, std::string_view, double) {}
