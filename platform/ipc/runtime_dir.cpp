#include "platform/ipc/runtime_dir.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ipc/protocol.h"

namespace plat::ipc {

std::string BlockName(uint32_t processId, uint32_t instanceId) {
  char buf[kMaxBlockName];
  std::snprintf(buf, sizeof buf, kBlockNameFormat, processId, instanceId);
  return buf;
}

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Creates the folder when missing; checks that it is a folder. When
// mustOwn, an existing folder must belong to this user.
bool PrepareFolder(const std::string& dir, bool mustOwn, std::string* error) {
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    SetError(error, "cannot create IPC folder " + dir + ": " + std::strerror(errno));
    return false;
  }
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    SetError(error, "IPC folder " + dir + " is not a folder");
    return false;
  }
  if (mustOwn && st.st_uid != geteuid()) {
    SetError(error, "IPC folder " + dir + " belongs to another user");
    return false;
  }
  return true;
}

}  // namespace

std::string RuntimeDir(std::string* error) {
  if (const char* v = std::getenv(kRuntimeDirVariable); v && *v) {
    std::string dir = v;
    return PrepareFolder(dir, false, error) ? dir : std::string();
  }
  std::string dir;
  if (const char* x = std::getenv("XDG_RUNTIME_DIR"); x && *x)
    dir = std::string(x) + "/veltrane";
  else
    dir = "/tmp/veltrane-" + std::to_string(geteuid());
  return PrepareFolder(dir, true, error) ? dir : std::string();
}

std::string EndpointPath(const std::string& name, std::string* error) {
  std::string dir = RuntimeDir(error);
  if (dir.empty()) return {};
  std::string path = dir + "/" + name;
  if (path.size() >= sizeof(sockaddr_un{}.sun_path)) {
    SetError(error, "IPC endpoint path too long: " + path);
    return {};
  }
  return path;
}

}  // namespace plat::ipc
