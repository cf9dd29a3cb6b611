/*
 * Holds demands and staged writes from the calls that raise them until a poll.
 */
#include "link/poll_state.h"

namespace zq {

int32_t demand[kDemandCount];
uint16_t clientMask;
StagedGeneral stagedGeneral;
StagedBlock<700> stagedRemote;
StagedBlock<128> stagedNetDir;
StagedBlock<37> stagedOverride;
StagedCommand stagedCommand[kLastCommandRow - kFirstCommandRow + 1];
PageSlot pageSlot[5];
// Keeps only the low 16 bits, so 65536 becomes 0.
uint16_t layerRefAltitude;

}  // namespace zq
