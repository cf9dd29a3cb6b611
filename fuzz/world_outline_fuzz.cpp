// The world outline <base>.wrl from any bytes, loaded and walked into the
// outline list as the map does it (with no GL context the GL calls do
// nothing; what is checked is the reading and the walk over the points).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/core/map_frame_state.h"
#include "app/map/world_layer.h"
#include "app/navdata/navdata_state.h"
#include "fuzz/scratch.h"

namespace {

// The outline's base name as a path into a folder of this run (the working
// folder stays where it is: libFuzzer reads its corpus relative to it).
std::string ScratchBase() {
  return FuzzScratchFolder("outline") + "/fuzz";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string base = ScratchBase();
  RestartRunLog();  // damaged outlines are logged; keep the log from growing
  BaseName = base;
  {
    std::ofstream f(WorldOutlineFileName(), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  Navaids.assign(2, NavaidRecord{});  // the outline loads only beside navaids
  WorldCount = 0;
  WorldPoints.clear();
  ResetWorldLayerLogs();
  crtWorld(0);
  // Every record of the file is an element, and none beyond a rounded end.
  if (size > 0 && WorldPoints.size() < size / 6) std::abort();
  return 0;
}
