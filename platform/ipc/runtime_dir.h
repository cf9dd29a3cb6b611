// Where the interface module's endpoints live: one folder per user, mode 0700.
#pragma once
#include <string>

namespace plat::ipc {

// Environment variable that names the folder instead (each test has its own).
inline constexpr char kRuntimeDirVariable[] = "VELTRANE_IPC_DIR";

// The folder, created (0700) when missing: $VELTRANE_IPC_DIR, else
// $XDG_RUNTIME_DIR/veltrane, else /tmp/veltrane-<uid>. Wherever it is, a
// folder that is a symbolic link, belongs to another user or may be written
// by group or others is refused (empty result, *error names the folder),
// since whoever can write there could stand in for the server.
std::string RuntimeDir(std::string* error = nullptr);

// Socket path of an endpoint ("UIPCMAIN", "FS98MAIN") in that folder; empty
// when there is no usable folder or the name is too long for a socket path.
std::string EndpointPath(const std::string& name, std::string* error = nullptr);

}  // namespace plat::ipc
