// Client half of the link to the simulator's interface module.
//
// FsIpcClient owns one connection: the socket to the server, the shared
// request block and the list of records appended since the block was last
// emptied. Records are appended in place (AddRead, AddWrite) and sent with
// one exchange (Process); the server answers reads in place and replies with
// a result word, 1 for success.
//
// The block never carries an address: the destination field of a read record
// is an index into this client's table of destinations (AddDestination), and
// after an exchange the client walks its own list of records, checks each
// against what the block holds and copies the answers, so a peer that
// rewrites sizes or ids in the shared memory can steer no copy.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ipc/protocol.h"

namespace plat::ipc {

// A server endpoint that answered: the connected socket and its greeting.
class ServerLink {
 public:
  ServerLink() = default;
  ~ServerLink();
  ServerLink(ServerLink&& other) noexcept;
  ServerLink& operator=(ServerLink&& other) noexcept;
  ServerLink(const ServerLink&) = delete;
  ServerLink& operator=(const ServerLink&) = delete;

  bool connected() const;
  // The greeting arrived and named the interface module's protocol.
  bool greeted() const { return greeted_; }
  const std::string& title() const { return title_; }  // raw bytes, no terminator
  uint32_t serverId() const { return serverId_; }      // the server's process id
  const std::string& endpoint() const { return endpoint_; }
  // Why it is not connected or not greeted: "no server", "refused",
  // "<socket path> listens but does not answer", a runtime folder that may
  // not be used, ...; empty once greeted.
  const std::string& error() const { return error_; }

 private:
  friend class FsIpcClient;
  friend ServerLink ConnectServer(const std::string& name, uint32_t greetingWaitMs);
#ifdef _WIN32
  void* window_ = nullptr;  // the server window (HWND)
#else
  int fd_ = -1;
#endif
  bool greeted_ = false;
  std::string title_;
  uint32_t serverId_ = 0;
  std::string endpoint_;
  std::string error_;
};

// Reads the server's greeting packet; false when it is not the interface
// module's protocol in our wire version. *title gets the title's raw bytes.
bool ParseGreeting(const uint8_t* packet, size_t size, std::string* title);

// Connects to the endpoint of that name in the runtime folder and waits up to
// greetingWaitMs for its greeting. Not connected when nothing listens there or
// the server runs as another user.
ServerLink ConnectServer(const std::string& name, uint32_t greetingWaitMs);
// "UIPCMAIN" when it answers, else "FS98MAIN"; not connected when neither does.
ServerLink FindServer(uint32_t greetingWaitMs);

class FsIpcClient {
 public:
  static constexpr uint32_t kInitialTimeoutMs = 1000;

  FsIpcClient();
  virtual ~FsIpcClient();
  FsIpcClient(const FsIpcClient&) = delete;
  FsIpcClient& operator=(const FsIpcClient&) = delete;

  // Creates the block under the next connection number and makes it known
  // to the server. Here (Linux) the block is an anonymous memory file that
  // carries the block's name as its label only, so no other process can take
  // the name or open the block; its size is sealed, and it is handed over by
  // descriptor. On Windows it is a named file mapping whose name travels as a
  // global atom with every exchange; a name that exists already is refused.
  // False, with everything undone, when anything fails; false and no change
  // when a connection is already open. A failed Open still uses up its
  // connection number.
  bool Open(ServerLink server, uint32_t blockSize, uint32_t timeoutMs);
  // Ends the connection: releases the block and the socket; keeps the time-out
  // and the connection number.
  void Close();
  // Empties the block; false when no connection is open.
  bool Begin();
  // Appends a read of size bytes at offset whose answer goes to the given
  // destination. False, with the block unchanged, when size is 0, no
  // connection is open, the destination is unknown or too small, or the record
  // and the end marker would not fit into the block.
  bool AddRead(uint32_t offset, uint32_t size, uint32_t destination);
  // Appends a write; the data are copied into the block now. False as AddRead.
  bool AddWrite(uint32_t offset, uint32_t size, const void* data);
  // One exchange: end marker, request, wait up to the time-out for the reply,
  // then the answers. True when the server replied 1. A send failure or
  // time-out copies nothing and keeps every record for the next exchange; a
  // block that no longer matches the records sent empties the block.
  bool Process();

  // Registers storage that reads may answer into; returns its index for the
  // destination field. Registered once, at start-up; kept for the client's life.
  uint32_t AddDestination(void* storage, uint32_t capacity);

  // Inspection, for the library and its tests.
  bool IsOpen() const { return view_ != nullptr; }
  uint32_t InstanceId() const { return instance_; }
  uint32_t TimeoutMs() const { return timeout_; }
  uint32_t ServerId() const { return server_.serverId(); }
  const std::string& BlockName() const { return name_; }
  uint32_t BlockSize() const { return size_; }
  uint32_t NextRecord() const { return next_; }  // bytes in use before the end marker
  const uint8_t* View() const { return view_; }
  uint32_t LastReply() const { return lastReply_; }  // result word of the last reply
  // Why the last Open or exchange that failed did so: "time-out (500 ms)",
  // "reply 0", "server gone", "refused", "no server", ... Kept until the
  // next failure; empty before the first.
  const std::string& Failure() const { return failure_; }
  void SetFailure(const std::string& why) { failure_ = why; }
  // The number the next Open will take (process-wide).
  static uint32_t NextInstanceId();

 private:
  struct Record {
    Record(uint32_t position, uint32_t id, uint32_t offset, uint32_t size, uint32_t destination)
        : position(position), id(id), offset(offset), size(size), destination(destination) {}
    uint32_t position, id, offset, size, destination;
  };
  struct Destination {
    uint8_t* storage;
    uint32_t capacity;
  };
  // Takes the next connection number (process-wide).
  static uint32_t TakeInstanceId();
  // Room for a record of that many bytes and the end marker behind it.
  bool RoomFor(uint32_t bytes) const { return uint64_t(next_) + bytes + kEndMarkerBytes <= size_; }
  bool Fail(const char* why);  // records why, returns false
  // After a reply: checks that the block still holds exactly the records
  // sent and copies the answers; a damaged block empties the block.
  bool CopyAnswers();

  uint32_t instance_ = 0;
  ServerLink server_;
  uint32_t timeout_ = kInitialTimeoutMs;
#ifdef _WIN32
  uint32_t message_ = 0;    // the registered window message
  uint16_t atom_ = 0;       // global atom holding the block's name
  void* mapping_ = nullptr; // file mapping handle
#else
  bool Attach();
  bool WaitReply(uint32_t seq, uint32_t* result);
  uint32_t token_ = 0;  // names the block in our messages (the atom)
  int mapping_ = -1;
  int64_t socketTimeoutMs_ = -1;  // receive time-out last set on the socket
#endif
  std::string name_;
  uint8_t* view_ = nullptr;
  uint32_t size_ = 0;
  uint32_t next_ = 0;
  uint32_t seq_ = 0;
  uint32_t lastReply_ = 0;
  std::string failure_;
  std::vector<Record> records_;
  std::vector<Destination> destinations_;
};

}  // namespace plat::ipc
