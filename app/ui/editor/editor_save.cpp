#include "app/ui/editor/editor_save.h"

#include <algorithm>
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

// Where p really lies: every link on the way followed, "." and ".." taken
// as the system takes them. Empty when it cannot be told.
fs::path Canonical(const fs::path& p) {
  std::error_code ec;
  fs::path out = fs::weakly_canonical(fs::absolute(p, ec), ec);
  return ec ? fs::path() : out;
}

// Where p says it lies: "." and ".." read as steps of the name (as Windows
// reads a name), no link looked at. Empty when it cannot be told.
fs::path AsNamed(const fs::path& p) {
  std::error_code ec;
  fs::path out = fs::absolute(p, ec).lexically_normal();
  if (ec) return {};
  if (!out.has_filename() && out.has_relative_path()) out = out.parent_path();  // "a/b/" as "a/b"
  return out;
}

bool Within(const fs::path& path, const fs::path& root) {
  if (root.empty() || path.empty()) return false;
  const fs::path rel = path.lexically_relative(root);
  return !rel.empty() && *rel.begin() != "..";
}

// Inside the working folder or a folder the mount points map, each folder
// taken as where it really lies, or as it is named.
bool InProgramFolders(const fs::path& target, fs::path (*place)(const fs::path&)) {
  std::error_code ec;
  if (Within(target, place(fs::current_path(ec)))) return true;
  for (const plat::MountPoint& m : plat::MountPoints())
    if (Within(target, place(m.localFolder))) return true;
  return false;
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
  const fs::path named(resolved);
  const fs::path leaf = named.filename();
  if (leaf.empty() || leaf == "." || leaf == "..") return false;
  // What is refused is a name that leads out of the program's folders by
  // its own words (".." past the folder, another drive, an absolute path).
  // A link on the way is the user's own: a folder kept elsewhere (configs
  // linked to a shared folder) or a file linked in is saved where it lies,
  // as every other save writes through a link and every reader reads.
  if (!InProgramFolders(AsNamed(named), AsNamed)) return false;
  // Past a linked folder, ".." steps back from where the link leads, not
  // from where the name says: a name with ".." must lie inside where it
  // really leads as well.
  const bool stepsBack =
      std::any_of(named.begin(), named.end(), [](const fs::path& step) { return step == ".."; });
  if (!stepsBack) return true;
  const fs::path folder = Canonical(named.has_parent_path() ? named.parent_path() : fs::path("."));
  return !folder.empty() && InProgramFolders(folder / leaf, Canonical);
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
