// Serving one request block, as the interface module does: records in block
// order, writes applied to the offset space, reads answered in place.
#pragma once
#include <cstdint>
#include <functional>

#include "standin/exchange_log.h"
#include "standin/offset_space.h"

namespace standin {

// Called after each write record is applied, with its offset and size.
using WriteObserver = std::function<void(uint32_t offset, uint32_t size)>;

// Serves the block's first `used` bytes. The whole block is checked first:
// every record must lie inside `used`, ids must be 1 or 2, and an end marker
// must follow the last record. A block that fails the check changes nothing
// and gives 0; else every record is served and the result is 1.
// When log is given, its records and `malformed` are filled.
uint32_t ServeBlock(OffsetSpace& space, uint8_t* block, uint32_t used, const WriteObserver& onWrite,
                    LoggedExchange* log, bool logBytes = true);

}  // namespace standin
