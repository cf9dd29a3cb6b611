#include "link/link_state.h"

#include <cstdlib>
#include <cstring>

#include "link/scratch.h"
#include "link/state_cache.h"
#include "platform/clock.h"

namespace zq {

plat::ipc::FsIpcClient fsIpc;  // its destructor closes the connection at unload
int16_t fsLinked = 0;
uint32_t serverWindow = 0;
int32_t titleInitial = 0;
uint16_t simKind = 0;

namespace {

// Runs at load, after fsIpc above (same file, so it is constructed by then):
// the cache slots become destinations 0..n-1, the scratch areas follow.
bool Load() {
  RegisterCacheDestinations();
  RegisterScratchDestinations();
  // The poll's fixed sleeps go through the platform sleep; tests and
  // benchmarks of the library switch them off with VELTRANE_LINK_SLEEPS=off.
  if (const char* v = std::getenv("VELTRANE_LINK_SLEEPS"); v && std::strcmp(v, "off") == 0)
    plat::SetSleepsDisabled(true);
  return true;
}
const bool gLoaded = Load();

}  // namespace

}  // namespace zq
