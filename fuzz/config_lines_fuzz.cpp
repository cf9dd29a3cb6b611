// Lines of the configuration files from any bytes: a sysvar.txt line gives
// at most one entry, always inside the offset space, and a failure
// description is reformatted without running past its text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/core/fail_pages.h"
#include "app/core/sys_vars_state.h"
#include "app/core/sysvar_file.h"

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
  return 0;
}
