// Connection exports: connect to the interface module, disconnect, and the
// simulator kind.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "link/zq_exports.h"
#include "link/link_state.h"
#include "link/poll_state.h"
#include "link/state_cache.h"

namespace zq {
namespace {

constexpr uint32_t kBlockSize = 65536;  // shared block of fsInitialize and fsInitializeH
constexpr uint32_t kTimeoutMs = 500;    // their exchange time-out

// Only the exact bit pattern of 1.0 asks for a connection.
bool AsksToConnect(const double* command) {
  const double one = 1.0;
  return std::memcmp(command, &one, sizeof one) == 0;
}

int32_t ConnectOrDisconnect(const double* command, uint32_t blockSize, uint32_t timeoutMs,
                            int32_t* window) {
  if (!AsksToConnect(command)) {
    fsIpc.Close();
    ForgetStagedWrites();  // staged for a simulator this program has let go of
    fsLinked = 0;
    return 0;
  }
  plat::ipc::ServerLink server = plat::ipc::FindServer(timeoutMs);
  if (!server.connected()) {
    fsIpc.SetFailure(server.error());
    fsLinked = 0;  // a connection still open from before stays open
    return 1;
  }
  serverWindow = server.serverId();
  if (window) *window = int32_t(serverWindow);
  const std::string& title = server.title();
  titleInitial = title.empty() ? 0 : int32_t(static_cast<int8_t>(title[0]));
  bool opened = fsIpc.Open(std::move(server), blockSize, timeoutMs);
  // A connection already open is kept (Open changes nothing then). One that
  // could not be opened is reported as such: the caller retries later.
  if (!opened && !fsIpc.IsOpen()) {
    fsLinked = 0;
    return 1;
  }
  // A new connection may be to another simulator, or to the same one after
  // a restart or a stall: nothing staged before it is sent to it.
  if (opened) ForgetStagedWrites();
  fsIpc.Begin();
  fsLinked = 1;
  return 0;
}

}  // namespace
}  // namespace zq

using namespace zq;

ZQ_EXPORT int32_t fsInitialize(const double* command) {
  return ConnectOrDisconnect(command, kBlockSize, kTimeoutMs, nullptr);
}

ZQ_EXPORT int32_t fsInitializeH(const double* command, int32_t* window) {
  return ConnectOrDisconnect(command, kBlockSize, kTimeoutMs, window);
}

ZQ_EXPORT int32_t fsInitializeEx(const double* command, const int32_t* blockSize,
                                 const int32_t* timeoutMs, int32_t* window) {
  return ConnectOrDisconnect(command, uint32_t(*blockSize), uint32_t(*timeoutMs), window);
}

ZQ_EXPORT int32_t fsLinkFailure(char* text) {
  // At most kLinkFailureBytes - 1 characters and the terminator.
  const std::string& why = fsIpc.Failure();
  const size_t n = std::min(why.size(), size_t(kLinkFailureBytes - 1));
  std::memcpy(text, why.data(), n);
  text[n] = '\0';
  return 0;
}

ZQ_EXPORT int32_t whichFS(int32_t* /*unused*/) {
  int32_t kind = 0;
  if (titleInitial > 0) {
    kind = 1;
    if (CacheValue<uint16_t, 63, 0x1278>() != 0) kind = titleInitial == 'W' ? 1 : 2;
  }
  if (CacheValue<uint8_t, 93, 0x050E>() & 2) kind = 1;
  simKind = uint16_t(kind);
  return kind;
}

ZQ_EXPORT int32_t setFS(const double* kind) {
  // Truncated towards zero, kept in 16 bits; a value with no integer part
  // that fits (infinite, not a number) counts as 0.
  double t = std::trunc(*kind);
  int64_t whole = std::isfinite(t) && std::fabs(t) < 9.2e18 ? int64_t(t) : 0;
  simKind = uint16_t(whole);
  return 0;
}
