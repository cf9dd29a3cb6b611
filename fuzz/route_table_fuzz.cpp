// Route files (awy.tmp, tmp.pln, pfd.pln) from any bytes: the table is
// sized from the length, every element decoded within the bytes given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/core/run_log.h"
#include "app/map/route_file_read.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RestartRunLog();  // a ragged length is logged; keep the log from growing
  const auto table =
      DecodeRouteTable(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  const size_t whole = size / kRouteRecordBytes;
  if (table.size() != whole + 1 && table.size() != whole + 2) std::abort();
  return 0;
}
