// Library-owned answer storage outside the state cache: the immediate reads'
// scratch values, the 1 KB read buffer and the two traffic slots. Each is a
// read destination of the connection; a late answer (after a failed
// exchange) lands here, never in a caller's variable.
#pragma once
#include <cstdint>

namespace zq {

struct ScratchArea {
  uint8_t data[1024];
  uint32_t destination;  // index in the connection's destination table
};

enum ScratchName : uint8_t {
  kScratchD,      // fsReadD, 8 bytes
  kScratchL,      // fsReadL, 4 bytes
  kScratchIL1,    // fsReadIL, first value
  kScratchIL2,    // fsReadIL, second value
  kScratchI,      // fsReadI, 2 bytes
  kScratchB,      // fsReadB, 2 bytes
  kScratchKB,     // fsReadKB, 1024 bytes
  kTrafficSlot,   // getTCAS, 40 bytes
  kTrafficClose,  // getTCASclose, 52 bytes
  kScratchCount
};
inline constexpr uint32_t kScratchSize[kScratchCount] = {8, 4, 4, 4, 2, 2, 1024, 40, 52};

uint8_t* ScratchData(ScratchName name);
uint32_t ScratchDestination(ScratchName name);
void RegisterScratchDestinations();

}  // namespace zq
