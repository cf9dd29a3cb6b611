// The navaid loader's file half: a database file of any bytes read from disk
// into the process-wide tables, which then hold every whole record and index
// lists that point at records of their kinds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/core/run_log.h"
#include "app/navdata/navaid_db.h"
#include "app/navdata/navdata_state.h"
#include "fuzz/scratch.h"

namespace {

std::string ScratchFile() {
  return FuzzScratchFolder("navaids") + "/navaids.dat";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = ScratchFile();
  {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  RestartRunLog();  // every load is logged; keep the log from growing
  Navaids.assign(1, NavaidRecord{});  // callers empty the table first
  LoadNavaidsFrom(path, size > 0 ? int32_t(data[0]) * 100 : 0);
  const size_t n = Navaids.size() - 1;
  if (n != (size / 74 == 0 ? 1 : size / 74)) std::abort();
  for (const auto* list : {&AirportIdx, &IlsIdx, &RunwayIdx}) {
    if (list->empty() || (*list)[0] != 0) std::abort();
    for (size_t i = 1; i < list->size(); ++i)
      if ((*list)[i] < 1 || size_t((*list)[i]) > n) std::abort();
  }
  return 0;
}
