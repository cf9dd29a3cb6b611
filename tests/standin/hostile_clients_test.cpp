// The stand-in against clients of the same user that try to bring it down or
// hold it up: a block cut short under the server, a client that never reads
// its replies, a flood of connections past the server's descriptor limit.
// Each time the server lives on and a well-behaved client is served.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ipc/client.h"
#include "platform/ipc/protocol.h"
#include "platform/ipc/runtime_dir.h"
#include "platform/ipc/server.h"
#include "platform/ipc/socket_io.h"
#include "tests/standin/raw_client.h"
#include "tests/support/standin_fixture.h"
#include "tests/support/standin_process.h"

namespace {

namespace ipc = plat::ipc;
using vt_test::RawClient;

constexpr uint32_t kPatientMs = 5000;  // never reached unless a test fails

// One well-behaved exchange through the transport's own client.
bool NormalExchange(uint32_t timeoutMs = kPatientMs) {
  ipc::FsIpcClient client;
  uint8_t word[2];
  uint32_t dest = client.AddDestination(word, sizeof word);
  if (!client.Open(ipc::FindServer(kPatientMs), 4096, timeoutMs)) return false;
  client.Begin();
  return client.AddRead(0x0BE8, 2, dest) && client.Process();
}

int Memfd(off_t size, bool sealed) {
  int fd = memfd_create("FSASMLIB:IPC:0:0", MFD_CLOEXEC | (sealed ? MFD_ALLOW_SEALING : 0));
  EXPECT_EQ(ftruncate(fd, size), 0);
  if (sealed) {
    EXPECT_EQ(fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK), 0);
  }
  return fd;
}

// A client hands over a block, cuts it short and asks for an exchange over
// its whole claimed length. The server takes only blocks sealed against
// shrinking, so the cut either is refused by the system or meets no mapping.
TEST(HostileClient, BlockCutShortUnderTheServerCannotFaultIt) {
  vt_test::StandinFixture sim;
  RawClient c;
  constexpr uint32_t kSize = 8192;
  {  // Unsealed: refused at hand-over, so the exchange names no block.
    int fd = Memfd(kSize, false);
    EXPECT_EQ(c.Ask({ipc::kAttach, kSize, 1, 0}, fd), 0);
    ASSERT_EQ(ftruncate(fd, 0), 0);
    EXPECT_EQ(c.Ask({ipc::kProcess, 1, 1, kSize}), 0);
    close(fd);
  }
  {  // Sealed: taken, and the system refuses to cut it.
    int fd = Memfd(kSize, true);
    EXPECT_EQ(c.Ask({ipc::kAttach, kSize, 2, 0}, fd), 1);
    EXPECT_NE(ftruncate(fd, 0), 0);
    EXPECT_EQ(c.Ask({ipc::kProcess, 2, 2, kSize}), 1);  // all zero: the end marker first
    close(fd);
  }
  EXPECT_TRUE(NormalExchange());
}

// A client that sends requests as fast as it can and never reads a reply.
// Its socket fills; the server keeps what it could not send, stops reading
// that client, goes on serving everyone else at once, and drops it after
// the unread-reply limit.
TEST(HostileClient, ClientThatNeverReadsHoldsUpNoOneAndIsDropped) {
  vt_test::StandinFixture sim;
  RawClient hostile;
  ASSERT_EQ(fcntl(hostile.fd, F_SETFL, O_NONBLOCK), 0);
  const uint32_t request[4] = {ipc::kProcess, 9, 1, 4};
  int sent = 0;
  // Until its socket stays full: the server no longer takes its requests.
  for (;;) {
    while (send(hostile.fd, request, sizeof request, MSG_NOSIGNAL) == ssize_t(sizeof request)) ++sent;
    ASSERT_TRUE(errno == EAGAIN || errno == EWOULDBLOCK) << std::strerror(errno);
    pollfd p{hostile.fd, POLLOUT, 0};
    if (poll(&p, 1, 200) == 0) break;
  }
  EXPECT_GT(sent, 10);
  // A well-behaved client meanwhile: every exchange within the program's
  // own 500 ms time-out.
  ipc::FsIpcClient client;
  uint8_t word[2];
  uint32_t dest = client.AddDestination(word, sizeof word);
  ASSERT_TRUE(client.Open(ipc::FindServer(kPatientMs), 4096, 500));
  client.Begin();
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(client.AddRead(0x0BE8, 2, dest));
    ASSERT_TRUE(client.Process()) << "exchange " << i << ": " << client.Failure();
    client.Begin();
  }
  // Still reading nothing, it is dropped: its connection ends (reset, since
  // the server leaves its last requests unread).
  pollfd p{hostile.fd, POLLRDHUP, 0};
  ASSERT_EQ(poll(&p, 1, 4 * ipc::IpcServer::kUnreadLimitMs), 1);
  EXPECT_TRUE(p.revents & (POLLRDHUP | POLLHUP));
  bool logged = false;
  for (const auto& x : sim.Log()) logged |= x.fault == "client leaves its replies unread; dropped";
  EXPECT_TRUE(logged);
}

// Clock ticks of CPU a process has used, user and system.
long CpuTicks(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  size_t close = text.rfind(')');  // the command name may hold blanks
  if (close == std::string::npos) return -1;
  std::istringstream in(text.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && (in >> field); ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

// A connection that does not wait for the server to accept it.
int ConnectNow(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

// veltrane-standin with a small descriptor limit, flooded with connections:
// accepting fails for want of descriptors while connections wait. The
// server pauses accepting rather than spinning, and serves again once
// descriptors come free.
TEST(HostileClient, RunningOutOfDescriptorsNeitherSpinsNorStopsTheServer) {
  vt_test::IpcRuntimeFolder folder;
  constexpr rlim_t kServerFiles = 48;
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = kServerFiles;  // inherited by the child started next
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  vt_test::StandinProcess server(folder.path(), {});
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  ASSERT_TRUE(server.ready());

  // More connections than the server has descriptors; the last ones wait
  // in its backlog until it can take them, or are turned away when even the
  // backlog is full.
  std::vector<int> flood;
  for (int i = 0; i < int(kServerFiles) + 32; ++i) {
    int fd = ConnectNow(server.socketPath());
    if (fd < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      fd = ConnectNow(server.socketPath());
    }
    if (fd >= 0) flood.push_back(fd);
  }
  ASSERT_GT(flood.size(), size_t(kServerFiles));
  ucred cred{};
  socklen_t len = sizeof cred;
  ASSERT_EQ(getsockopt(flood[0], SOL_SOCKET, SO_PEERCRED, &cred, &len), 0);

  // A spinning server burns a whole core (100 ticks a second, or its share
  // of a busy machine); a paused one next to nothing.
  long before = CpuTicks(cred.pid);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  long used = CpuTicks(cred.pid) - before;
  EXPECT_LT(used, 10) << "clock ticks of CPU in one second while out of descriptors";

  for (int fd : flood) close(fd);
  EXPECT_TRUE(NormalExchange());
  EXPECT_EQ(server.Command("log").back().rfind("ok", 0), 0u);
}

}  // namespace
