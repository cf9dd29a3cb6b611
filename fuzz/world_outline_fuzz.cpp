// The world outline <base>.wrl from any bytes, loaded and walked into the
// outline list as the map does it (with no GL context the GL calls do
// nothing; what is checked is the reading and the walk over the points).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/core/state.h"
#include "app/map/state.h"
#include "app/map/world_layer.h"
#include "app/navdata/state.h"

namespace {

// A working folder of this run, so the outline file has a place.
bool EnterScratchFolder() {
  char dir[] = "/tmp/vt-fuzz-outline.XXXXXX";
  return mkdtemp(dir) && chdir(dir) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = EnterScratchFolder();
  if (!ready) std::abort();
  BaseName = "fuzz";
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
