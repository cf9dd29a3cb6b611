#include "platform/library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace plat {
namespace {

std::mutex gExeMutex;
std::string gExeOverride;
std::string gInvokedName;  // file name the program was started by (argv[0])

std::string RealExePath() {
  std::vector<char> buf(PATH_MAX + 1);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  return std::string(buf.data(), static_cast<size_t>(n));
}

}  // namespace

std::string ExePath() {
  {
    std::lock_guard<std::mutex> lock(gExeMutex);
    if (!gExeOverride.empty()) return gExeOverride;
  }
  static const std::string real = RealExePath();
  return real;
}

void SetExePathOverride(std::string path) {
  std::lock_guard<std::mutex> lock(gExeMutex);
  gExeOverride = std::move(path);
}

std::string ExeFolder() {
  std::string p = ExePath();
  size_t slash = p.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return p.substr(0, slash);
}

void SetInvokedName(std::string_view argv0) {
  size_t slash = argv0.find_last_of('/');
  std::string name(slash == std::string_view::npos ? argv0 : argv0.substr(slash + 1));
  std::lock_guard<std::mutex> lock(gExeMutex);
  gInvokedName = std::move(name);
}

std::string ExeName() {
  {
    // A symbolic link named after the other edition starts that edition,
    // although /proc names the file it points to.
    std::lock_guard<std::mutex> lock(gExeMutex);
    if (gExeOverride.empty() && !gInvokedName.empty()) return gInvokedName;
  }
  std::string p = ExePath();
  size_t slash = p.find_last_of('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string LibraryFileName(std::string_view windowsName) {
  std::string_view stem = windowsName;
  if (stem.size() >= 4 && EqualsNoCase(stem.substr(stem.size() - 4), ".dll"))
    stem = stem.substr(0, stem.size() - 4);
  return "lib" + std::string(stem) + ".so";
}

bool SharedLibrary::Load(std::string_view windowsName) {
  // A name with a folder in it would leave the executable's folder.
  if (windowsName.empty() || windowsName.find_first_of("/\\") != std::string_view::npos) {
    Unload();
    path_ = std::string(windowsName);
    error_ = "not a library name: " + path_;
    return false;
  }
  return LoadPath(ExeFolder() + "/" + LibraryFileName(windowsName));
}

bool SharedLibrary::LoadPath(const std::string& path) {
  Unload();
  path_ = path;
  if (!IsRegularFile(path)) {
    error_ = path + ": no such file";
    return false;
  }
  // An absolute path makes dlopen take exactly this file.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* e = dlerror();
    error_ = e ? e : (path + ": cannot be loaded");
    return false;
  }
  error_.clear();
  return true;
}

void* SharedLibrary::Function(const char* name) {
  if (!handle_) {
    error_ = "library not loaded";
    return nullptr;
  }
  dlerror();
  void* f = dlsym(handle_, name);
  if (!f) {
    const char* e = dlerror();
    error_ = e ? e : (std::string(name) + ": not found");
  }
  return f;
}

void SharedLibrary::Unload() {
  if (handle_) dlclose(handle_);
  handle_ = nullptr;
}

}  // namespace plat
