// Wire format of the link to the simulator's interface module.
//
// Two layers meet here:
//  - The request block: shared memory that the client fills with records and
//    the server answers in place. Its layout is the interface module's own and
//    must stay byte-identical: little-endian 32-bit fields, records packed
//    back to back from byte 0, a 4-byte zero id behind the last one.
//  - The socket messages that replace the window message of the original
//    platform: a greeting, the hand-over of the block's descriptor, and one
//    request/reply pair per exchange. These are ours; every message is a
//    packet of 32-bit little-endian words on a SOCK_SEQPACKET socket.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace plat::ipc {

static_assert(std::endian::native == std::endian::little,
              "the request block is little-endian and copied as host words");

// Protocol name the server announces; stands for the registered window message.
inline constexpr char kProtocolName[] = "FSASMLIB:IPC";
// Name of the shared block: process id and connection number, upper-case hex.
inline constexpr char kBlockNameFormat[] = "FSASMLIB:IPC:%X:%X";
// Server endpoints, in the order the client looks for them.
inline constexpr char kPrimaryServer[] = "UIPCMAIN";
inline constexpr char kFallbackServer[] = "FS98MAIN";

// Request block records.
inline constexpr uint32_t kRecordEnd = 0;
inline constexpr uint32_t kRecordRead = 1;
inline constexpr uint32_t kRecordWrite = 2;
inline constexpr uint32_t kReadHeaderBytes = 16;   // id, offset, size, destination
inline constexpr uint32_t kWriteHeaderBytes = 12;  // id, offset, size
inline constexpr uint32_t kEndMarkerBytes = 4;

// Socket messages.
inline constexpr uint32_t kWireVersion = 1;
enum MessageType : uint32_t {
  kHello = 1,     // server -> client: version, protocol name, server id, title
  kAttach = 2,    // client -> server: block size, token, name; descriptor attached
  kAttached = 3,  // server -> client: token, 1 accepted / 0 refused
  kProcess = 4,   // client -> server: token, sequence number, bytes used
  kReply = 5,     // server -> client: sequence number, result
};
inline constexpr size_t kProtocolField = 16;   // protocol name, zero padded
inline constexpr size_t kMaxTitle = 255;       // longest title carried by the greeting
inline constexpr size_t kMaxBlockName = 64;
inline constexpr size_t kMaxMessage = 512;     // no message is longer

// Little-endian field access on byte buffers (unaligned).
inline uint32_t Get32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void Put32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// "FSASMLIB:IPC:%X:%X" filled in.
std::string BlockName(uint32_t processId, uint32_t instanceId);

}  // namespace plat::ipc
