// The logo drawing script from any bytes: every number read is finite, a
// command never comes from nothing, and damage is reported exactly when
// some line was skipped or read with zeros.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/gfx/logo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LogoScript s = ParseLogoScript(text);
  size_t ends = 1;  // lines are at most the line ends plus one
  for (char c : text) ends += c == '\r' || c == '\n';
  if (s.commands.size() + size_t(s.skippedLines) > ends) std::abort();
  for (const LogoCommand& c : s.commands)
    if (!std::isfinite(c.x1) || !std::isfinite(c.y1) || !std::isfinite(c.x2) ||
        !std::isfinite(c.y2))
      std::abort();
  const bool damaged = s.skippedLines + s.zeroFieldLines > 0;
  if (damaged != (s.firstDamagedLine > 0) || damaged == LogoDamageMessage(s).empty()) std::abort();
  return 0;
}
