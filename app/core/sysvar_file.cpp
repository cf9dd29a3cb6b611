#include "app/core/sysvar_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/config_text.h"
#include "app/core/convert.h"
#include "app/core/file_checks.h"
#include "app/core/run_log.h"
#include "app/core/sys_vars_state.h"
#include "app/core/text_utils.h"
#include "platform/files.h"

namespace {

constexpr const char* kSysVarFile = "sysvar.txt";

// Appended after the file's entries on every load, in this order; a name
// the file also defines takes the file's entry (the first one wins).
constexpr const char* kBuiltIns[] = {
    "5406 2 SETAPALT", "5406 2 SETAPHDG", "04F2 2 APCOMMAND",
    "2EC0 8 RTrim",    "2EA0 8 ETrim",    "2EB0 8 ATrim",
};

constexpr uint32_t kLastOffset = 0xFFFF;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The number its leading hexadecimal digits give (0 without any), or
// kLastOffset + 1 once it runs past the offset space.
uint32_t LeadingHex(std::string_view word) {
  uint32_t v = 0;
  for (char c : word) {
    int d = HexDigit(c);
    if (d < 0) break;
    v = v * 16 + static_cast<uint32_t>(d);
    if (v > kLastOffset) return kLastOffset + 1;
  }
  return v;
}

bool Refuse(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

// The entry of one line, or false (with why) when it cannot be one.
bool ParseVarLine(std::string_view line, SysVarRecord& e, std::string* why) {
  const uint32_t offset = LeadingHex(WordN(line, 1));
  if (offset > kLastOffset) return Refuse(why, "offset above FFFF");
  e.Offset = static_cast<int32_t>(offset);

  const std::string length = WordN(line, 2);
  std::optional<int16_t> size;
  if (length.find('.') != std::string::npos) {
    size = CIntChecked(100 + 10 * Val(length));
  } else {
    size = CIntChecked(Val(length));
  }
  if (!size) return Refuse(why, "length out of range");
  e.Size = *size;

  e.Name = WordN(line, 3);
  e.Factor = Val(WordN(line, 4));  // "INT", a comment, no number: 0, no factor
  return true;
}

}  // namespace

bool AddVar(std::string_view line, std::string* why) {
  SysVarRecord e;
  if (!ParseVarLine(line, e, why)) return false;
  std::string key = e.Name;
  for (char& c : key) c = plat::LowerCp1252(c);
  SysVarFirst.emplace(std::move(key), static_cast<int32_t>(SysVars.size()));  // the first stays
  SysVars.push_back(std::move(e));
  return true;
}

bool SysVarTextParses(std::string_view text, std::string* why) {
  if (text.empty()) return Refuse(why, "empty");
  const TextFileLines read = SplitTextLines(text);
  if (read.notText) return Refuse(why, "not a text file");
  if (!read.leftOut.empty()) {
    const LeftOutLine& l = read.leftOut.front();
    return Refuse(why, "line " + std::to_string(l.number) + ": " +
                           (l.cutLetter ? "cut inside a letter" : "control bytes in it"));
  }
  const std::vector<std::string>& lines = read.lines;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    SysVarRecord e;
    std::string what;
    if (!ParseVarLine(lines[i], e, &what)) {
      return Refuse(why, ("line " + std::to_string(i + 1) + ": " + what).c_str());
    }
  }
  return true;
}

void LoadSysVarFile() {
  // Without a usable file the table stays empty (no built-ins either), so
  // that a lookup 30 s later tries again. Said once per run and reason,
  // in place of a line for every name looked up.
  const std::string path = plat::ResolvePath(kSysVarFile);
  std::string bytes, why;
  if (!FileExists(kSysVarFile)) {
    // "missing" only when nothing is there: a named pipe or a folder in its
    // place is named as what it is.
    const std::string refusal = ReadRefusal(path);
    why = refusal.empty() ? "empty" : refusal == "missing" ? refusal : "not read: " + refusal;
  } else if (!ReadConfigBytesWhy(path, bytes, why)) {
    why = "not read: " + why;
  }
  TextFileLines read = SplitTextLines(bytes);
  if (why.empty() && read.notText) why = "not read: not a text file";
  if (!why.empty()) {
    WriteLogOnce(std::string(kSysVarFile) + " " + why +
                 ": no simulator variable can be looked up; the file is looked for again every 30 s");
    return;
  }
  LogLinesLeftOut(kSysVarFile, read, bytes);
  const std::vector<std::string>& lines = read.lines;  // a line left out is empty
  SkippedLines skipped(kSysVarFile);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    if (!AddVar(lines[i], &why)) skipped.Note(i + 1, why);
  }
  skipped.Finish();
  for (const char* line : kBuiltIns) AddVar(line);
}
