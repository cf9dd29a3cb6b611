// The navaid database from any bytes: every whole record is read, the index
// lists point at records of their kinds, nothing is read past the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "app/navdata/navaid_db.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t minRwyLen = 0;
  if (size >= 4) std::memcpy(&minRwyLen, data, 4);
  NavaidTables t =
      BuildNavaidTables(std::string_view(reinterpret_cast<const char*>(data), size), minRwyLen);
  const size_t n = t.navaids.size() - 1;
  if (n != (size / 74 == 0 ? 1 : size / 74) || t.leftoverBytes != size % 74) std::abort();
  for (const auto* list : {&t.airportIdx, &t.ilsIdx, &t.runwayIdx}) {
    if (list->empty() || (*list)[0] != 0) std::abort();
    for (size_t i = 1; i < list->size(); ++i)
      if ((*list)[i] < 1 || size_t((*list)[i]) > n || (i > 1 && (*list)[i] <= (*list)[i - 1]))
        std::abort();
  }
  return 0;
}
