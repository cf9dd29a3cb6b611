#include "app/instructor/systems/ata_page_builder.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "app/core/config_text.h"
#include "app/core/convert.h"
#include "app/core/file_checks.h"
#include "app/core/run_log.h"
#include "app/core/text_case.h"
#include "app/core/text_utils.h"
#include "platform/files.h"

namespace {

using Lines = std::vector<std::string>;

std::string Path(const std::string& windowsName) {
  return plat::ResolvePath(windowsName);
}

Lines SplitLines(const std::string& bytes) {
  return plat::SplitLines(bytes);
}

std::string Joined(const Lines& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

bool Contains(const std::string& s, std::string_view part) {
  return s.find(part) != std::string::npos;
}

void ReplaceFirstOf(std::string& s, std::string_view what, std::string_view with) {
  const size_t at = s.find(what);
  if (at != std::string::npos) s.replace(at, what.size(), with);
}

std::string ChapterTitle(const std::string& ref) {
  std::string title = ref.size() > 9 ? ref.substr(9) : std::string();
  for (int i = 0; i < 3; ++i) ReplaceFirstOf(title, " / ", "/");
  for (int i = 0; i < 2; ++i) ReplaceFirstOf(title, "/", " ");
  ReplaceFirstOf(title, "PROTECTION", "PROT");
  ReplaceFirstOf(title, " SYSTEMS", "");
  return title;
}

void ChapterLine(const std::string& line, Lines& index) {
  const std::string ref = FieldComma(line, 2);
  std::string page;
  for (char c : ref.substr(0, 6)) {
    if (c != ' ') page += c;
  }
  const std::string chapter = page.size() >= 2 ? page.substr(page.size() - 2) : page;
  if (ref.size() < 9) WriteLog("ata table: chapter line without a title: " + line);
  index.push_back(chapter + " " + ChapterTitle(ref) + "=,goto," + page);
}

void ItemLine(const std::string& line, std::string& previousChapter, Lines& pages) {
  std::string label = FieldComma(line, 2);
  const std::string args = FieldComma(line, 8);
  const std::string chapter = FieldComma(line, 9);
  const std::string section = FieldComma(line, 10);
  const std::string subject = FieldComma(line, 11);
  const double count = Val(FieldComma(line, 12));
  const std::string modes = FieldComma(line, 13);

  if (chapter != previousChapter) {
    pages.push_back("");
    pages.push_back("page,ATA" + chapter);
  }
  const std::string code = chapter + section + subject;
  const bool direct = section == "0";
  if (direct) ReplaceFirstOf(label, "/", "\\");
  ReplaceFirstOf(label, "|", "/");
  pages.push_back(label + "=," + chapter + "-" + section + "-" + subject);

  auto mode = [&](const std::string& name, int i) {
    const std::string n = code + std::to_string(i);
    pages.push_back(name + "|" + n + (direct ? ",AtaCode," + n : ",?," + n + "," + args));
  };
  if (count != 0) {
    for (int i = 1; i <= count && i < 1000; ++i) {
      const std::string name = FieldBar(modes, i);
      mode(name.empty() ? "XXX" : name, i);
    }
  } else {
    mode(modes.empty() ? "ON" : modes, 0);
  }
  pages.push_back("return");
  previousChapter = chapter;
}

// Every file written to its scratch name beside it (its own name and
// ".building"), then all renamed; on any failure before that the scratch
// files are removed and no destination changes. A file that is a link is
// written where the link leads (beside the file it names), and the link
// stays. A scratch name that is not the builder's to use (what someone
// else put there, a file that cannot be replaced) is left as it is, said
// once (WriteScratchFile), and that file is saved without it, as any file
// is saved, before the others are renamed into place.
bool InstallAll(const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<std::string> targets, scratch;  // scratch "": saved without one
  std::string why;
  for (const auto& [path, bytes] : files) {
    const std::string target = plat::FileBehindLinks(path);
    const std::string temp = target + ".building";
    // What is no file there (a named pipe, a device) is not renamed over.
    if (path.empty())
      why = "no place to write it";
    else if (target.empty())
      why = plat::LastFileError();
    else if (plat::FileExists(target) && !plat::IsRegularFile(target))
      why = plat::OwnFileRefusal(target);
    else if (const plat::OwnWrite wrote = WriteScratchFile(temp, bytes, temp, path, "ata pages: ");
             wrote == plat::OwnWrite::kFailed)
      why = plat::LastFileError();
    else
      scratch.push_back(wrote == plat::OwnWrite::kWritten ? temp : "");
    if (!why.empty()) {
      WriteLog("ata pages: cannot write " + path + ": " + why);
      break;
    }
    targets.push_back(target);
  }
  // The files saved without a scratch name first: one that fails still
  // leaves the rest of the set as it was.
  for (size_t i = 0; why.empty() && i < scratch.size(); ++i) {
    if (!scratch[i].empty() || plat::WriteFileAtomic(targets[i], files[i].second)) continue;
    why = plat::LastFileError();
    WriteLog("ata pages: cannot write " + files[i].first + ": " + why);
  }
  if (!why.empty()) {
    for (const std::string& t : scratch) plat::RemoveOwnFile(t);
    return false;
  }
  bool ok = true;
  for (size_t i = 0; i < files.size(); ++i) {
    if (scratch[i].empty()) continue;
    std::error_code ec;
    std::filesystem::rename(scratch[i], targets[i], ec);
    if (ec) {
      WriteLog("ata pages: cannot install " + files[i].first);
      ok = false;
    }
  }
  return ok;
}

}  // namespace

bool BuildAtaPages(const std::string& type) {
  const std::string table = Path(".\\configs\\ata\\ata" + type + ".csv");
  const auto size = plat::FileSize(table);
  if (!size) LogUnreadableFile(table);  // a named pipe, a folder: said once
  if (!size || *size == 0) return false;
  std::string desc;
  if (!ReadConfigBytes(Path(".\\configs\\ata\\ata" + type + "desc.txt"), desc)) {
    WriteLog("ata pages: no description file for type " + type + "; pages not built");
    return false;
  }
  std::string bytes;
  if (!ReadConfigBytes(table, bytes)) return false;

  Lines index, pages;
  std::string previousChapter;
  for (const std::string& line : SplitLines(bytes)) {
    if (Contains(line, "1=ENT")) continue;
    if (Contains(line, ",ATA")) {
      ChapterLine(line, index);
      continue;
    }
    if (line.empty() || Contains(line, ",V1") || Contains(line, ",$")) continue;
    if (FieldComma(line, 2).find_first_not_of(' ') == std::string::npos) continue;
    ItemLine(line, previousChapter, pages);
  }
  for (const char* l : {"", "command,nofire", "command,nofail", "command,ata"}) pages.push_back(l);

  const std::string head = Joined(index), core = Joined(pages), all = head + core;
  if (static_cast<int64_t>(all.size()) > kMaxConfigFileBytes) {
    WriteLog("ata pages: the pages of type " + type +
             " not built: " + TooLargeReason(static_cast<int64_t>(all.size())) +
             "; the pages installed before are kept");
    return false;
  }
  return InstallAll({{Path(".\\configs\\ata\\atahead" + type + ".txt"), head},
                     {Path(".\\configs\\ata\\atacore" + type + ".txt"), core},
                     {Path(".\\configs\\ata\\ata" + type + ".txt"), all},
                     {Path(".\\configs\\ata" + type + ".txt"), all},
                     {Path(".\\configs\\ata" + type + "desc.txt"), desc},
                     {Path(".\\configs\\ata.txt"), all},
                     {Path(".\\configs\\atadesc.txt"), desc}});
}

namespace {

// Field 1 of a line is the keyword "page", whatever its case and blanks.
bool IsPageLine(const std::string& line) {
  return UpperCaseText(TrimBlanks(FieldComma(line, 1))) == "PAGE";
}

// The type's hand-written pages, configs/ata/ataextra<type>.txt, merged into
// the pages just built: its lines before its first "page" line join the
// chapter index (the loader finds the index only before the first page) and
// the rest follows the chapter pages. The built file and its two installed
// copies are replaced as a set; on any failure they keep the table's pages.
void AddExtraPages(const std::string& type) {
  const std::string extraPath = Path(".\\configs\\ata\\ataextra" + type + ".txt");
  if (!plat::FileExists(extraPath)) return;
  std::string extra, head, core, why;
  if (!ReadConfigBytesWhy(extraPath, extra, why)) {
    WriteLog("ata pages: the extra pages of type " + type + " not read: " + extraPath + ": " + why +
             "; the table's pages only");
    return;
  }
  if (!plat::ReadFileBytes(Path(".\\configs\\ata\\atahead" + type + ".txt"), head) ||
      !plat::ReadFileBytes(Path(".\\configs\\ata\\atacore" + type + ".txt"), core)) {
    WriteLog("ata pages: cannot read the extra pages of type " + type + "; the table's pages only");
    return;
  }
  Lines extraIndex, extraPages;
  for (const std::string& line : SplitLines(extra)) {
    (extraPages.empty() && !IsPageLine(line) ? extraIndex : extraPages).push_back(line);
  }
  const std::string all = head + Joined(extraIndex) + core + Joined(extraPages);
  // The merged file is read back as a configuration file: one its reader
  // would refuse must not replace pages that work.
  if (static_cast<int64_t>(all.size()) > kMaxConfigFileBytes) {
    WriteLog("ata pages: the extra pages of type " + type + " not merged: " + extraPath +
             " would make the pages " + TooLargeReason(static_cast<int64_t>(all.size())) +
             "; the table's pages only");
    return;
  }
  if (!InstallAll({{Path(".\\configs\\ata\\ata" + type + ".txt"), all},
                   {Path(".\\configs\\ata" + type + ".txt"), all},
                   {Path(".\\configs\\ata.txt"), all}})) {
    WriteLog("ata pages: the extra pages of type " + type + " are not installed");
  }
}

}  // namespace

void RebuildAtaPagesIfStale(const std::string& type) {
  if (type.empty()) return;
  const auto source = plat::FileMTime(Path(".\\configs\\ata\\ata" + type + ".csv"));
  if (!source) return;
  const auto extra = plat::FileMTime(Path(".\\configs\\ata\\ataextra" + type + ".txt"));
  const auto built = plat::FileMTime(Path(".\\configs\\ata\\ata" + type + ".txt"));
  if (built && *built >= *source && (!extra || *built >= *extra)) return;
  if (BuildAtaPages(type)) AddExtraPages(type);
}
