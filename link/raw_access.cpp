// Raw offset access: immediate reads (one exchange each), queued writes (sent
// with the next exchange of any kind), writes staged for the poll, and reads
// pipelined through the poll.
#include <cfloat>
#include <cmath>
#include <cstring>

#include "link/zq_exports.h"
#include "link/link_state.h"
#include "link/poll_state.h"
#include "link/scratch.h"
#include "link/state_cache.h"

namespace zq {
namespace {

// Runs the exchange that carries everything queued, then the caller's read.
// 1 when the exchange failed or a read of the call could not be appended (the
// block is full): the queue went out all the same, the outputs stay as they are.
int32_t Immediate(bool appended) {
  if (!fsIpc.Process()) return 1;
  fsIpc.Begin();
  return appended ? 0 : 1;
}

bool AddScratchRead(uint32_t offset, ScratchName name) {
  return fsIpc.AddRead(offset, kScratchSize[name], ScratchDestination(name));
}

// A queued write reports a record it could not append (no connection, block full).
int32_t Queue(uint32_t offset, uint32_t size, const void* data) {
  return fsIpc.AddWrite(offset, size, data) ? 0 : 1;
}

float ToSingle(double v) {
  // Out of the single range: infinity of that sign, as the conversion gives
  // on the hardware (in C++ the plain conversion is undefined there).
  if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return v > 0 ? INFINITY : -INFINITY;
  return float(v);
}

int32_t ReadPageSlot(int index, const int32_t* offset, int32_t* fetched, int32_t* values) {
  if (!fsLinked) return 2;
  static constexpr Slot kPages[5] = {SlotOf(5, 0), SlotOf(6, 0), SlotOf(7, 0), SlotOf(8, 0), SlotOf(9, 0)};
  pageSlot[index].staged = uint32_t(*offset);
  *fetched = int32_t(pageSlot[index].fetched);
  std::memcpy(values, SlotData(kPages[index]), 256);
  return 0;
}

}  // namespace
}  // namespace zq

using namespace zq;

// ---- Immediate reads ----------------------------------------------------------

ZQ_EXPORT int32_t fsReadD(const int32_t* offset, double* value) {
  if (!fsLinked) return 2;
  int32_t r = Immediate(AddScratchRead(uint32_t(*offset), kScratchD));
  if (r == 0) std::memcpy(value, ScratchData(kScratchD), 8);
  return r;
}

ZQ_EXPORT int32_t fsReadL(const int32_t* offset, int32_t* value) {
  if (!fsLinked) return 2;
  int32_t r = Immediate(AddScratchRead(uint32_t(*offset), kScratchL));
  if (r == 0) std::memcpy(value, ScratchData(kScratchL), 4);
  return r;
}

ZQ_EXPORT int32_t fsReadIL(const int32_t* offset1, int32_t* value1, const int32_t* offset2,
                           int32_t* value2) {
  if (!fsLinked) return 2;
  bool first = AddScratchRead(uint32_t(*offset1), kScratchIL1);
  bool second = AddScratchRead(uint32_t(*offset2), kScratchIL2);
  int32_t r = Immediate(first && second);
  if (r == 0) {
    std::memcpy(value1, ScratchData(kScratchIL1), 4);
    std::memcpy(value2, ScratchData(kScratchIL2), 4);
  }
  return r;
}

ZQ_EXPORT int32_t fsReadI(const int32_t* offset, int16_t* value) {
  if (!fsLinked) return 2;
  int32_t r = Immediate(AddScratchRead(uint32_t(*offset), kScratchI));
  if (r == 0) std::memcpy(value, ScratchData(kScratchI), 2);
  return r;
}

ZQ_EXPORT int32_t fsReadB(const int32_t* offset, int16_t* value) {
  if (!fsLinked) return 2;
  int32_t r = Immediate(AddScratchRead(uint32_t(*offset), kScratchB));
  if (r == 0) *value = int16_t(ScratchData(kScratchB)[0]);  // the first of the two bytes
  return r;
}

ZQ_EXPORT int32_t fsReadKB(const int32_t* offset, int32_t* values) {
  if (!fsLinked) return 2;
  int32_t r = Immediate(AddScratchRead(uint32_t(*offset), kScratchKB));
  if (r == 0) std::memcpy(values, ScratchData(kScratchKB), 1024);
  return r;
}

ZQ_EXPORT int32_t fsRequest(int32_t* /*unused*/) {
  if (!fsLinked) return 2;
  constexpr Slot kSlot = SlotOf(23, 0x02C8);
  return Immediate(fsIpc.AddRead(0x02C8, 2, kSlot));
}

// ---- Queued writes --------------------------------------------------------------

ZQ_EXPORT int32_t fsWriteL(const int32_t* offset, const int32_t* value) {
  if (!fsLinked) return 2;
  return Queue(uint32_t(*offset), 4, value);
}

ZQ_EXPORT int32_t fsWriteF(const int32_t* offset, const double* value) {
  if (!fsLinked) return 2;
  float f = ToSingle(*value);
  return Queue(uint32_t(*offset), 4, &f);
}

ZQ_EXPORT int32_t fsWriteI(const int32_t* offset, const int16_t* value) {
  if (!fsLinked) return 2;
  return Queue(uint32_t(*offset), 2, value);
}

ZQ_EXPORT int32_t fsWriteB(const int32_t* offset, const uint8_t* value) {
  if (!fsLinked) return 2;
  return Queue(uint32_t(*offset), 1, value);
}

ZQ_EXPORT int32_t fsWriteD(const int32_t* offset, const double* value) {
  if (!fsLinked) return 2;
  return Queue(uint32_t(*offset), 8, value);
}

ZQ_EXPORT int32_t fsWriteKB(const int32_t* offset, const int32_t* values) {
  if (!fsLinked) return 2;
  return Queue(uint32_t(*offset), 1024, values);
}

// ---- Staged for the poll ----------------------------------------------------------

ZQ_EXPORT int32_t fsGenWrite(const int32_t* offset, const int32_t* size, const double* value) {
  if (!fsLinked) return 2;
  stagedGeneral = {uint32_t(*offset), uint32_t(*size), *value};  // offset 0 stages nothing
  return 0;
}

ZQ_EXPORT int32_t PushRemote(const int32_t* values) {
  if (!fsLinked) return 2;
  std::memcpy(stagedRemote.bytes, values, sizeof stagedRemote.bytes);
  stagedRemote.pending = 1;
  return 0;
}

ZQ_EXPORT int32_t fsWriteNetDir(const int32_t* values) {
  if (!fsLinked) return 2;
  std::memcpy(stagedNetDir.bytes, values, sizeof stagedNetDir.bytes);
  stagedNetDir.pending = 1;
  return 0;
}

// ---- Pipelined reads ----------------------------------------------------------------

ZQ_EXPORT int32_t PopLocks(int32_t* values) {
  if (!fsLinked) return 2;
  demand[kDemand5F00] = 1;
  std::memcpy(values, SlotData(SlotOf(2, 0x5F00)), 60);
  return 0;
}

ZQ_EXPORT int32_t PopRemote(int32_t* values) {
  if (!fsLinked) return 2;
  demand[kDemand5C00] = 1;
  std::memcpy(values, SlotData(SlotOf(4, 0x5C00)), 700);
  return 0;
}

ZQ_EXPORT int32_t fsReadNetDir(const int16_t* request, int32_t* values) {
  if (!fsLinked) return 2;
  demand[kDemand5B00] = *request;
  std::memcpy(values, SlotData(SlotOf(10, 0x5B00)), 128);
  return 0;
}

ZQ_EXPORT int32_t fsRead256(const int32_t* offset, int32_t* fetched, int32_t* values) {
  return ReadPageSlot(0, offset, fetched, values);
}
ZQ_EXPORT int32_t fsRead256bis(const int32_t* offset, int32_t* fetched, int32_t* values) {
  return ReadPageSlot(1, offset, fetched, values);
}
ZQ_EXPORT int32_t fsRead256tris(const int32_t* offset, int32_t* fetched, int32_t* values) {
  return ReadPageSlot(2, offset, fetched, values);
}
ZQ_EXPORT int32_t fsRead56256(const int32_t* offset, int32_t* fetched, int32_t* values) {
  return ReadPageSlot(3, offset, fetched, values);
}
ZQ_EXPORT int32_t fsRead57256(const int32_t* offset, int32_t* fetched, int32_t* values) {
  return ReadPageSlot(4, offset, fetched, values);
}
