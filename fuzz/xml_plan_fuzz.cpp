// Flight-plan lines from any bytes, one line per LF: no read outside a line,
// and a waypoint only with a proper identifier field.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/core/run_log.h"
#include "app/navdata/xml_plan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RestartRunLog();  // skipped lines are logged; keep the log from growing
  XmlPlanReset();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (auto w = XmlPlanLine(line)) {
      if (w->ident.size() != 5 || std::isnan(w->lat) || std::isnan(w->lon)) std::abort();
    }
  }
  return 0;
}
