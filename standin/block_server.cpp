#include "standin/block_server.h"

#include <algorithm>
#include <vector>

#include "platform/ipc/protocol.h"

namespace standin {

using plat::ipc::Get32;
using plat::ipc::kReadHeaderBytes;
using plat::ipc::kRecordEnd;
using plat::ipc::kRecordRead;
using plat::ipc::kRecordWrite;
using plat::ipc::kWriteHeaderBytes;

namespace {

struct Parsed {
  uint32_t id, offset, size, data;  // data: position of the answer or data bytes
};

}  // namespace

uint32_t ServeBlock(OffsetSpace& space, uint8_t* block, uint32_t used, const WriteObserver& onWrite,
                    LoggedExchange* log, bool logBytes) {
  // Parse the whole block first and serve from the parsed copy: a damaged
  // block is refused as a whole, and a client rewriting the shared memory
  // while we serve cannot move a copy outside the block.
  //
  // The client wrote the block last, most likely on another core: its lines
  // are asked for all at once (for writing: the answers go there) rather
  // than one header after another, each waiting for the size read before it.
  for (uint32_t at = 0; at < used; at += 64) __builtin_prefetch(block + at, 1);
  // The parsed records are kept between blocks and filled through a plain
  // pointer; they grow with the records a block really holds, never with
  // the length a client claims.
  thread_local std::vector<Parsed> parsed;
  Parsed* records = parsed.data();
  size_t count = 0, room = parsed.size();
  uint32_t pos = 0;
  for (;;) {
    if (uint64_t(pos) + 4 > used) break;
    uint32_t id = Get32(block + pos);
    if (id == kRecordEnd) {
      pos = UINT32_MAX;  // found
      break;
    }
    uint32_t header = id == kRecordRead ? kReadHeaderBytes : id == kRecordWrite ? kWriteHeaderBytes : 0;
    if (header == 0 || uint64_t(pos) + header > used) break;
    uint32_t size = Get32(block + pos + 8);
    if (uint64_t(pos) + header + size > used) break;
    if (count == room) {
      parsed.resize(std::max<size_t>(64, 2 * room));
      records = parsed.data();
      room = parsed.size();
    }
    records[count++] = Parsed{id, Get32(block + pos + 4), size, pos + header};
    pos += header + size;
  }
  if (pos != UINT32_MAX) {
    if (log) log->malformed = true;
    return 0;
  }
  for (size_t i = 0; i < count; ++i) {
    const Parsed& r = records[i];
    uint8_t* data = block + r.data;
    if (r.id == kRecordRead)
      space.Read(r.offset, r.size, data);
    else
      space.Write(r.offset, r.size, data);
    if (r.id == kRecordWrite && onWrite) onWrite(r.offset, r.size);
    if (log) {
      LoggedRecord entry{r.id, r.offset, r.size, {}};
      if (logBytes) entry.bytes.assign(data, data + r.size);
      log->records.push_back(std::move(entry));
    }
  }
  return 1;
}

}  // namespace standin
