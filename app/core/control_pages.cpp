/*
 * Rebuilds the CONTROL page lines from the definition files. LoadControl reads each file and hands
 * its lines to AddControlLine, which drops comments and empty lines, upper-cases the rest and
 * completes the entry lines. VarNamedIn names the file and line being worked on and is cleared
 * after each file that was read.
 */
#include "app/core/control_pages.h"

#include <string>
#include <vector>

#include "app/core/config_text.h"
#include "app/core/file_checks.h"
#include "app/core/page_line_form.h"
#include "app/core/page_lines_state.h"
#include "app/core/sys_vars_state.h"
#include "app/core/text_utils.h"
#include "app/core/text_case.h"
#include "platform/files.h"

namespace {

constexpr const char* kKeywords = "PAGE#SPACE#RETURN#COMMAND#=#";

void AddControlLine(std::string line) {
  line = StripTabs(line);
  if (IsCommentLine(line) || line.empty()) return;
  const bool hadComma = line.find(',') != std::string::npos;
  std::string stored = UpperCaseText(line);
  // Taken before ResolveVariable runs, so MarkLabel gets the label as it was read and upper-cased.
  const std::string field1 = FieldComma(stored, 1);
  if (!IsKeywordField(field1, kKeywords)) {
    if (hadComma) ResolveVariable(stored, false);
    MarkLabel(stored, field1);
  }
  ControlLines.push_back(std::move(stored));
}

}  // namespace

void LoadControl() {
  // Entry 0 stays empty, so the first stored line lands at index 1; without control.txt only that
  // entry remains.
  ControlLines.assign(1, std::string());
  if (!FileExists(".\\configs\\control.txt")) return LogUnreadableFile(".\\configs\\control.txt");
  std::vector<std::string> lines;
  for (const std::string& file : DefinitionFiles("control.txt", "control*.txt")) {
    // A binary file's "lines" would each be looked up as a variable name:
    // the reader refuses it with one line saying so.
    if (!ReadTextLines(file, lines, "the CONTROL pages are built without it")) continue;
    const std::string path = plat::ResolvePath(file);
    for (size_t i = 0; i < lines.size(); ++i) {
      VarNamedIn = path + " line " + std::to_string(i + 1);
      AddControlLine(std::move(lines[i]));
    }
    VarNamedIn.clear();
  }
}
