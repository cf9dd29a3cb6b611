// A client that speaks the transport's messages by hand, for tests that play
// a broken or hostile peer of the stand-in.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/ipc/protocol.h"
#include "platform/ipc/runtime_dir.h"
#include "platform/ipc/socket_io.h"

namespace vt_test {

struct RawClient {
  static constexpr int64_t kPatientMs = 5000;  // never reached unless a test fails
  int fd = -1;
  RawClient() {
    namespace ipc = plat::ipc;
    fd = ipc::detail::ConnectEndpoint(ipc::EndpointPath("UIPCMAIN"), kPatientMs);
    uint8_t buf[ipc::kMaxMessage];
    size_t n;
    EXPECT_EQ(Recv(buf, &n), ipc::detail::RecvStatus::kPacket);  // the greeting
  }
  ~RawClient() { plat::ipc::detail::CloseFd(fd); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;
  plat::ipc::detail::RecvStatus Recv(uint8_t* buf, size_t* n) {
    return plat::ipc::detail::RecvPacket(fd, buf, plat::ipc::kMaxMessage, n,
                                         plat::ipc::detail::MonotonicMs() + kPatientMs);
  }
  // Sends words (and a descriptor); returns the answer's last word, or -1.
  int64_t Ask(std::vector<uint32_t> words, int passFd = -1) {
    if (!plat::ipc::detail::SendPacket(fd, words.data(), words.size() * 4, passFd)) return -1;
    uint8_t buf[plat::ipc::kMaxMessage];
    size_t n = 0;
    if (Recv(buf, &n) != plat::ipc::detail::RecvStatus::kPacket || n < 4) return -1;
    return plat::ipc::Get32(buf + n - 4);
  }
};

}  // namespace vt_test
