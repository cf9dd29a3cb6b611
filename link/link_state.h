// Process-wide state of the link library: created when the library is loaded,
// gone when it is unloaded. Only the caller's one thread touches it.
#pragma once
#include <cstdint>

#include "platform/ipc/client.h"

namespace zq {

// The one connection to the interface module.
extern plat::ipc::FsIpcClient fsIpc;

// Connection state.
extern int16_t fsLinked;        // 1 while the link is up
extern uint32_t serverWindow;   // the server found by the last connect request (its process id)
extern int32_t titleInitial;    // first byte of the server's title, as a signed byte
extern uint16_t simKind;        // simulator kind 0, 1 or 2

}  // namespace zq
