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

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Creates the folder (0700) when missing, then takes it only when it is a
// folder itself (not a link to one), belongs to this user and no one else
// may write into it: whoever can place a socket there can stand in for the
// interface module.
bool PrepareFolder(const std::string& dir, std::string* error) {
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    SetError(error, "cannot create IPC folder " + dir + ": " + std::strerror(errno));
    return false;
  }
  struct stat st {};
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    SetError(error, "IPC folder " + dir + " is not a folder");
    return false;
  }
  if (st.st_uid != geteuid()) {
    SetError(error, "IPC folder " + dir + " belongs to another user");
    return false;
  }
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
    SetError(error, "IPC folder " + dir + " may be written by others (mode " + mode + ")");
    return false;
  }
  return true;
}

}  // namespace

std::string RuntimeDir(std::string* error) {
  if (const char* v = std::getenv(kRuntimeDirVariable); v && *v) {
    std::string dir = v;
    return PrepareFolder(dir, error) ? dir : std::string();
  }
  std::string dir;
  if (const char* x = std::getenv("XDG_RUNTIME_DIR"); x && *x)
    dir = std::string(x) + "/veltrane";
  else
    dir = "/tmp/veltrane-" + std::to_string(geteuid());
  return PrepareFolder(dir, error) ? dir : std::string();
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
