#include "platform/ipc/client.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/ipc/protocol.h"
#include "platform/ipc/runtime_dir.h"
#include "platform/ipc/socket_io.h"

namespace plat::ipc {

using detail::CloseFd;
using detail::MonotonicMs;
using detail::RecvPacket;
using detail::RecvStatus;
using detail::SendPacket;

// ---- ServerLink ---------------------------------------------------------

// Behind the endpoint's path: a server listens there but neither takes the
// connection nor greets within the wait.
constexpr const char* kNoAnswer = " listens but does not answer";

ServerLink::~ServerLink() { CloseFd(fd_); }

bool ServerLink::connected() const { return fd_ >= 0; }

ServerLink::ServerLink(ServerLink&& other) noexcept { *this = std::move(other); }

ServerLink& ServerLink::operator=(ServerLink&& other) noexcept {
  if (this != &other) {
    CloseFd(fd_);
    fd_ = std::exchange(other.fd_, -1);
    greeted_ = std::exchange(other.greeted_, false);
    title_ = std::move(other.title_);
    serverId_ = std::exchange(other.serverId_, 0);
    endpoint_ = std::move(other.endpoint_);
    error_ = std::move(other.error_);
  }
  return *this;
}

bool ParseGreeting(const uint8_t* buf, size_t n, std::string* title) {
  // Type, version, protocol name (16, zero padded), server id, title length, title.
  constexpr size_t kFixed = 4 + 4 + kProtocolField + 4 + 4;
  if (n < kFixed || Get32(buf) != kHello || Get32(buf + 4) != kWireVersion) return false;
  char proto[kProtocolField + 1] = {};
  std::memcpy(proto, buf + 8, kProtocolField);
  uint32_t titleLen = Get32(buf + 8 + kProtocolField + 4);
  if (std::strcmp(proto, kProtocolName) != 0 || titleLen > kMaxTitle || titleLen > n - kFixed)
    return false;
  title->assign(reinterpret_cast<const char*>(buf + kFixed), titleLen);
  return true;
}

ServerLink ConnectServer(const std::string& name, uint32_t greetingWaitMs) {
  ServerLink link;
  std::string folderError;
  std::string path = EndpointPath(name, &folderError);
  if (path.empty()) {
    link.error_ = folderError;
    return link;
  }
  bool notAccepting = false;
  int fd = detail::ConnectEndpoint(path, greetingWaitMs, &notAccepting);
  if (fd < 0) {
    // A server that listens but takes no connection (stopped, or hung) is
    // not the usual "no simulator running": it is named, with where it
    // listens, as one that takes a connection but never greets is.
    link.error_ = notAccepting ? path + kNoAnswer : "no server";
    return link;
  }
  uint32_t pid = 0;
  if (!detail::PeerIsTrusted(fd, &pid)) {
    CloseFd(fd);
    link.error_ = "server runs as another user";
    return link;
  }
  link.fd_ = fd;
  link.serverId_ = pid;
  link.endpoint_ = name;
  uint8_t buf[kMaxMessage];
  size_t n = 0;
  switch (RecvPacket(fd, buf, sizeof buf, &n, MonotonicMs() + greetingWaitMs)) {
    case RecvStatus::kPacket:
      break;
    case RecvStatus::kTimeout:
      link.error_ = path + kNoAnswer;
      return link;
    default:
      link.error_ = "refused";
      return link;
  }
  if (!ParseGreeting(buf, n, &link.title_)) {
    link.error_ = "not the interface module's protocol";
    return link;
  }
  link.greeted_ = true;
  return link;
}

ServerLink FindServer(uint32_t greetingWaitMs) {
  ServerLink link = ConnectServer(kPrimaryServer, greetingWaitMs);
  if (link.connected()) return link;
  ServerLink fallback = ConnectServer(kFallbackServer, greetingWaitMs);
  // The fallback's "nothing there" would hide why the first one failed.
  if (fallback.connected() || fallback.error() != "no server") return fallback;
  return link;
}

// ---- FsIpcClient --------------------------------------------------------

FsIpcClient::~FsIpcClient() { Close(); }

bool FsIpcClient::Open(ServerLink server, uint32_t blockSize, uint32_t timeoutMs) {
  if (view_) return false;
  server_ = std::move(server);
  timeout_ = timeoutMs;
  instance_ = TakeInstanceId();
  if (!server_.greeted()) {  // no interface module protocol: nothing created
    failure_ = server_.error().empty() ? std::string("no server") : server_.error();
    server_ = ServerLink();
    return false;
  }

  name_ = ipc::BlockName(uint32_t(getpid()), instance_);
  token_ = 0xC000u | (instance_ & 0x3FFFu);
  // The block must at least hold its end marker.
  if (blockSize < kEndMarkerBytes) {
    Close();
    return Fail("block too small");
  }
  // An anonymous memory file, labelled with the block's name: no other
  // process can take the name first or open the block by it, and the block
  // ends with the last process that maps it. Its size is sealed, so the
  // server can rely on the length it maps.
  mapping_ = memfd_create(name_.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (mapping_ < 0 || ftruncate(mapping_, off_t(blockSize)) != 0 ||
      fcntl(mapping_, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0) {
    // The reason before Close can replace it. The block is a memory file, so
    // the process's file-size limit (ulimit -f) counts against it.
    const int error = errno;
    Close();
    std::string why = "cannot create the block of " + std::to_string(blockSize) + " bytes: ";
    why += error == EFBIG ? std::string("over the process's file-size limit (ulimit -f)")
                          : std::string(std::strerror(error));
    return Fail(why.c_str());
  }
  void* p = mmap(nullptr, blockSize, PROT_READ | PROT_WRITE, MAP_SHARED, mapping_, 0);
  if (p == MAP_FAILED) {
    Close();
    return Fail("cannot map the block");
  }
  view_ = static_cast<uint8_t*>(p);
  size_ = blockSize;
  next_ = 0;
  records_.clear();
  if (!Attach()) {
    Close();
    return Fail("block hand-over refused");
  }
  return true;
}

// Hands the block's descriptor to the server and waits for its word.
bool FsIpcClient::Attach() {
  uint8_t msg[16 + kMaxBlockName];
  Put32(msg, kAttach);
  Put32(msg + 4, size_);
  Put32(msg + 8, token_);
  Put32(msg + 12, uint32_t(name_.size()));
  std::memcpy(msg + 16, name_.data(), name_.size());
  if (!SendPacket(server_.fd_, msg, 16 + name_.size(), mapping_)) return false;
  int64_t deadline = MonotonicMs() + timeout_;
  for (;;) {
    uint8_t buf[kMaxMessage];
    size_t n = 0;
    if (RecvPacket(server_.fd_, buf, sizeof buf, &n, deadline) != RecvStatus::kPacket) return false;
    if (n == 12 && Get32(buf) == kAttached && Get32(buf + 4) == token_) return Get32(buf + 8) == 1;
  }
}

void FsIpcClient::Close() {
  if (view_) munmap(view_, size_);
  view_ = nullptr;
  size_ = 0;
  CloseFd(mapping_);
  server_ = ServerLink();
  socketTimeoutMs_ = -1;
  token_ = 0;
  next_ = 0;
  records_.clear();
}

bool FsIpcClient::WaitReply(uint32_t seq, uint32_t* result) {
  int64_t now = MonotonicMs();
  const int64_t deadline = now + timeout_;
  for (;;) {
    uint8_t buf[kMaxMessage];
    size_t n = 0;
    switch (detail::RecvPacketTimed(server_.fd_, buf, sizeof buf, &n, deadline, now,
                                    &socketTimeoutMs_)) {
      case RecvStatus::kPacket:
        // Replies to an exchange that timed out carry an older number: dropped.
        if (n == 12 && Get32(buf) == kReply && Get32(buf + 4) == seq) {
          *result = Get32(buf + 8);
          return true;
        }
        now = MonotonicMs();
        continue;
      case RecvStatus::kTimeout:
        failure_ = "time-out (" + std::to_string(timeout_) + " ms)";
        return false;
      case RecvStatus::kClosed:
      case RecvStatus::kError:
        // The server is gone: every later exchange fails at once.
        CloseFd(server_.fd_);
        return Fail("server gone");
    }
  }
}

bool FsIpcClient::Process() {
  if (!view_) return Fail("not connected");
  Put32(view_ + next_, kRecordEnd);
  uint32_t seq = ++seq_;
  uint8_t msg[16];
  Put32(msg, kProcess);
  Put32(msg + 4, token_);
  Put32(msg + 8, seq);
  Put32(msg + 12, next_ + kEndMarkerBytes);
  if (!SendPacket(server_.fd_, msg, sizeof msg)) {
    CloseFd(server_.fd_);
    return Fail("server gone");
  }
  uint32_t result = 0;
  if (!WaitReply(seq, &result)) return false;
  lastReply_ = result;

  if (!CopyAnswers()) return false;
  if (result != 1) failure_ = "reply " + std::to_string(result);
  return result == 1;
}

}  // namespace plat::ipc
