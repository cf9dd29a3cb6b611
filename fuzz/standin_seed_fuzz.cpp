// The stand-in's seed file from any bytes: all or nothing (a file that fails
// names its line and leaves the offset space as it was), and a file that
// loads puts its last value for an offset in place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "standin/control.h"
#include "standin/standin.h"
#include "fuzz/scratch.h"

namespace {

std::string ScratchFile() {
  return FuzzScratchFolder("seed") + "/seed.txt";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = ScratchFile();
  {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  standin::Standin s;  // not serving: only its offset space is used
  const auto before = s.Get(0, standin::OffsetSpace::kSize);
  std::string error;
  const bool loaded = standin::LoadSeedFile(path, s, &error);
  if (loaded != error.empty()) std::abort();
  if (!loaded && s.Get(0, standin::OffsetSpace::kSize) != before) std::abort();
  return 0;
}
