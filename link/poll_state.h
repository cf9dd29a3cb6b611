// What the poll keeps between calls: demand flags raised by the getters,
// values staged by the commands and writers, the page slots and the client
// mask. All zero at load; only the caller's one thread touches them.
#pragma once
#include <cstdint>

namespace zq {

// Demand flags, one per demand group, named by the group's first offset.
// A one-shot flag is cleared by the poll that appends its group; a sticky
// one is never cleared. Kept 32 bits wide so that the one 32-bit flag (the
// group 0x547A) fits the same table.
enum Demand : uint8_t {
  kDemand5F00, kDemand5C00, kDemand5B00, kDemand5460, kDemand58FC, kDemand58B0, kDemand55D0,
  kDemand5860, kDemand55B0, kDemand5570, kDemand5580, kDemand55F0,
  kDemand30C0, kDemand48F0, kDemand5536, kDemand5530, kDemand553E,
  kDemand07BC, kDemand0924, kDemand0898, kDemand55E0, kDemand5800, kDemand0890, kDemand3330,
  kDemand0BEC, kDemand5480, kDemand2834, kDemand30E8, kDemand6004, kDemand2400, kDemand2028,
  kDemand2228, kDemand0AF4, kDemand0BB2, kDemand0BC4, kDemand0C59, kDemand547A, kDemand0B50,
  kDemand311E, kDemand3300, kDemand0E90, kDemand11BA, kDemand3060, kDemand5BA0, kDemand3328,
  kDemand2EC0, kDemand5508,
  kDemandCount
};
extern int32_t demand[kDemandCount];

// Client mask, set by fsProgSet; the poll tests its bits 1, 2, 4, 32, 64,
// 128 and 512.
extern uint16_t clientMask;

// Staged general write (fsGenWrite): the offset is its own pending flag.
struct StagedGeneral {
  uint32_t offset;
  uint32_t size;
  double value;
};
extern StagedGeneral stagedGeneral;

// A staged block write: pending flag and the bytes to send.
template <unsigned N>
struct StagedBlock {
  int16_t pending;
  uint8_t bytes[N];
};
extern StagedBlock<700> stagedRemote;    // PushRemote, 0x5C00
extern StagedBlock<128> stagedNetDir;    // fsWriteNetDir, 0x5B00
extern StagedBlock<37> stagedOverride;   // zqSimOverride, 0x11000

// Staged commands of the poll's last table (rows 77 to 92). `bytes` holds
// the values in the order their records go out, each of its record's size:
//   77 0x07CC/4 | 78 0x0718/24 | 79 0x0700/24 | 80 0x04EC/2, 0x04EE/2 (sent
//   when pending equals 1) | 81 0x5860/32 | 82 0x5460/24 | 83 one 2-byte
//   word, sent to 0x0A54, 0x09BC, 0x0924, 0x088C | 84 0x310A/1 | 85 0x07F2/2
//   (after the constant 1 to 0x07EC/4) | 86 0x07E2/4 | 87 0x07E8/4 | 88
//   0x07D4/4 (after the constant 0 to 0x07D8/4) | 89 0x0BB6/2, 0x0BBA/2 |
//   90 0x0BC0/2, 0x0BB2/2 | 91 0x0BB2/2 | 92 0x0500/2, 0x0502/2, 0x0504/2
// Rows 81 and 82 also put their values into the cache slots of the reads
// 0x5860/32 (row 17) and 0x5460/24 (row 12), so that the getters show them at
// once; the poll sends the bytes kept here, which a read answered into those
// slots (even by a failed exchange) cannot change.
struct StagedCommand {
  int16_t pending;
  uint8_t bytes[32];
};
inline constexpr int kFirstCommandRow = 77, kLastCommandRow = 92;
extern StagedCommand stagedCommand[kLastCommandRow - kFirstCommandRow + 1];
inline StagedCommand& Command(int row) { return stagedCommand[row - kFirstCommandRow]; }

// Page slots 1 to 5 (index 0 to 4): staged and fetched offsets; the blocks
// are cache slots of rows 5 to 9.
struct PageSlot {
  uint32_t staged;
  uint32_t fetched;
};
extern PageSlot pageSlot[5];

// Drops every write staged for the poll (the general write, the block
// writes and the commands); the demands stay. A closed or new connection
// calls it: what was staged for one simulator is never sent to the next.
void ForgetStagedWrites();

// Layer reference altitude, computed by every successful poll.
extern uint16_t layerRefAltitude;

}  // namespace zq
