/*
 * Turns the failure definition files into FailLines and the flags that go with them. LoadFail
 * clears the lists, chooses the mode by whether ata.txt exists, and passes each line to
 * AddFailLine, which drops it, stores it as a keyword line or resolves it as an entry. A
 * FailReading travels through all lines so that one of them can end the reading.
 */
#include "app/core/fail_pages.h"

#include <vector>

#include "app/core/config_text.h"
#include "app/core/file_checks.h"
#include "app/core/page_line_form.h"
#include "app/core/page_lines_state.h"
#include "app/core/settings_state.h"
#include "app/core/sys_vars_state.h"
#include "app/core/text_utils.h"
#include "app/core/text_case.h"
#include "platform/files.h"

namespace {

constexpr const char* kKeywords = "PAGE#SPACE#OK#COMMAND##RETURN#=#";
constexpr size_t kDescWidth = 60;  // text + dots + second part; a blank each side of the dots

void LoadDescriptions() {
  if (AtaDescLines.size() > 1) return;  // once a run; a changed file counts next start
  std::vector<std::string> lines;
  // Without a readable file the list stays as it is, so the next LoadFail tries again.
  if (!FileExists(".\\configs\\atadesc.txt") || !ReadTextLines(".\\configs\\atadesc.txt", lines)) {
    return;
  }
  AtaDescLines.assign(1, std::string());
  for (const std::string& line : lines) AtaDescLines.push_back(FormatAtaDescription(line));
}

struct FailReading {
  bool stop = false;  // a "NOFAIL" command line was read
};

void AddFailLine(std::string line, FailReading& r) {
  if (IsCommentLine(line)) line.clear();
  if (line.find("ATATYPE") != std::string::npos) {
    // The match guarantees at least seven characters, so size() - 3 cannot wrap: "ATATYPE 744"
    // gives "744". The search runs before upper-casing and therefore needs capitals.
    AtaType = line.substr(line.size() - 3);
    line.clear();
  }
  if (line.empty()) return;

  std::string stored = UpperCaseText(line);
  const std::string field1 = FieldComma(stored, 1);
  if (IsKeywordField(field1, kKeywords)) {
    if (IsKeywordField(field1, "PAGE#")) ++FailPageCount;
    if (IsKeywordField(field1, "COMMAND#")) {
      if (stored.find("NOFIRE") != std::string::npos) AtaNoFail = true;
      // Only noted here: the remaining lines of this file are still added, and LoadFail checks the
      // flag between files.
      if (stored.find("NOFAIL") != std::string::npos) r.stop = true;
      if (stored.find("ATA") != std::string::npos) AtaNoFire = true;
      return;  // a command line is not kept
    }
    FailLines.push_back(std::move(stored));
    return;
  }
  // Appended first, so that an entry naming no variable still has a second field: "ENGINE FIRE"
  // becomes "ENGINE FIRE ,0". field1 was taken before this and stays the bare label.
  stored += " ,0";
  ResolveVariable(stored, true);
  MarkLabel(stored, field1);
  FailLines.push_back(std::move(stored));
}

}  // namespace

std::string FormatAtaDescription(std::string_view text) {
  std::string line(text);
  // Reduces a dot leader to a single "$": "PUMP . . . LOW" becomes "PUMP $$$LOW", then "PUMP
  // $LOW".
  if (line.find(". .") != std::string::npos) line = ReplaceAll(line, ". ", "$");
  if (line.find("$$") != std::string::npos) line = ReplaceAll(line, "$$", "");
  if (line.find("$.") != std::string::npos) line = ReplaceFirst(line, "$.", "$");
  const size_t dollar = line.find('$');
  if (dollar == std::string::npos) return line;
  if (line.size() < kDescWidth) {
    std::string left = line.substr(0, dollar);
    // For an all-blank left part find_last_not_of gives npos, and npos + 1 wraps to 0, which
    // erases it all.
    left.erase(left.find_last_not_of(' ') + 1);
    const std::string right = line.substr(dollar + 1);
    // line holds left, "$" and right: at least 2 dots remain.
    const size_t dots = kDescWidth - left.size() - right.size();
    // With "PUMP" and "LOW" there are 60 - 4 - 3 = 53 dots, and the two blanks bring the line to
    // 62.
    return left + ' ' + std::string(dots, '.') + ' ' + right;
  }
  // A line of 60 characters or more is not padded to a fixed width.
  return ReplaceAll(line, "$", " ... ");
}

void LoadFail() {
  LoadDescriptions();

  FailLines.assign(1, std::string());
  AtaOkLines.assign(1, std::string());
  AtaNoFail = false;
  AtaMode = FileExists(".\\configs\\ata.txt");
  // True from the start in ATA mode; otherwise only a command line holding "ATA" sets it.
  AtaNoFire = AtaMode;
  std::vector<std::string> lines;
  if (AtaMode && FileExists(".\\configs\\ataok.txt") &&
      ReadTextLines(".\\configs\\ataok.txt", lines)) {
    AtaOkLines.insert(AtaOkLines.end(), lines.begin(), lines.end());
  }
  const char* first = AtaMode ? "ata.txt" : "fail.txt";
  if (!FileExists(std::string(".\\configs\\") + first)) return;
  FailPageCount = 0;

  // ata.txt is read alone; fail.txt is followed by the further fail*.txt.
  const std::vector<std::string> files = AtaMode ? std::vector<std::string>{".\\configs\\ata.txt"}
                                                 : DefinitionFiles("fail.txt", "fail*.txt");
  // The ATA pages are built from the type's table: a name found wrong there
  // is mended in the table.
  std::string builtFrom;
  // AtaType still has its value from before this reading, as the ATATYPE line is met only in the
  // loop below.
  if (AtaMode && !AtaType.empty()) {
    const std::string table = plat::ResolvePath(".\\configs\\ata\\ata" + AtaType + ".csv");
    if (!table.empty() && plat::IsRegularFile(table)) builtFrom = " (built from " + table + ")";
  }
  FailReading reading;
  for (const std::string& file : files) {
    if (!ReadTextLines(file, lines)) continue;
    const std::string path = plat::ResolvePath(file);
    for (size_t i = 0; i < lines.size(); ++i) {
      // Set before each line is resolved, so that a wrong name can be traced to its file and line,
      // counted from 1.
      VarNamedIn = path + " line " + std::to_string(i + 1) + builtFrom;
      AddFailLine(std::move(lines[i]), reading);
    }
    VarNamedIn.clear();
    if (reading.stop) break;
  }
}
