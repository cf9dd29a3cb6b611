/*
 * Pairs fixed answer buffers with their connection destination indices, which read as zero until
 * registration has run.
 */
#include "link/scratch.h"

#include "link/link_state.h"

namespace zq {
namespace {
uint8_t gScratch[kScratchCount][1024];
uint32_t gDestination[kScratchCount];
}  // namespace

uint8_t* ScratchData(ScratchName name) { return gScratch[name]; }
uint32_t ScratchDestination(ScratchName name) { return gDestination[name]; }

void RegisterScratchDestinations() {
  // Registers kScratchSize bytes, not the whole row: 40 of 1024 for kTrafficSlot.
  for (int i = 0; i < kScratchCount; ++i)
    gDestination[i] = fsIpc.AddDestination(gScratch[i], kScratchSize[i]);
}

}  // namespace zq
