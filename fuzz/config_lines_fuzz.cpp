// Lines of the configuration files from any bytes: a sysvar.txt line gives
// at most one entry, always inside the offset space, a failure description
// is reformatted without running past its text, the lines a file gives hold
// no control byte and keep their numbers, and a change of case keeps a
// UTF-8 text valid UTF-8 and a Windows-1252 one at its length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/core/config_text.h"
#include "app/core/fail_pages.h"
#include "app/core/sys_vars_state.h"
#include "app/core/sysvar_file.h"
#include "app/core/text_case.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);

  SysVars.assign(1, SysVarRecord{});
  SysVarFirst.clear();
  std::string why;
  const bool added = AddVar(line, &why);
  if (SysVars.size() != (added ? 2u : 1u) || (!added && why.empty())) std::abort();
  if (added && (SysVars[1].Offset < 0 || SysVars[1].Offset > 0xFFFF)) std::abort();

  const std::string desc = FormatAtaDescription(line);
  // A padded line is exactly 62 characters; any other result grows only by
  // the " ... " that replace each "$".
  if (desc.size() > 62 && desc.size() > 5 * size + 62) std::abort();

  const TextFileLines read = SplitTextLines(line);
  std::string_view unmarked = line;
  if (!unmarked.empty() && unmarked.back() == 0x1A) unmarked.remove_suffix(1);
  if (read.lines.size() != plat::SplitLines(unmarked).size()) std::abort();
  for (const std::string& l : read.lines)
    if (HasControlBytes(l) || Utf8CutTail(l) != 0) std::abort();
  for (const LeftOutLine& l : read.leftOut)
    if (l.number < 1 || l.number > read.lines.size() || !read.lines[l.number - 1].empty())
      std::abort();

  // UTF-8 stays UTF-8 (a cut last letter dropped); Windows-1252 keeps its
  // length, byte for byte.
  const bool utf8 = IsUtf8Text(line) || Utf8CutTail(line) != 0;
  for (const std::string& changed : {LowerCaseText(line), UpperCaseText(line)}) {
    if (utf8 ? !IsUtf8Text(changed) : changed.size() != size) std::abort();
  }
  return 0;
}
