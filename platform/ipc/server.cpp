#include "platform/ipc/server.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "platform/ipc/protocol.h"
#include "platform/ipc/runtime_dir.h"
#include "platform/ipc/socket_io.h"

namespace plat::ipc {

using detail::CloseFd;
using detail::MonotonicMs;
using detail::RecvPacket;
using detail::RecvStatus;
using detail::SendPacketNow;
using detail::SendStatus;

namespace {
// A client has at most a held late reply and the reply to its newest request
// outstanding at once; more than this kept for it means it sends without reading.
constexpr size_t kOutboxSlots = 4;
constexpr size_t kShortMessage = 12;  // attached and reply messages: three words
constexpr uint32_t kProbeWaitMs = 500;  // a server that takes no connection in this time is not live
// What an event of the wait set is about: a client's id (32 bits) or one of these.
constexpr uint64_t kListenTag = uint64_t(1) << 32;
constexpr uint64_t kWakeTag = uint64_t(2) << 32;
constexpr int kEventsPerWait = 32;  // more ready at once come in the next step

// Sets what the wait set watches on fd; events 0 leaves it registered but quiet.
bool Watch(int epollFd, int op, int fd, uint32_t events, uint64_t tag) {
  epoll_event ev{};
  ev.events = events;
  ev.data.u64 = tag;
  return epoll_ctl(epollFd, op, fd, &ev) == 0;
}
}  // namespace

struct IpcServer::Client {
  uint32_t id = 0;
  int fd = -1;
  uint32_t token = 0;
  std::string blockName;
  uint8_t* block = nullptr;
  uint32_t size = 0;
  bool holding = false;  // a late reply waits for the next request
  uint32_t heldSeq = 0, heldResult = 0;
  // Messages its socket had no room for, oldest first. While any wait, its
  // requests are not read.
  std::array<std::array<uint8_t, kShortMessage>, kOutboxSlots> outbox{};
  size_t outCount = 0;
  int64_t stalledSinceMs = 0;
  int waitSet = -1;         // the server's wait set, which watches fd
  bool watchingOut = false;  // watched for room to write rather than for requests

  // The socket leaves the wait set before it is closed: a copy of it held by
  // a forked child would otherwise keep it there.
  void CloseSocket() {
    if (fd >= 0 && waitSet >= 0) epoll_ctl(waitSet, EPOLL_CTL_DEL, fd, nullptr);
    CloseFd(fd);
  }
  void Unmap() {
    if (block) munmap(block, size);
    block = nullptr;
    size = 0;
    token = 0;
    blockName.clear();
  }
  ~Client() {
    Unmap();
    CloseSocket();
  }
};

// One wait set for the listening socket, the wake-up and every client: a
// step costs one wait however many clients there are, with nothing to set up
// again per step.
IpcServer::IpcServer() {
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  waitSet_ = epoll_create1(EPOLL_CLOEXEC);
  if (waitSet_ >= 0 && wakeFd_ >= 0) Watch(waitSet_, EPOLL_CTL_ADD, wakeFd_, EPOLLIN, kWakeTag);
}

IpcServer::~IpcServer() {
  clients_.clear();
  if (listenFd_ >= 0) Shutdown();
  CloseFd(wakeFd_);
  CloseFd(waitSet_);
}

bool IpcServer::Listen(const std::string& endpointName, std::string* error) {
  std::string path = EndpointPath(endpointName, error);
  if (path.empty()) return false;
  // A socket file with a live server behind it is not ours to take over.
  int probe = detail::ConnectEndpoint(path, kProbeWaitMs);
  if (probe >= 0) {
    CloseFd(probe);
    if (error) *error = "endpoint " + path + " is served already";
    return false;
  }
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) {
      if (error) *error = path + " exists and is not a socket";
      return false;
    }
    unlink(path.c_str());
  }
  int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  if (waitSet_ < 0 || fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      chmod(path.c_str(), 0600) != 0 || listen(fd, 16) != 0 || lstat(path.c_str(), &st) != 0) {
    if (error) *error = "cannot listen on " + path + ": " + std::strerror(errno);
    CloseFd(fd);
    return false;
  }
  if (!Watch(waitSet_, EPOLL_CTL_ADD, fd, EPOLLIN, kListenTag)) {
    if (error) *error = "cannot watch " + path + ": " + std::strerror(errno);
    CloseFd(fd);
    unlink(path.c_str());
    return false;
  }
  listenWatched_ = true;
  listenFd_ = fd;
  path_ = path;
  pathInode_ = st.st_ino;
  acceptResumeMs_ = 0;
  acceptPauseMs_ = 0;
  return true;
}

void IpcServer::Shutdown() {
  clients_.clear();
  if (listenFd_ < 0) return;
  epoll_ctl(waitSet_, EPOLL_CTL_DEL, listenFd_, nullptr);
  CloseFd(listenFd_);
  // Remove the socket file only while it is still the one we bound.
  struct stat st {};
  if (lstat(path_.c_str(), &st) == 0 && st.st_ino == pathInode_) unlink(path_.c_str());
}

void IpcServer::SetTitle(const std::string& title) {
  std::lock_guard<std::mutex> lock(titleMutex_);
  title_ = title.substr(0, kMaxTitle);
}

void IpcServer::Wake() {
  uint64_t one = 1;
  if (wakeFd_ >= 0) (void)!write(wakeFd_, &one, sizeof one);
}

bool IpcServer::Step(int waitMs, Handler& handler) {
  if (listenFd_ < 0) return false;
  // The clock is read only when something can fall due: an accept pause or a
  // client's unread replies. A step between plain exchanges reads none.
  bool anyWaiting = false;
  for (auto& c : clients_) anyWaiting = anyWaiting || c->outCount > 0;
  const int64_t now = anyWaiting || acceptResumeMs_ != 0 ? MonotonicMs() : 0;
  if (anyWaiting) DropStalled(now, handler);
  if (acceptResumeMs_ != 0 && now >= acceptResumeMs_) acceptResumeMs_ = 0;
  // The wait ends early for whatever falls due: the end of an accept pause,
  // a client's unread-reply limit.
  int64_t wait = waitMs < 0 ? INT32_MAX : waitMs;
  auto dueAt = [&](int64_t at) { wait = std::min(wait, std::max<int64_t>(0, at - now)); };
  const bool accepting = acceptResumeMs_ == 0;
  if (!accepting) dueAt(acceptResumeMs_);
  if (accepting != listenWatched_) {
    Watch(waitSet_, EPOLL_CTL_MOD, listenFd_, accepting ? uint32_t(EPOLLIN) : 0u, kListenTag);
    listenWatched_ = accepting;
  }
  // A client with replies waiting is watched for room to send them, and its
  // requests are not read meanwhile.
  for (auto& c : clients_) {
    const bool waiting = c->outCount > 0;
    if (waiting) dueAt(c->stalledSinceMs + kUnreadLimitMs);
    if (waiting != c->watchingOut && c->fd >= 0) {
      Watch(waitSet_, EPOLL_CTL_MOD, c->fd, uint32_t(waiting ? EPOLLOUT : EPOLLIN), c->id);
      c->watchingOut = waiting;
    }
  }
  epoll_event events[kEventsPerWait];
  // Without a bound the wait sets no timer (the wake-up ends it).
  int rc = epoll_wait(waitSet_, events, kEventsPerWait, wait == INT32_MAX ? -1 : int(wait));
  if (rc <= 0) {
    DropStalled(MonotonicMs(), handler);
    return true;
  }
  // Serve the clients ready (by id, since serving may close some).
  std::vector<uint32_t>& ready = ready_;  // kept between steps: no allocation per exchange
  ready.clear();
  bool listenReady = false;
  for (int i = 0; i < rc; ++i) {
    const uint64_t tag = events[i].data.u64;
    if (tag == kWakeTag) {
      uint64_t v;
      (void)!read(wakeFd_, &v, sizeof v);
    } else if (tag == kListenTag) {
      listenReady = true;
    } else {
      ready.push_back(uint32_t(tag));
    }
  }
  anyWaiting = false;
  for (uint32_t id : ready) {
    for (size_t i = 0; i < clients_.size(); ++i) {
      if (clients_[i]->id != id) continue;
      Client& c = *clients_[i];
      if (c.outCount > 0)
        Flush(c);
      else
        ServeClient(c, handler);
      if (c.fd < 0)
        CloseClient(i, handler);
      else
        anyWaiting = anyWaiting || c.outCount > 0;
      break;
    }
  }
  if (listenReady) Accept(handler);
  if (anyWaiting) DropStalled(MonotonicMs(), handler);
  return true;
}

void IpcServer::Accept(Handler& handler) {
  for (;;) {
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO) continue;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // Out of descriptors or memory: the connection stays in the backlog
        // and the socket stays readable, so polling it again at once would
        // only spin. Try again after a pause, longer each time in a row.
        acceptPauseMs_ = std::clamp(acceptPauseMs_ * 2, kAcceptPauseFirstMs, kAcceptPauseMaxMs);
        acceptResumeMs_ = MonotonicMs() + acceptPauseMs_;
      }
      return;
    }
    acceptPauseMs_ = 0;
    uint32_t pid = 0;
    uint32_t id = nextClient_++;
    if (!detail::PeerIsTrusted(fd, &pid) || !handler.OnConnect(id)) {
      close(fd);
      continue;
    }
    std::string title;
    {
      std::lock_guard<std::mutex> lock(titleMutex_);
      title = title_;
    }
    uint8_t msg[kMaxMessage] = {};
    constexpr size_t kFixed = 4 + 4 + kProtocolField + 4 + 4;
    Put32(msg, kHello);
    Put32(msg + 4, kWireVersion);
    std::memcpy(msg + 8, kProtocolName, sizeof kProtocolName);
    Put32(msg + 8 + kProtocolField, uint32_t(getpid()));
    Put32(msg + 8 + kProtocolField + 4, uint32_t(title.size()));
    std::memcpy(msg + kFixed, title.data(), title.size());
    // A new socket has room for the greeting; one that has not is not kept.
    if (SendPacketNow(fd, msg, kFixed + title.size()) != SendStatus::kSent) {
      close(fd);
      continue;
    }
    auto c = std::make_unique<Client>();
    c->id = id;
    c->fd = fd;
    if (!Watch(waitSet_, EPOLL_CTL_ADD, fd, EPOLLIN, id)) continue;  // closed with c
    c->waitSet = waitSet_;
    clients_.push_back(std::move(c));
  }
}

void IpcServer::Queue(Client& c, uint32_t type, uint32_t a, uint32_t b) {
  if (c.fd < 0) return;
  std::array<uint8_t, kShortMessage> msg;
  Put32(msg.data(), type);
  Put32(msg.data() + 4, a);
  Put32(msg.data() + 8, b);
  if (c.outCount == 0) {
    SendStatus st = SendPacketNow(c.fd, msg.data(), msg.size());
    if (st == SendStatus::kSent) return;
    if (st == SendStatus::kFailed) {
      c.CloseSocket();
      return;
    }
    c.stalledSinceMs = MonotonicMs();
  } else if (c.outCount == kOutboxSlots) {
    c.CloseSocket();
    return;
  }
  c.outbox[c.outCount++] = msg;
}

void IpcServer::SendReply(Client& c, uint32_t seq, uint32_t result) { Queue(c, kReply, seq, result); }

void IpcServer::Flush(Client& c) {
  size_t sent = 0;
  while (sent < c.outCount) {
    SendStatus st = SendPacketNow(c.fd, c.outbox[sent].data(), kShortMessage);
    if (st == SendStatus::kFailed) {
      c.CloseSocket();
      return;
    }
    if (st == SendStatus::kFull) break;
    ++sent;
  }
  std::move(c.outbox.begin() + long(sent), c.outbox.begin() + long(c.outCount), c.outbox.begin());
  c.outCount -= sent;
  if (sent > 0 && c.outCount > 0) c.stalledSinceMs = MonotonicMs();  // it does read, slowly
}

void IpcServer::DropStalled(int64_t nowMs, Handler& handler) {
  for (size_t i = clients_.size(); i-- > 0;) {
    Client& c = *clients_[i];
    if (c.outCount == 0 || nowMs - c.stalledSinceMs < kUnreadLimitMs) continue;
    handler.OnMalformed(c.id, "client leaves its replies unread; dropped");
    CloseClient(i, handler);
  }
}

void IpcServer::ServeClient(Client& c, Handler& handler) {
  uint8_t buf[kMaxMessage];
  size_t n = 0;
  int passed = -1;
  // A deadline already past: one try, no wait (the socket was reported ready).
  RecvStatus st = RecvPacket(c.fd, buf, sizeof buf, &n, 0, &passed);
  if (st == RecvStatus::kTimeout) return;
  if (st != RecvStatus::kPacket) {
    c.CloseSocket();
    return;
  }
  uint32_t type = n >= 4 ? Get32(buf) : 0;
  if (type == kAttach) {
    uint32_t result = 0;
    uint32_t size = n >= 16 ? Get32(buf + 4) : 0;
    uint32_t token = n >= 16 ? Get32(buf + 8) : 0;
    uint32_t nameLen = n >= 16 ? Get32(buf + 12) : 0;
    struct stat st {};
    // The descriptor must be a file at least as long as the block it claims
    // to be, and sealed against shrinking: the block is served in place for
    // the connection's life, and a file cut short under the mapping would
    // fault the server on its next access.
    const int seals = passed >= 0 ? fcntl(passed, F_GET_SEALS) : -1;
    if (passed >= 0 && n >= 16 && nameLen <= kMaxBlockName && 16 + nameLen <= n &&
        size >= kEndMarkerBytes && seals >= 0 && (seals & F_SEAL_SHRINK) != 0 &&
        fstat(passed, &st) == 0 && S_ISREG(st.st_mode) && uint64_t(st.st_size) >= size) {
      void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, passed, 0);
      if (p != MAP_FAILED) {
        c.Unmap();
        c.block = static_cast<uint8_t*>(p);
        c.size = size;
        c.token = token;
        c.blockName.assign(reinterpret_cast<const char*>(buf + 16), nameLen);
        c.holding = false;
        result = 1;
        handler.OnAttach(c.id, c.blockName, size);
      }
    }
    if (result == 0) handler.OnMalformed(c.id, "block hand-over refused");
    CloseFd(passed);  // the mapping stays valid without it
    Queue(c, kAttached, token, result);
    return;
  }
  CloseFd(passed);
  if (type != kProcess || n != 16) {
    handler.OnMalformed(c.id, "unknown message");
    return;
  }
  uint32_t token = Get32(buf + 4), seq = Get32(buf + 8), used = Get32(buf + 12);
  if (c.holding) {  // the late reply goes out ahead of the new request's
    c.holding = false;
    SendReply(c, c.heldSeq, c.heldResult);
    if (c.fd < 0) return;
  }
  if (!c.block || token != c.token || used < kEndMarkerBytes || used > c.size) {
    handler.OnMalformed(c.id, !c.block || token != c.token ? "exchange for an unknown block"
                                                           : "used length outside the block");
    SendReply(c, seq, 0);
    return;
  }
  Outcome out = handler.OnExchange({c.id, c.blockName, c.block, c.size, used, seq});
  switch (out.action) {
    case Action::kReply:
      SendReply(c, seq, out.result);
      break;
    case Action::kNoReply:
      break;
    case Action::kLateReply:
      c.holding = true;
      c.heldSeq = seq;
      c.heldResult = out.result;
      break;
    case Action::kDrop:
      c.CloseSocket();
      break;
  }
}

void IpcServer::CloseClient(size_t index, Handler& handler) {
  uint32_t id = clients_[index]->id;
  clients_.erase(clients_.begin() + long(index));
  handler.OnDisconnect(id);
}

bool IpcServer::listening() const { return listenFd_ >= 0; }

size_t IpcServer::clientCount() const { return clients_.size(); }

void IpcServer::DropClients(Handler& handler) {
  while (!clients_.empty()) CloseClient(clients_.size() - 1, handler);
}

}  // namespace plat::ipc
