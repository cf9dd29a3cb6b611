#include "link/link_state.h"

#include "link/state_cache.h"

namespace zq {

plat::ipc::FsIpcClient fsIpc;  // its destructor closes the connection at unload
int16_t fsLinked = 0;
uint32_t serverWindow = 0;
int32_t titleInitial = 0;
uint16_t simKind = 0;

namespace {
// After fsIpc, in the same file, so that it is constructed by then.
const bool gDestinationsRegistered = (RegisterCacheDestinations(), true);
}  // namespace

}  // namespace zq
