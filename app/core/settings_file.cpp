// Reading and writing the settings file, both driven by IniLayout().
//   ReadIniText / ReadIniFile / RestoreIniFromBackup  - start-up
//   IniRemark / BuildIniText / SaveIni                 - exit
#include "app/core/settings_file.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <type_traits>
#include <vector>

#include "app/core/config_text.h"
#include "app/core/convert.h"
#include "app/core/file_checks.h"
#include "app/core/run_log.h"
#include "app/core/settings_keys.h"
#include "app/core/settings_read_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/text_case.h"
#include "app/core/text_utils.h"
#include "platform/files.h"

namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string_view TrimTrailingBlanks(std::string_view s) {
  size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string_view{} : s.substr(0, e + 1);
}

bool IsYes(std::string_view value) {
  return std::string_view("yeson").find(value) != std::string_view::npos;
}

// A number that does not fit its variable is limited to the nearest value
// that does and noted in the run log, so that a bad line never stops the
// start-up.
struct ReadNumber {
  double v;               // the value, limited to the largest Double
  bool overflowed;        // the text's number was too large even for that
  std::string_view text;  // the value as written
};

void NoteLimited(std::string_view key, const ReadNumber& n, const std::string& stored) {
  const std::string read = n.overflowed ? std::string(n.text) : NumText(n.v);
  WriteLog("ini " + std::string(key) + "=" + read + " out of range, set to " + stored);
}

void StoreNumber(const IniRow& row, std::string_view key, const ReadNumber& n) {
  const double v = n.v;
  std::visit(
      [&](auto p) {
        using T = std::remove_pointer_t<decltype(p)>;
        if constexpr (std::is_same_v<T, int16_t>) {
          if (auto whole = CIntChecked(v)) {
            *p = *whole;
          } else {
            *p = CIntClamped(v);
            NoteLimited(key, n, NumText(*p));
          }
        } else if constexpr (std::is_same_v<T, int32_t>) {
          if (auto whole = CLngChecked(v)) {
            *p = *whole;
          } else {
            *p = CLngClamped(v);
            NoteLimited(key, n, NumText(*p));
          }
        } else if constexpr (std::is_same_v<T, float>) {
          if (std::fabs(v) <= FLT_MAX) {
            *p = static_cast<float>(v);
          } else {
            *p = v < 0 ? -FLT_MAX : FLT_MAX;
            NoteLimited(key, n, NumText(*p, 7));
          }
        } else if constexpr (std::is_same_v<T, double>) {
          *p = v;
          if (n.overflowed) NoteLimited(key, n, NumText(v));
        }
      },
      row.target);
}

// Copies the ATA failure tables of the chosen aircraft type into place.
void CopyAtaTables(const std::string& type) {
  auto copyIfThere = [](const std::string& from, const std::string& to) {
    std::string src = plat::ResolvePath(from);
    if (plat::IsRegularFile(src)) plat::CopyFileComplete(src, plat::ResolvePath(to));
  };
  copyIfThere(".\\configs\\ata" + type + ".txt", ".\\configs\\ata.txt");
  copyIfThere(".\\configs\\ata" + type + "desc.txt", ".\\configs\\atadesc.txt");
}

void ApplyKey(const IniRow& row, std::string_view key, std::string_view value) {
  switch (row.kind) {
    case IniKind::Flag:
      // Each kind sets its own form of on: true, -1 or 1.
      std::visit(
          [&](auto p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, bool> || kIsOnOff16<T>) *p = IsYes(value);
          },
          row.target);
      break;
    case IniKind::FlagDouble:
      *std::get<double*>(row.target) = IsYes(value) ? -1.0 : 0.0;
      break;
    case IniKind::Int16:
    case IniKind::Int32:
    case IniKind::Single:
    case IniKind::Double: {
      ReadNumber n{0, false, value};
      n.v = ValLimited(value, &n.overflowed);
      if (row.rule == IniRule::ScreenSelect && n.v == 0) break;
      StoreNumber(row, key, n);
      if (row.rule == IniRule::Zoom) {
        double& zoom = *std::get<double*>(row.target);
        if (std::fabs(zoom) > 2000) zoom = -2000;
      }
      break;
    }
    case IniKind::Text: {
      std::string& text = *std::get<std::string*>(row.target);
      text = std::string(value);
      if (row.rule == IniRule::LogChannel) {
        text = UpperCaseText(TrimTrailingBlanks(text));
      } else if (row.rule == IniRule::LastScreen) {
        text = UpperCaseText(text);
        if (text.find("FSC CONNECT") != std::string::npos) text = "FSC CONNECT";
        if (text.find("POSITION") != std::string::npos) text = "MAIN";
      } else if (row.rule == IniRule::AtaType) {
        if (text.empty()) {
          text = "320";
        } else {
          CopyAtaTables(text);
        }
      }
      break;
    }
  }
}

std::string IniFileName() {
  return BaseName + ".ini";
}

// The table row the reader takes for a key (any case), or none.
const IniRow* ReadableRow(std::span<const IniRow> rows, std::string_view key) {
  for (const IniRow& row : rows) {
    if (row.type != IniRowType::Key || row.rule == IniRule::WriteOnly) continue;
    if (plat::EqualsNoCase(row.text, key)) return &row;
  }
  return nullptr;
}

}  // namespace

std::string SaveValue(double value) {
  return SaveValue(value != 0);
}

void IniRemark(std::string& out, std::string_view text) {
  std::string rest(text);
  do {
    rest = std::string(TrimTrailingBlanks(rest));
    std::string piece;
    if (rest.size() <= 20) {
      piece = rest;
      rest.clear();
    } else {
      // Whole words, each with its blank, until the piece is past 30.
      rest += ' ';
      size_t blank;
      while ((blank = rest.find(' ')) != std::string::npos && piece.size() <= 30) {
        piece += rest.substr(0, blank + 1);
        rest.erase(0, blank + 1);
      }
    }
    out += std::string(30, ' ') + "/ " + piece;
    out += kCrLf;
  } while (!rest.empty());
}

bool PageNotKeptAtExit(std::string_view page) {
  return std::string_view("SCRATCHPADFLIGHT MODELSESSIONS").find(page) != std::string_view::npos;
}

void ReadIniText(std::string_view text) {
  const auto rows = IniLayout();
  for (const std::string& raw : plat::SplitLines(text)) {
    // A value a Linux editor wrote in UTF-8 is lowered as UTF-8 text: byte
    // by byte it would lose its letters and be written back broken.
    std::string line = LowerCaseText(raw);
    line.erase(0, line.find_first_not_of(' '));
    if (line.empty() || line[0] == ';') continue;
    size_t eq = line.find('=');
    std::string_view whole(line);
    std::string_view key = TrimBlanks(whole.substr(0, eq));
    std::string_view value =
        eq == std::string::npos ? std::string_view{} : TrimBlanks(whole.substr(eq + 1));
    if (const IniRow* row = ReadableRow(rows, key)) ApplyKey(*row, row->text, value);
  }
}

namespace {

// A text file of which no line is a key or a section cannot be a settings
// file: rewriting it at exit would lose whatever it holds.
bool NoKeyOrSection(std::string_view text) {
  bool anyLine = false;
  for (const std::string& line : plat::SplitLines(text)) {
    if (TrimBlanks(line).empty()) continue;
    anyLine = true;
    if (line.find('=') != std::string::npos || TrimBlanks(line).front() == '[') return false;
  }
  return anyLine;
}

// What the reader leaves out of a damaged file. A power loss during a save
// can leave its end (or a stretch inside it) filled with NUL bytes where
// the data never reached the disk, and the line the damage begins in cut
// short; other damage leaves control bytes in a line.
struct IniDamage {
  size_t nulBytes = 0;
  std::vector<std::string> cutLines;      // the lines cut short, NULs removed
  std::vector<std::string> controlLines;  // lines with other control bytes, NULs removed
  size_t linesLeftOut() const { return cutLines.size() + controlLines.size(); }
  bool empty() const { return nulBytes == 0 && linesLeftOut() == 0; }
};

// A flag value the reader knows as a whole word. A cut one reads as
// another: "O" (of "Off") and "N" (of "No") are parts of "yeson", so yes.
bool IsWholeFlagWord(std::string_view value) {
  for (const char* word : {"on", "off", "yes", "no"})
    if (plat::EqualsNoCase(value, word)) return true;
  return false;
}

// An unended last line whose value is not whole for its key: the rest of it
// was lost. Read as it stands, a cut "DisableTCAS=Off" would switch the
// traffic off and "Zoom=-300" cut to "Zoom=-" would zoom to 0. A key
// without "=" or without a value counts as cut whatever its kind; a text
// value is whole as it stands; an unknown key is ignored by the reader.
bool IsCutLastLine(std::span<const IniRow> rows, std::string_view line) {
  const std::string_view t = TrimBlanks(line);
  if (t.empty() || t.front() == ';' || t.front() == '[' || t.front() == '/') return false;
  const size_t eq = t.find('=');
  if (eq == std::string_view::npos) return true;
  const std::string_view value = TrimBlanks(t.substr(eq + 1));
  if (value.empty()) return true;
  const IniRow* row = ReadableRow(rows, TrimBlanks(t.substr(0, eq)));
  if (row == nullptr) return false;
  switch (row->kind) {
    case IniKind::Flag:
    case IniKind::FlagDouble:
      return !IsWholeFlagWord(value);
    case IniKind::Text:
      return false;
    case IniKind::Int16:
    case IniKind::Int32:
    case IniKind::Single:
    case IniKind::Double:
      return !IsWholeNumberText(value);
  }
  return false;
}

// The lines of the text that read cleanly, each ended by CR LF; a line
// holding a control byte (IsControlByte), a line cut inside a UTF-8 letter
// (Utf8CutTail), and an unended last line with a cut value, are left out
// and noted in `d`.
std::string ReadablePart(std::string_view text, IniDamage& d) {
  if (!text.empty() && text.back() == 0x1A) text.remove_suffix(1);  // an old end-of-file mark
  const auto rows = IniLayout();
  const std::vector<std::string> lines = plat::SplitLines(text);
  const bool lastEnded = !text.empty() && (text.back() == '\r' || text.back() == '\n');
  std::string kept;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    size_t nuls = 0, controls = 0;
    for (unsigned char c : line) {
      if (c == 0)
        ++nuls;
      else if (IsControlByte(c))
        ++controls;
    }
    const bool last = i + 1 == lines.size();
    // A value cut inside a UTF-8 letter (its last letter lost, wherever the
    // line is) is no value the user wrote: lowered as Windows-1252 it would
    // turn the letters before the cut into others.
    const size_t cutLetter = nuls == 0 && controls == 0 ? Utf8CutTail(line) : 0;
    if (nuls == 0 && controls == 0 && cutLetter == 0 &&
        !(last && !lastEnded && IsCutLastLine(rows, line))) {
      kept += line;
      kept += kCrLf;
      continue;
    }
    d.nulBytes += nuls;
    std::string rest;
    // Named without the cut bytes, which the run log would show as others.
    for (char c : std::string_view(line).substr(0, line.size() - cutLetter))
      if (c != '\0') rest += c;
    if (controls != 0) {
      d.controlLines.push_back(std::move(rest));
    } else if (!TrimBlanks(rest).empty()) {
      d.cutLines.push_back(std::move(rest));
    }
  }
  return kept;
}

// "1024 NUL bytes and the cut line "zoom=-3"": what the reader left out.
std::string DamageWords(const IniDamage& d) {
  constexpr size_t kNamed = 3;  // a longer list would say no more
  std::string words;
  const auto name = [&](const std::vector<std::string>& lines, const char* one, const char* many) {
    if (lines.empty()) return;
    if (!words.empty()) words += " and ";
    words += lines.size() == 1 ? one : many;
    for (size_t i = 0; i < lines.size() && i < kNamed; ++i)
      words += (i == 0 ? " " : ", ") + LeftOutLineText(lines[i]);
    if (lines.size() > kNamed) words += " and " + std::to_string(lines.size() - kNamed) + " more";
  };
  if (d.nulBytes != 0)
    words = std::to_string(d.nulBytes) + (d.nulBytes == 1 ? " NUL byte" : " NUL bytes");
  name(d.cutLines, "the cut line", "the cut lines");
  name(d.controlLines, "the line with control bytes", "the lines with control bytes");
  return words;
}

// True when a damaged file still holds settings worth keeping: at least
// one key or section reads cleanly and the lines left out are not the
// most (a file in another encoding, UTF-16 among them, has a NUL in every
// line; a binary one control bytes in nearly every line), or it held
// nothing but NUL padding (nothing to lose by rewriting it).
bool UsableSettings(const std::string& kept, const IniDamage& d) {
  size_t keptLines = 0;
  for (const std::string& line : plat::SplitLines(kept))
    if (!TrimBlanks(line).empty()) ++keptLines;
  if (keptLines == 0) return d.linesLeftOut() == 0;
  return !NoKeyOrSection(kept) && d.linesLeftOut() <= keptLines;
}

// What a save stopped part-way left beside the settings file: the hidden
// temporary files of its writes, and the temporary file "o" + base name +
// ".ini" whole when it was stopped before its last rename. The settings
// file stays as it was, as when any step of the save fails.
void RemoveInterruptedSave() {
  const std::string temp = "o" + BaseName + ".ini";
  RemoveLeftTemporariesOf(IniFileName());
  RemoveLeftTemporariesOf(temp);
  // Only a file of the program's own: a link there (even to a file) or
  // what is no file was put there by someone else, and stays.
  if (plat::RemoveOwnFile(plat::ResolvePath(temp)))
    WriteLog(temp + " of an interrupted save removed; " + IniFileName() + " is read as it is");
}

}  // namespace

bool ReadIniFile() {
  RemoveInterruptedSave();
  const std::string name = IniFileName();
  const std::string path = plat::ResolvePath(name);
  if (!plat::FileExists(path)) {
    SettingsFileRead = true;
    return false;
  }
  // Not marked as read when it cannot be used: the exit leaves the file as
  // it is. One line says what, why, and what stays.
  // Said once per run for the same file contents: the start reads it once.
  std::string text, why;
  const auto notRead = [&](const std::string& reason) {
    WriteLogOnce("settings not read: " + name + ": " + reason +
                     "; the defaults are used, the file is left as it is",
                 text);
    return false;
  };
  if (!plat::IsRegularFile(path)) return notRead("not a file");
  if (!ReadConfigBytesWhy(path, text, why)) return notRead(why);
  IniDamage damage;
  const std::string kept = ReadablePart(text, damage);
  if (!UsableSettings(kept, damage)) {
    return notRead("no settings in it (damaged, or not a text file)");
  }
  if (!damage.empty()) {
    const char* how = damage.controlLines.empty()
                          ? "damaged, as a power loss during a save leaves it"
                          : "damaged";
    WriteLog("settings read: " + name + ": " + DamageWords(damage) + " left out (" + how +
             "); the other lines are used and the file is rewritten whole at exit");
  }
  SettingsFileRead = true;
  ReadIniText(kept);
  return true;
}

bool RestoreIniFromBackup() {
  // The program's own existence test: an empty file counts as missing, so
  // an empty settings file is replaced and an empty backup never copied in.
  if (FileExists(IniFileName()) || !FileExists(BaseName + ".bni")) return false;
  const std::string ini = plat::ResolvePath(IniFileName());
  if (plat::IsFolder(ini)) return false;
  return plat::CopyFileComplete(plat::ResolvePath(BaseName + ".bni"), ini);
}

std::string BuildIniText(const IniExitFacts& facts) {
  std::string out;
  auto line = [&out](std::string_view s) {
    out += s;
    out += kCrLf;
  };
  line("[" + BaseName + " INI file]");
  line("[Build" + StrNum(kProgramBuild) + "]");
  line("");

  for (const IniRow& row : IniLayout()) {
    switch (row.when) {
      case IniWhen::Always:
        break;
      case IniWhen::Instructor:
        if (!InstructorStation) continue;
        break;
      case IniWhen::Never:
        continue;
      case IniWhen::IfDAVAzedede:
        if (!DAVAzedede) continue;
        break;
      case IniWhen::UnlessDAVAzedede:
        if (DAVAzedede) continue;
        break;
    }
    switch (row.type) {
      case IniRowType::Section:
        line("[" + std::string(row.text) + "]");
        continue;
      case IniRowType::Blank:
        line("");
        continue;
      case IniRowType::Remark:
        IniRemark(out, row.text);
        continue;
      case IniRowType::Key:
        break;
    }

    std::string value;
    switch (row.rule) {
      case IniRule::LastScreen: {
        value = PageNotKeptAtExit(CurrentPage) ? std::string() : CurrentPage;
        break;
      }
      case IniRule::FirstRun:
        value = StrNum(kProgramBuild);
        break;
      case IniRule::WindowTop:
        value = StrNum(facts.windowTop);
        break;
      case IniRule::WindowLeft:
        value = StrNum(facts.windowLeft);
        break;
      case IniRule::ScreenSelect:
        // A maximised window beyond the first screen: the next start
        // maximises it on the same screen.
        value = StrNum(facts.windowMaximised && facts.windowLeft > 5000 ? facts.windowLeft : 0);
        break;
      default:
        std::visit(
            [&](auto p) {
              using T = std::remove_pointer_t<decltype(p)>;
              if constexpr (std::is_same_v<T, bool> || kIsOnOff16<T>) {
                value = SaveValue(static_cast<bool>(*p));
              } else if constexpr (std::is_same_v<T, std::string>) {
                value = *p;
              } else if constexpr (std::is_same_v<T, float>) {
                value = StrSingle(*p);
              } else if constexpr (std::is_same_v<T, double>) {
                value = row.kind == IniKind::FlagDouble ? SaveValue(*p) : StrNum(*p);
              } else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t>) {
                value = StrNum(*p);
              }
            },
            row.target);
        break;
    }
    line(std::string(row.text) + "=" + value);
  }
  return out;
}

bool SaveIni(const IniExitFacts& facts) {
  if (!facts.logoDone) return false;
  const std::string text = BuildIniText(facts);
  if (PageNotKeptAtExit(CurrentPage)) CurrentPage.clear();

  const std::string path = plat::ResolvePath(IniFileName());
  const std::string tempName = "o" + BaseName + ".ini";
  const std::string temp = plat::ResolvePath(tempName);
  // One line that says what was lost, why, and what the folder still holds.
  const auto notSaved = [&](const std::string& why) {
    const bool kept = plat::IsRegularFile(path);
    WriteLog("settings not saved: " + IniFileName() + ": " + why +
             (kept ? "; the old file is kept" : "; there was no old file to keep"));
    return false;
  };
  if (path.empty() || temp.empty()) return notSaved("no place to write it");
  // The temporary file is copied over the settings file, which is replaced
  // whole in its own folder: through a link, the file the link names (a
  // settings file shared by a link stays shared). What an earlier save left
  // of its own writes of it is cleared here (the temporary file's go with
  // its write).
  RemoveLeftTemporariesOf(IniFileName());
  // The temporary name is the program's own: what someone else put there
  // (a named pipe, a folder, a link, even one to a file, a file that cannot
  // be replaced) is left as it is, and the settings file is written without
  // it, through a temporary file of a fresh name beside it, as every other
  // save writes.
  switch (WriteScratchFile(temp, text, tempName, IniFileName())) {
    case plat::OwnWrite::kFailed:
      return notSaved(plat::LastFileError());
    case plat::OwnWrite::kNameTaken:
      if (!plat::WriteFileAtomic(path, text)) return notSaved(plat::LastFileError());
      return true;
    case plat::OwnWrite::kWritten:
      break;
  }
  const bool copied = plat::CopyFileComplete(temp, path);
  const std::string why = copied ? "" : plat::LastFileError();
  plat::RemoveOwnFile(temp);
  if (!copied) return notSaved(why);
  return true;
}
