// The client's walk over an answered block, against a hostile server: the
// client appends reads and writes taken from the input, and the server
// overwrites the shared block with the rest of the input and replies with
// any word. Whatever the block holds afterwards, the client copies answers
// only into its own destinations and only as long as they are, and empties
// the block when it no longer holds the records it sent.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "fuzz/scratch.h"
#include "platform/ipc/client.h"
#include "platform/ipc/protocol.h"
#include "platform/ipc/runtime_dir.h"
#include "platform/ipc/server.h"

namespace {

namespace ipc = plat::ipc;

constexpr uint32_t kBlockBytes = 4096;

// The server's part of one exchange, handed over by the fuzzing thread
// before it sends the request (the socket orders the two threads).
struct Overwrite {
  const uint8_t* bytes = nullptr;
  size_t size = 0;
  uint32_t reply = 1;
};
Overwrite gOverwrite;

class HostileServer : public ipc::IpcServer::Handler {
 public:
  ipc::IpcServer::Outcome OnExchange(const ipc::IpcServer::Exchange& x) override {
    const size_t n = gOverwrite.size < x.blockSize ? gOverwrite.size : x.blockSize;
    std::memcpy(x.block, gOverwrite.bytes, n);
    return {ipc::IpcServer::Action::kReply, gOverwrite.reply};
  }
};

struct Harness {
  ipc::IpcServer server;
  HostileServer handler;
  std::thread thread;
  ipc::FsIpcClient client;
  uint8_t large[64] = {}, small[3] = {};
  uint32_t largeDest = 0, smallDest = 0;

  Harness() {
    setenv(ipc::kRuntimeDirVariable, FuzzScratchFolder("ipc").c_str(), 1);
    if (!server.Listen("UIPCMAIN")) std::abort();
    server.SetTitle("hostile");
    thread = std::thread([this] {
      for (;;) server.Step(-1, handler);
    });
    thread.detach();
    largeDest = client.AddDestination(large, sizeof large);
    smallDest = client.AddDestination(small, sizeof small);
    if (!client.Open(ipc::FindServer(5000), kBlockBytes, 5000)) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness* h = new Harness;  // lives for the run
  if (size < 5) return 0;
  ipc::FsIpcClient& c = h->client;
  c.Begin();
  // Records: a count, then per record a byte (bit 7 write, bit 6 the small
  // destination, low bits the size) and a byte of offset.
  size_t at = 0;
  const size_t records = data[at++] % 12;
  for (size_t i = 0; i < records && at + 2 <= size; ++i, at += 2) {
    const uint8_t kind = data[at];
    const uint32_t length = 1u + (kind & 63u);
    const uint32_t offset = uint32_t(data[at + 1]) << 4;
    if (kind & 0x80)
      c.AddWrite(offset, length, h->large);
    else
      c.AddRead(offset, length, (kind & 0x40) ? h->smallDest : h->largeDest);
  }
  if (at + 4 > size) return 0;
  uint32_t reply;
  std::memcpy(&reply, data + at, 4);
  at += 4;
  gOverwrite = {data + at, size - at, reply};
  const uint32_t used = c.NextRecord();
  const bool ok = c.Process();
  if (ok && reply != 1) std::abort();
  // A block that no longer matches is emptied; one that matches keeps its records.
  if (c.NextRecord() != 0 && c.NextRecord() != used) std::abort();
  if (!c.IsOpen()) std::abort();
  return 0;
}
