#include "platform/ipc/server.h"

#include <poll.h>

#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/ipc/protocol.h"
#include "platform/ipc/runtime_dir.h"
#include "platform/ipc/socket_io.h"

namespace plat::ipc {

using detail::CloseFd;
using detail::RecvPacket;
using detail::RecvStatus;
using detail::SendPacket;

struct IpcServer::Client {
  uint32_t id = 0;
  int fd = -1;
  uint32_t token = 0;
  std::string blockName;
  uint8_t* block = nullptr;
  uint32_t size = 0;
  bool holding = false;  // a late reply waits for the next request
  uint32_t heldSeq = 0, heldResult = 0;

  void Unmap() {
    if (block) munmap(block, size);
    block = nullptr;
    size = 0;
    token = 0;
    blockName.clear();
  }
  ~Client() {
    Unmap();
    CloseFd(fd);
  }
};

IpcServer::IpcServer() { wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); }

IpcServer::~IpcServer() {
  clients_.clear();
  if (listenFd_ >= 0) Shutdown();
  CloseFd(wakeFd_);
}

bool IpcServer::Listen(const std::string& endpointName, std::string* error) {
  std::string path = EndpointPath(endpointName, error);
  if (path.empty()) return false;
  // A socket file with a live server behind it is not ours to take over.
  int probe = detail::ConnectEndpoint(path);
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
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      chmod(path.c_str(), 0600) != 0 || listen(fd, 16) != 0 || lstat(path.c_str(), &st) != 0) {
    if (error) *error = "cannot listen on " + path + ": " + std::strerror(errno);
    CloseFd(fd);
    return false;
  }
  listenFd_ = fd;
  path_ = path;
  pathInode_ = st.st_ino;
  return true;
}

void IpcServer::Shutdown() {
  clients_.clear();
  if (listenFd_ < 0) return;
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
  std::vector<pollfd>& fds = pollFds_;  // kept between steps: no allocation per exchange
  fds.clear();
  fds.push_back({listenFd_, POLLIN, 0});
  fds.push_back({wakeFd_, POLLIN, 0});
  for (auto& c : clients_) fds.push_back({c->fd, POLLIN, 0});
  int rc = poll(fds.data(), fds.size(), waitMs);
  if (rc <= 0) return true;
  if (fds[1].revents) {
    uint64_t v;
    (void)!read(wakeFd_, &v, sizeof v);
  }
  // Serve the clients polled (by id, since serving may close some).
  std::vector<uint32_t>& ready = ready_;
  ready.clear();
  for (size_t i = 2; i < fds.size(); ++i)
    if (fds[i].revents) ready.push_back(clients_[i - 2]->id);
  for (uint32_t id : ready) {
    for (size_t i = 0; i < clients_.size(); ++i) {
      if (clients_[i]->id != id) continue;
      ServeClient(*clients_[i], handler);
      if (clients_[i]->fd < 0) CloseClient(i, handler);
      break;
    }
  }
  if (fds[0].revents) Accept(handler);
  return true;
}

void IpcServer::Accept(Handler& handler) {
  for (;;) {
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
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
    if (!SendPacket(fd, msg, kFixed + title.size())) {
      close(fd);
      continue;
    }
    auto c = std::make_unique<Client>();
    c->id = id;
    c->fd = fd;
    clients_.push_back(std::move(c));
  }
}

bool IpcServer::SendReply(Client& c, uint32_t seq, uint32_t result) {
  uint8_t msg[12];
  Put32(msg, kReply);
  Put32(msg + 4, seq);
  Put32(msg + 8, result);
  return SendPacket(c.fd, msg, sizeof msg);
}

void IpcServer::ServeClient(Client& c, Handler& handler) {
  uint8_t buf[kMaxMessage];
  size_t n = 0;
  int passed = -1;
  RecvStatus st = RecvPacket(c.fd, buf, sizeof buf, &n, detail::MonotonicMs(), &passed);
  if (st == RecvStatus::kTimeout) return;
  if (st != RecvStatus::kPacket) {
    CloseFd(c.fd);
    return;
  }
  uint32_t type = n >= 4 ? Get32(buf) : 0;
  if (type == kAttach) {
    uint32_t result = 0;
    uint32_t size = n >= 16 ? Get32(buf + 4) : 0;
    uint32_t token = n >= 16 ? Get32(buf + 8) : 0;
    uint32_t nameLen = n >= 16 ? Get32(buf + 12) : 0;
    struct stat st {};
    // The descriptor must be a file at least as long as the block it claims to be.
    if (passed >= 0 && n >= 16 && nameLen <= kMaxBlockName && 16 + nameLen <= n &&
        size >= kEndMarkerBytes && fstat(passed, &st) == 0 && S_ISREG(st.st_mode) &&
        uint64_t(st.st_size) >= size) {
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
    uint8_t msg[12];
    Put32(msg, kAttached);
    Put32(msg + 4, token);
    Put32(msg + 8, result);
    if (!SendPacket(c.fd, msg, sizeof msg)) CloseFd(c.fd);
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
    if (!SendReply(c, c.heldSeq, c.heldResult)) {
      CloseFd(c.fd);
      return;
    }
  }
  if (!c.block || token != c.token || used < kEndMarkerBytes || used > c.size) {
    handler.OnMalformed(c.id, !c.block || token != c.token ? "exchange for an unknown block"
                                                           : "used length outside the block");
    if (!SendReply(c, seq, 0)) CloseFd(c.fd);
    return;
  }
  Outcome out = handler.OnExchange({c.id, c.blockName, c.block, c.size, used, seq});
  switch (out.action) {
    case Action::kReply:
      if (!SendReply(c, seq, out.result)) CloseFd(c.fd);
      break;
    case Action::kNoReply:
      break;
    case Action::kLateReply:
      c.holding = true;
      c.heldSeq = seq;
      c.heldResult = out.result;
      break;
    case Action::kDrop:
      CloseFd(c.fd);
      break;
  }
}

void IpcServer::CloseClient(size_t index, Handler& handler) {
  uint32_t id = clients_[index]->id;
  clients_.erase(clients_.begin() + long(index));
  handler.OnDisconnect(id);
}

void IpcServer::DropClients(Handler& handler) {
  while (!clients_.empty()) CloseClient(clients_.size() - 1, handler);
}

}  // namespace plat::ipc
