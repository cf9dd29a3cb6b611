// The client's reading of the server's greeting from any bytes: taken only
// when it names the interface module's protocol in our wire version, and
// then with a title no longer than the greeting can carry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ipc/client.h"
#include "platform/ipc/protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string title = "unchanged";
  const bool taken = plat::ipc::ParseGreeting(data, size, &title);
  if (taken && (title.size() > plat::ipc::kMaxTitle || title.size() + 32 > size)) std::abort();
  if (!taken && title != "unchanged") std::abort();
  return 0;
}
