// The stand-in against a client that breaks the protocol: every bad message
// is answered (0) or ignored, nothing crashes, and the server goes on serving.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/ipc/protocol.h"
#include "platform/ipc/runtime_dir.h"
#include "platform/ipc/socket_io.h"
#include "tests/standin/raw_client.h"
#include "tests/support/standin_fixture.h"

namespace {

namespace ipc = plat::ipc;
using ipc::detail::SendPacket;

using vt_test::RawClient;

// A block of `fileSize` bytes, sealed against shrinking, handed over
// claiming `claimed` bytes.
int64_t Attach(RawClient& c, uint32_t token, uint32_t claimed, off_t fileSize) {
  int fd = memfd_create("block", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  EXPECT_EQ(ftruncate(fd, fileSize), 0);
  EXPECT_EQ(fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK), 0);
  int64_t r = c.Ask({ipc::kAttach, claimed, token, 0}, fd);
  close(fd);
  return r;
}

TEST(ServerRobustness, ProtocolBreachesAreRefusedAndServingGoesOn) {
  vt_test::StandinFixture sim;
  RawClient c;
  // Exchange before any block was handed over.
  EXPECT_EQ(c.Ask({ipc::kProcess, 1, 1, 4}), 0);
  // A block that claims to be longer than its file is refused.
  EXPECT_EQ(Attach(c, 7, 65536, 16), 0);
  // A proper one is taken.
  ASSERT_EQ(Attach(c, 7, 64, 64), 1);
  struct Case {
    const char* name;
    std::vector<uint32_t> request;
  };
  const Case cases[] = {
      {"unknown block token", {ipc::kProcess, 8, 2, 4}},
      {"used length beyond the block", {ipc::kProcess, 7, 3, 65}},
      {"used length shorter than an end marker", {ipc::kProcess, 7, 4, 3}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(c.Ask(t.request), 0);
  }
  // A packet of no known type is ignored; the next exchange is served.
  uint32_t junk[3] = {99, 1, 2};
  ASSERT_TRUE(SendPacket(c.fd, junk, sizeof junk));
  EXPECT_EQ(c.Ask({ipc::kProcess, 7, 5, 4}), 1);  // an empty block: end marker only
  EXPECT_EQ(sim.LastExchange().reply, 1);
}

}  // namespace
