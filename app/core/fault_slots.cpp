#include "app/core/fault_slots.h"

#include <string>

#include "app/core/convert.h"
#include "app/core/link_wrappers.h"
#include "app/core/run_log.h"
#include "app/core/fault_slots_state.h"
#include "app/core/sys_vars.h"
#include "app/core/sys_vars_state.h"

namespace {

// The slot's key part: everything but the value byte.
constexpr uint32_t kKeyMask = 0xFFFFFF00u;

uint32_t Slot(int i) { return FaultBlock[i]; }
void SetSlot(int i, uint32_t v) { FaultBlock[i] = v; }

}  // namespace

void FaultBits(int32_t active, int32_t offset, int32_t sizeCode, double& value) {
  if (sizeCode < 99) value = 0;
  // Slots are worked in unsigned 32-bit: offsets from 0x8000 up fill the
  // top bit, and an offset or size beyond its field would change another
  // variable's slot.
  if (offset < 0 || offset > 0xFFFF || sizeCode < 0 || sizeCode > 255) {
    int64_t refusedKey = int64_t{offset} * 65536 + sizeCode;
    if (FaultRefused.insert(refusedKey).second) {
      WriteLog("fault slot refused: offset " + HexText(offset) + " size " +
               std::to_string(sizeCode));
    }
    return;
  }
  const uint32_t key = static_cast<uint32_t>(offset) << 16 | static_cast<uint32_t>(sizeCode) << 8;
  const uint32_t byte = static_cast<uint32_t>(CLngClamped(value)) & 0xFFu;

  if (active != 0) {
    int target = -1;
    for (int i = 0; i < 16 && target < 0; ++i) {
      if (Slot(i) != 0 && (Slot(i) & kKeyMask) == key) target = i;
    }
    for (int i = 0; i < 16 && target < 0; ++i) {
      if (Slot(i) == 0) target = i;
    }
    if (target >= 0) SetSlot(target, key + byte);
  } else {
    for (int i = 0; i < 16; ++i) {
      if ((Slot(i) & kKeyMask) == key) {
        SetSlot(i, 0);
        break;
      }
    }
  }
  for (int i = 0; i < 16; ++i) LinkWriteL(kFaultSlotsAt + 4 * i, static_cast<int32_t>(FaultBlock[i]));
  RequestNow();
}

void SetFault(std::string_view name, double value, int32_t active) {
  FindVar(name);
  if (LastVarOffset == 0) return;
  FaultBits(active, LastVarOffset, LastVarSize, value);
  WriteLastFoundVar(value);
}

void RequestNow() { LinkRequest(0); }
