/*
 * Formats two ids as hex into a block's name.
 */
#include "platform/ipc/protocol.h"

#include <cstdio>

namespace plat::ipc {

std::string BlockName(uint32_t processId, uint32_t instanceId) {
  // The longest name takes 30 characters, so none is cut.
  char buf[kMaxBlockName];
  std::snprintf(buf, sizeof buf, kBlockNameFormat, processId, instanceId);
  return buf;
}

}  // namespace plat::ipc
