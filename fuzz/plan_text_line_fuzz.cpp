// Text flight-plan waypoint lines from any bytes, one line per LF, with the
// layout flag carried as through a file: no read outside a line, a
// five-character ident, and no exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/map/plan_text_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  bool altLayout = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const PlanPointRecord p = ParsePlanWaypointLine(line, altLayout);
    if (p.Ident.view().size() != 5) std::abort();
  }
  return 0;
}
