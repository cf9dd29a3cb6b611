#include "platform/library.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <vector>

#include "platform/files.h"
#include "platform/library_backend.h"
#include "platform/posix/files_posix.h"

namespace plat {

std::string backend::RealExePath() {
  std::vector<char> buf(PATH_MAX + 1);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  return std::string(buf.data(), static_cast<size_t>(n));
}

size_t backend::LastPathSeparator(std::string_view path) {
  return path.find_last_of('/');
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
  // What stands there and is no file is named as what it is, in the words
  // of every other refusal: "no such file" only when nothing is there, not
  // even a link.
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    const bool link = lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    error_ = path + (link ? ": a link to nothing, not a file" : ": no such file");
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error_ = path + ": " + files_posix::KindWords(st.st_mode);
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
