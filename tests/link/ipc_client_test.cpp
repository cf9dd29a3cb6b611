// The client half of the transport against the in-process stand-in: the
// request block's bytes, what is refused, what an exchange does with its
// records when it succeeds, fails, times out or meets a damaged block.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/ipc/client.h"
#include "platform/ipc/protocol.h"
#include "platform/ipc/runtime_dir.h"
#include "platform/ipc/server.h"
#include "platform/ipc/socket_io.h"
#include "standin/exchange_log.h"
#include "tests/link/block_probe.h"
#include "tests/support/disk_full.h"
#include "tests/support/standin_fixture.h"

namespace {

using plat::ipc::FsIpcClient;
using vt_test::StandinFixture;

constexpr uint32_t kPatientMs = 5000;  // never reached unless a test fails
constexpr uint32_t kShortMs = 250;     // the wait of the time-out tests (real: the socket waits)

std::string Hex(const uint8_t* p, size_t n) { return standin::HexBytes(p, n); }

// A client with two answer buffers, opened on the fixture's server.
struct Client {
  FsIpcClient ipc;
  uint8_t answer[64] = {};
  uint8_t small[2] = {};
  uint32_t answerDest, smallDest;
  explicit Client(uint32_t blockSize = 65536, uint32_t timeoutMs = kPatientMs) {
    answerDest = ipc.AddDestination(answer, sizeof answer);
    smallDest = ipc.AddDestination(small, sizeof small);
    EXPECT_TRUE(ipc.Open(plat::ipc::FindServer(kPatientMs), blockSize, timeoutMs));
    ipc.Begin();
  }
};

const uint8_t kFF3F[] = {0xFF, 0x3F};

TEST(IpcBlock, RecordsAreLaidOutByteForByteAndAnsweredInPlace) {
  StandinFixture sim;
  sim.Seed(0x0560, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88});
  Client c;
  ASSERT_TRUE(c.ipc.AddWrite(0x0BE8, 2, kFF3F));
  ASSERT_TRUE(c.ipc.AddRead(0x0560, 8, c.answerDest));
  EXPECT_EQ(c.ipc.NextRecord(), 14u + 24u);
  ASSERT_TRUE(c.ipc.Process());
  // write: id 2, offset, size, data; read: id 1, offset, size, destination,
  // answer; end: id 0.
  EXPECT_EQ(Hex(c.ipc.View(), 14 + 24 + 4),
            "02000000" "E80B0000" "02000000" "FF3F"
            "01000000" "60050000" "08000000" "00000000" "1122334455667788"
            "00000000");
  EXPECT_EQ(Hex(c.answer, 8), "1122334455667788");
  auto x = sim.LastExchange();
  EXPECT_EQ(x.used, 42u);
  EXPECT_EQ(x.reply, 1);
  EXPECT_EQ(sim.ReadValue<uint16_t>(0x0BE8), 0x3FFF);
}

TEST(IpcBlock, EmptyBlockSendsOnlyTheEndMarker) {
  StandinFixture sim;
  Client c;
  EXPECT_TRUE(c.ipc.Process());
  auto x = sim.LastExchange();
  EXPECT_EQ(x.used, 4u);
  EXPECT_TRUE(x.records.empty());
  EXPECT_EQ(x.reply, 1);
}

TEST(IpcBlock, RefusedAppendsLeaveTheBlockAsItWas) {
  StandinFixture sim;
  Client c(/*blockSize=*/64);
  ASSERT_TRUE(c.ipc.AddWrite(0x0100, 4, "abcd"));  // 16 bytes in use
  struct Case {
    const char* name;
    bool (*append)(Client&);
  };
  const Case cases[] = {
      {"read of size 0", [](Client& k) { return k.ipc.AddRead(0x0560, 0, k.answerDest); }},
      {"write of size 0", [](Client& k) { return k.ipc.AddWrite(0x0560, 0, kFF3F); }},
      {"unknown destination", [](Client& k) { return k.ipc.AddRead(0x0560, 2, 99); }},
      {"destination too small", [](Client& k) { return k.ipc.AddRead(0x0560, 3, k.smallDest); }},
      // 16 used + 16 + 29 + end marker 4 = 65 > 64
      {"read one byte past the room", [](Client& k) { return k.ipc.AddRead(0, 29, k.answerDest); }},
      {"write one byte past the room", [](Client& k) { return k.ipc.AddWrite(0, 33, k.answer); }},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    std::vector<uint8_t> before(c.ipc.View(), c.ipc.View() + 64);
    EXPECT_FALSE(t.append(c));
    EXPECT_EQ(c.ipc.NextRecord(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(c.ipc.View(), c.ipc.View() + 64), before);
  }
  // Exactly full (record and end marker end on the last byte) is accepted.
  EXPECT_TRUE(c.ipc.AddRead(0, 28, c.answerDest));
  EXPECT_EQ(c.ipc.NextRecord(), 60u);
  EXPECT_TRUE(c.ipc.Process());
}

TEST(IpcBlock, WithoutAConnectionEverythingRefuses) {
  FsIpcClient ipc;
  uint8_t buf[4];
  uint32_t d = ipc.AddDestination(buf, 4);
  EXPECT_FALSE(ipc.Begin());
  EXPECT_FALSE(ipc.AddRead(0x0560, 4, d));
  EXPECT_FALSE(ipc.AddWrite(0x0560, 4, buf));
  EXPECT_FALSE(ipc.Process());
  EXPECT_EQ(ipc.TimeoutMs(), FsIpcClient::kInitialTimeoutMs);
}

TEST(IpcExchange, ServerHandlesRecordsInAppendOrder) {
  StandinFixture sim;
  Client c;
  uint8_t one = 1, two = 2;
  ASSERT_TRUE(c.ipc.AddWrite(0x3000, 1, &one));
  ASSERT_TRUE(c.ipc.AddWrite(0x3000, 1, &two));
  ASSERT_TRUE(c.ipc.AddRead(0x3000, 1, c.answerDest));
  ASSERT_TRUE(c.ipc.Process());
  EXPECT_EQ(c.answer[0], 2);  // the later write won, and the read saw it
  EXPECT_EQ(StandinFixture::Records(sim.LastExchange()),
            (std::vector<std::string>{"W 3000/1", "W 3000/1", "R 3000/1"}));
}

// Every way an exchange can fail, and what stays in the block afterwards.
TEST(IpcExchange, FailuresKeepOrDropTheRecordsAsTheyShould) {
  struct Case {
    const char* name;
    const char* fault;
    uint32_t reply;        // LastReply after the failed exchange (when one came)
    bool answersCopied;    // the failed exchange still delivered the answer
    bool recordsKept;      // the next exchange sends the old records again
    const char* failure;   // the reason the client gives
  };
  const Case cases[] = {
      {"stalled server", "timeout", 0, false, true, "time-out (250 ms)"},
      {"reply 0", "reply 0", 0, true, true, "reply 0"},
      {"reply 2", "reply 2", 2, true, true, "reply 2"},
      {"unknown record id in the answered block", "corrupt", 1, false, false,
       "answered block damaged"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    StandinFixture sim;
    sim.SeedValue<uint32_t>(0x0560, 0xCAFEF00D);
    Client c(65536, kShortMs);
    ASSERT_TRUE(c.ipc.AddWrite(0x0BE8, 2, kFF3F));
    ASSERT_TRUE(c.ipc.AddRead(0x0560, 4, c.answerDest));
    sim.Fault(t.fault);
    EXPECT_FALSE(c.ipc.Process());
    EXPECT_EQ(c.ipc.Failure(), t.failure);
    if (std::string(t.fault) != "timeout") {
      EXPECT_EQ(c.ipc.LastReply(), t.reply);
    }
    uint32_t got;
    std::memcpy(&got, c.answer, 4);
    EXPECT_EQ(got, t.answersCopied ? 0xCAFEF00Du : 0u);
    EXPECT_EQ(c.ipc.NextRecord(), t.recordsKept ? 14u + 20u : 0u);

    // The next exchange: old records (if kept) ahead of the new one.
    ASSERT_TRUE(c.ipc.AddRead(0x0BE8, 2, c.smallDest));
    ASSERT_TRUE(c.ipc.Process());
    std::vector<std::string> expect;
    if (t.recordsKept) expect = {"W 0BE8/2", "R 0560/4"};
    expect.push_back("R 0BE8/2");
    EXPECT_EQ(StandinFixture::Records(sim.LastExchange()), expect);
  }
}

TEST(IpcExchange, LateReplyIsDiscardedAndTheNextExchangeGetsItsOwn) {
  StandinFixture sim;
  Client c(65536, kShortMs);
  sim.SeedValue<uint16_t>(0x0BE8, 7);
  ASSERT_TRUE(c.ipc.AddRead(0x0BE8, 2, c.smallDest));
  sim.Fault("late");
  EXPECT_FALSE(c.ipc.Process());  // the reply is held back past the time-out
  EXPECT_EQ(c.small[0], 0);
  sim.Fault("reply 2");  // the second exchange's own reply differs from the held 1
  EXPECT_FALSE(c.ipc.Process());
  EXPECT_EQ(c.ipc.LastReply(), 2u);  // not the late 1 of the first exchange
  EXPECT_EQ(c.small[0], 7);
  EXPECT_TRUE(c.ipc.Process());
  EXPECT_EQ(sim.ExchangeCount(), 3u);
}

TEST(IpcExchange, DroppedConnectionFailsThisAndEveryLaterExchange) {
  StandinFixture sim;
  Client c;
  sim.Fault("drop");
  EXPECT_FALSE(c.ipc.Process());
  EXPECT_EQ(c.ipc.Failure(), "server gone");
  EXPECT_FALSE(c.ipc.Process());
  EXPECT_TRUE(c.ipc.IsOpen());  // only Close ends the connection
  EXPECT_EQ(sim.ExchangeCount(), 1u);
}

// A server that rewrites record sizes in the shared block before replying
// must not steer the client's copy: the client walks its own record list.
class SizeRewriter : public plat::ipc::IpcServer::Handler {
 public:
  plat::ipc::IpcServer::Outcome OnExchange(const plat::ipc::IpcServer::Exchange& x) override {
    plat::ipc::Put32(x.block + 8, 0xFFFF0000);  // size of the first record
    std::memset(x.block + 16, 0xAB, 4);
    return {};
  }
};

TEST(IpcExchange, SizesRewrittenByThePeerAreNotTrusted) {
  vt_test::StandinFixture folder(StandinFixture::Options{"FS98MAIN", "unused", false});
  plat::ipc::IpcServer server;
  ASSERT_TRUE(server.Listen("UIPCMAIN"));
  server.SetTitle("hostile");
  SizeRewriter rewriter;
  std::atomic<bool> stop{false};
  std::thread t([&] {
    while (!stop) server.Step(20, rewriter);
  });
  {
    Client c;
    ASSERT_TRUE(c.ipc.AddRead(0x0560, 4, c.answerDest));
    EXPECT_FALSE(c.ipc.Process());
    EXPECT_EQ(Hex(c.answer, 8), "0000000000000000");
    EXPECT_EQ(c.ipc.NextRecord(), 0u);  // emptied, as for an unknown id
  }
  stop = true;
  server.Wake();
  t.join();
}

// A server that speaks the messages by hand: greets, takes the block and
// answers the first exchange with the given packet (its sequence number
// filled in), with a descriptor riding along when one is given; then waits
// for the client to leave.
class HandAnsweringServer {
 public:
  HandAnsweringServer(std::vector<uint8_t> reply, int rider) {
    namespace ipc = plat::ipc;
    const std::string path = ipc::EndpointPath("UIPCMAIN");
    listenFd_ = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    EXPECT_EQ(bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(listen(listenFd_, 1), 0);
    thread_ = std::thread([this, reply, rider]() mutable {
      pollfd p{listenFd_, POLLIN, 0};
      if (poll(&p, 1, int(kPatientMs)) != 1) return;
      int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      uint8_t hello[4 + 4 + ipc::kProtocolField + 4 + 4] = {};
      ipc::Put32(hello, ipc::kHello);
      ipc::Put32(hello + 4, ipc::kWireVersion);
      std::memcpy(hello + 8, ipc::kProtocolName, sizeof ipc::kProtocolName);
      ipc::Put32(hello + 8 + ipc::kProtocolField, uint32_t(getpid()));
      ipc::detail::SendPacket(fd, hello, sizeof hello);
      uint8_t buf[ipc::kMaxMessage];
      size_t n = 0;
      int block = -1;
      const auto deadline = [] { return ipc::detail::MonotonicMs() + kPatientMs; };
      ipc::detail::RecvPacket(fd, buf, sizeof buf, &n, deadline(), &block);
      ipc::detail::CloseFd(block);
      const uint32_t attached[3] = {ipc::kAttached, ipc::Get32(buf + 8), 1};
      ipc::detail::SendPacket(fd, attached, sizeof attached);
      if (ipc::detail::RecvPacket(fd, buf, sizeof buf, &n, deadline()) ==
          ipc::detail::RecvStatus::kPacket) {
        ipc::Put32(reply.data() + 4, ipc::Get32(buf + 8));
        ipc::detail::SendPacket(fd, reply.data(), reply.size(), rider);
      }
      while (ipc::detail::RecvPacket(fd, buf, sizeof buf, &n, deadline()) ==
             ipc::detail::RecvStatus::kPacket) {
      }
      ipc::detail::CloseFd(fd);
    });
  }
  ~HandAnsweringServer() {
    thread_.join();
    plat::ipc::detail::CloseFd(listenFd_);
  }

 private:
  int listenFd_ = -1;
  std::thread thread_;
};

size_t OpenDescriptors() {
  size_t count = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++count;
    closedir(d);
  }
  return count;
}

// Descriptors a server sends along with its reply are not kept by the
// client, whether the reply is taken or, too long to be one, dropped.
TEST(IpcExchange, DescriptorsRidingAlongAReplyAreNotKept) {
  struct Case {
    const char* name;
    size_t replyBytes;
    bool taken;
  };
  const Case cases[] = {
      {"a proper reply", 12, true},
      {"a reply longer than any message", plat::ipc::kMaxMessage + 88, false},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    vt_test::IpcRuntimeFolder folder;
    int rider = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(rider, 0);
    std::vector<uint8_t> reply(t.replyBytes);
    plat::ipc::Put32(reply.data(), plat::ipc::kReply);
    plat::ipc::Put32(reply.data() + 8, 1);
    {
      HandAnsweringServer server(reply, rider);
      Client c(65536, kShortMs);
      ASSERT_TRUE(c.ipc.AddRead(0x0560, 4, c.answerDest));
      const size_t before = OpenDescriptors();
      EXPECT_EQ(c.ipc.Process(), t.taken);
      if (!t.taken) {
        EXPECT_EQ(c.ipc.Failure(), "time-out (250 ms)");
      }
      EXPECT_EQ(OpenDescriptors(), before);
    }
    close(rider);
  }
}

// A block damaged in the shared memory after the records were appended (an
// unknown id): the stand-in refuses it whole with 0 and keeps serving; the
// client sees its records no longer in the block and empties it.
TEST(IpcExchange, MalformedBlockIsRefusedByTheStandinWhichGoesOn) {
  StandinFixture sim;
  Client c;
  ASSERT_TRUE(c.ipc.AddWrite(0x0BE8, 2, kFF3F));
  // What a peer sharing the block would do; here through our own view of it.
  plat::ipc::Put32(const_cast<uint8_t*>(c.ipc.View()), 7);
  EXPECT_FALSE(c.ipc.Process());
  EXPECT_EQ(c.ipc.LastReply(), 0u);
  EXPECT_EQ(c.ipc.NextRecord(), 0u);
  auto x = sim.LastExchange();
  EXPECT_TRUE(x.malformed);
  EXPECT_EQ(x.reply, 0);
  EXPECT_EQ(sim.ReadValue<uint16_t>(0x0BE8), 0);  // nothing applied
  ASSERT_TRUE(c.ipc.AddWrite(0x0BE8, 2, kFF3F));
  EXPECT_TRUE(c.ipc.Process());
  EXPECT_EQ(sim.ReadValue<uint16_t>(0x0BE8), 0x3FFF);
}

// The block is an anonymous memory file that only carries its name: nothing
// appears under the name where another process could take or open it, its
// size is sealed, and it is gone from this process once closed.
TEST(IpcConnection, BlockIsAnonymousLabelledWithItsNameAndSealed) {
  StandinFixture sim;
  Client c;
  EXPECT_EQ(c.ipc.BlockName(), plat::ipc::BlockName(uint32_t(getpid()), c.ipc.InstanceId()));
  EXPECT_EQ(sim.BlockNames(), std::vector<std::string>{c.ipc.BlockName()});
  struct stat st {};
  EXPECT_NE(stat(("/dev/shm/" + c.ipc.BlockName()).c_str(), &st), 0);
  int fd = vt_test::HeldBlockFd(c.ipc.BlockName());
  ASSERT_GE(fd, 0);
  const int seals = fcntl(fd, F_GET_SEALS);
  EXPECT_EQ(seals & (F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL),
            F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
  EXPECT_NE(ftruncate(fd, 16), 0);  // nobody can cut it short under the server
  c.ipc.Close();
  EXPECT_FALSE(vt_test::BlockHeld(c.ipc.BlockName()));
}

TEST(IpcConnection, EachOpenTakesTheNextNumberAndAFailedOneUsesItsNumberUp) {
  StandinFixture sim;
  FsIpcClient ipc;
  uint32_t first = FsIpcClient::NextInstanceId();
  ASSERT_TRUE(ipc.Open(plat::ipc::FindServer(kPatientMs), 4096, kPatientMs));
  EXPECT_EQ(ipc.InstanceId(), first);
  ipc.Close();
  // The server refuses the next connection: that Open fails, its number is gone.
  sim.Fault("refuse");
  EXPECT_FALSE(ipc.Open(plat::ipc::FindServer(kPatientMs), 4096, kPatientMs));
  EXPECT_FALSE(ipc.IsOpen());
  EXPECT_EQ(ipc.Failure(), "refused");
  ASSERT_TRUE(ipc.Open(plat::ipc::FindServer(kPatientMs), 4096, kPatientMs));
  EXPECT_EQ(ipc.InstanceId(), first + 2);
  auto names = sim.BlockNames();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], plat::ipc::BlockName(uint32_t(getpid()), first));
  EXPECT_EQ(names[1], plat::ipc::BlockName(uint32_t(getpid()), first + 2));
}

TEST(IpcConnection, SecondOpenWhileOpenChangesNothing) {
  StandinFixture sim;
  Client c(65536, 1234);
  std::string name = c.ipc.BlockName();
  EXPECT_FALSE(c.ipc.Open(plat::ipc::FindServer(kPatientMs), 512, 99));
  EXPECT_EQ(c.ipc.BlockName(), name);
  EXPECT_EQ(c.ipc.TimeoutMs(), 1234u);
  EXPECT_EQ(c.ipc.BlockSize(), 65536u);
  EXPECT_TRUE(c.ipc.Process());
}

TEST(IpcConnection, ServerThatDoesNotGreetIsNotOpened) {
  StandinFixture sim;
  sim.Fault("refuse");
  FsIpcClient ipc;
  auto server = plat::ipc::FindServer(kPatientMs);
  EXPECT_TRUE(server.connected());
  EXPECT_FALSE(server.greeted());
  EXPECT_FALSE(ipc.Open(std::move(server), 4096, kPatientMs));
  EXPECT_TRUE(sim.BlockNames().empty());
}

// Under a file-size limit (ulimit -f) the block, a memory file, cannot be
// made: the failure says so, with the limit as its reason.
TEST(IpcBlock, ABlockPastTheFileSizeLimitSaysWhy) {
  StandinFixture sim;
  FsIpcClient ipc;
  auto server = plat::ipc::FindServer(kPatientMs);
  ASSERT_TRUE(server.greeted());
  {
    vt_test::DiskFullAt limit(4096);
    EXPECT_FALSE(ipc.Open(std::move(server), 65536, kPatientMs));
  }
  EXPECT_EQ(ipc.Failure(),
            "cannot create the block of 65536 bytes: over the process's file-size limit (ulimit -f)");
  EXPECT_TRUE(sim.BlockNames().empty());
}

}  // namespace
