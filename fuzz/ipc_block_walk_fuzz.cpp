// The server's walk over a request block from any bytes, with the scripted
// aircraft taking the writes: the block is served whole (reply 1) or refused
// whole (reply 0, nothing applied), and nothing is read or written outside
// the block's used bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "standin/aircraft.h"
#include "standin/block_server.h"
#include "standin/exchange_log.h"
#include "standin/offset_space.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exactly the used bytes, so AddressSanitizer sees any step past them.
  std::vector<uint8_t> block(data, data + size);
  // One space for the run, put back to zeros each time (copying into it
  // keeps its pages; a fresh 128 KB each time would cost most of the run).
  static const standin::OffsetSpace zeros;
  static standin::OffsetSpace space;
  space = zeros;
  standin::ScriptedAircraft aircraft;
  aircraft.Publish(space);
  standin::WriteObserver onWrite = [&](uint32_t offset, uint32_t length) {
    aircraft.OnWrite(space, offset, length);
  };
  standin::LoggedExchange log;
  const uint32_t reply =
      standin::ServeBlock(space, block.data(), uint32_t(block.size()), onWrite, &log, true);
  if (reply != 0 && reply != 1) std::abort();
  if ((reply == 0) != log.malformed) std::abort();
  if (reply == 0 && !log.records.empty()) std::abort();
  for (const auto& r : log.records)
    if (r.bytes.size() != r.size) std::abort();
  return 0;
}
