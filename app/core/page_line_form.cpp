/*
 * Rewrites stored page lines in place and lists the definition files. ResolveVariable relies on
 * GetVar leaving the found variable's offset and size in LastVarOffset and LastVarSize, so no
 * other lookup may come between that call and the rebuild.
 */
#include "app/core/page_line_form.h"

#include <algorithm>

#include "app/core/convert.h"
#include "app/core/sys_vars.h"
#include "app/core/sys_vars_state.h"
#include "app/core/text_utils.h"
#include "platform/files.h"

namespace {

bool NamesNoVariable(std::string_view f2, bool skipAtaRefs) {
  if (f2 == "GOTO" || f2.empty() || f2 == "PAGE" || f2 == "COMMAND") return true;
  if (f2.size() <= 4) return true;
  // A reference like "26-15" has five characters and would otherwise get past the length test.
  return skipAtaRefs && f2.find('-') == 2;
}

}  // namespace

int CountSlash(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '/'));
}

bool IsKeywordField(std::string_view field1, std::string_view keywords) {
  std::string probe(field1);
  probe += '#';
  return keywords.find(probe) != std::string_view::npos;
}

void ResolveVariable(std::string& stored, bool skipAtaRefs) {
  const std::string f2raw = FieldComma(stored, 2);
  const std::string_view f2 = TrimBlanks(f2raw);
  if (NamesNoVariable(f2, skipAtaRefs)) return;
  if (GetVar(f2).Empty()) return;

  std::string out = FieldComma(stored, 1);
  out += ',';
  out += HexText(LastVarOffset);
  // A size above 99 means a single bit, stored as 100 plus its number: 103 gives ",.3".
  if (LastVarSize > 99) {
    out += ",.";
    out += HexText(LastVarSize - 100);
  } else {
    out += ',';
    out += HexText(LastVarSize);
  }
  const std::string f3 = FieldComma(stored, 3);
  const std::string f4 = FieldComma(stored, 4);
  if (!f3.empty()) {
    out += ',' + f3 + ',' + f4;
  } else if (f4.empty()) {
    // With field 3 empty the values sit one place later: "L,NAME,,5,2" ends in ",5,2".
    out += ",1,0";
  } else {
    out += ',' + f4 + ',' + FieldComma(stored, 5);
  }
  // Replaced last, because the fields above are still read from the old line.
  stored = std::move(out);
}

void MarkLabel(std::string& stored, std::string_view field1) {
  if (CountSlash(field1) != 0) return;
  const size_t comma = stored.find(',');
  if (comma != std::string::npos) stored.insert(comma, 1, '/');
}

std::vector<std::string> DefinitionFiles(std::string_view first, std::string_view pattern) {
  const std::string firstName = ".\\configs\\" + std::string(first);
  std::vector<std::string> files{firstName};
  const std::string firstPath = plat::ResolvePath(firstName);
  const std::string folder = plat::ResolvePath(".\\configs");
  // The first name is returned even when the folder does not resolve, so the list is never empty.
  if (folder.empty()) return files;
  for (const std::string& name : plat::ListFiles(folder, pattern)) {
    if (name == first) continue;
    const std::string other = ".\\configs\\" + name;
    if (plat::ResolvePath(other) == firstPath) continue;
    files.push_back(other);
  }
  return files;
}
