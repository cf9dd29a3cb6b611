#include "app/ui/editor/editor_save.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/core/editor_state.h"
#include "app/core/run_log.h"
#include "app/core/setters_state.h"
#include "app/core/status_line.h"
#include "app/map/map_frame.h"
#include "app/ui/editor/editor_buffer.h"
#include "app/ui/editor/editor_keys.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

fs::path Canonical(const fs::path& p) {
  std::error_code ec;
  fs::path out = fs::weakly_canonical(fs::absolute(p, ec), ec);
  return ec ? fs::path() : out;
}

bool Within(const fs::path& path, const fs::path& root) {
  if (root.empty() || path.empty()) return false;
  const fs::path rel = path.lexically_relative(root);
  return !rel.empty() && *rel.begin() != "..";
}

std::string FileText(const std::vector<std::string>& lines = EditLines) {
  std::string text;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const size_t end = line.find_last_not_of(' ');
    text.append(line, 0, end == std::string::npos ? 0 : end + 1);
    text += "\r\n";
  }
  return text;
}

}  // namespace

bool EditorTextChanged() {
  return FileText() != FileText(EditLinesAtLoad);
}

bool EditorMaySave(std::string_view fileName) {
  const std::string resolved = plat::ResolvePath(fileName);
  if (resolved.empty()) return false;
  // Where the name itself lies, not where a link there leads: a file linked
  // into the working folder is saved as every save writes a link's file (the
  // link kept, the file it names written), wherever that file is.
  const fs::path named(resolved);
  const fs::path leaf = named.filename();
  if (leaf.empty() || leaf == "." || leaf == "..") return false;
  const fs::path folder = Canonical(named.has_parent_path() ? named.parent_path() : fs::path("."));
  if (folder.empty()) return false;
  const fs::path target = folder / leaf;
  std::error_code ec;
  if (Within(target, Canonical(fs::current_path(ec)))) return true;
  for (const plat::MountPoint& m : plat::MountPoints())
    if (Within(target, Canonical(m.localFolder))) return true;
  return false;
}

void SaveEdit() {
  ClearSelection();
  std::string why;
  if (EditViewOnly())
    why = "a file to view only";
  else if (!EditorMaySave(EditFileName))
    why = "outside the working folder";
  else if (!plat::WriteFileAtomic(plat::ResolvePath(EditFileName), FileText()))
    why = plat::LastFileError();
  if (!why.empty()) {
    WriteLog("cannot save " + EditFileName + ": " + why);
    ShowNotSaved("SAVE FAILED", why, EditFileName);
    return;
  }
  std::string key = EditFileName;
  for (char& c : key) c = plat::LowerCp1252(c);
  for (size_t i = 1; i < EditPositions.size(); ++i) {
    if (EditPositions[i].FileName != key) continue;
    EditPositions[i].CursorCol = EditCursorCol;
    EditPositions[i].CursorLine = EditCursorLine;
    EditPositions[i].TopLine = EditTopLine;
  }
  ShowStatusPath("Saved ", EditFileName);
  EditActive = false;
  EditCursorCol = 1;
  EditCursorLine = 1;
  FormPaint();
}
