// The parts of the executable and library helpers that every platform
// shares: the executable's path (or the tests' stand-in for it), its folder
// and the name it was started by. The backend says where the executable
// lies and which characters separate folders.
#include <mutex>
#include <utility>

#include "platform/library.h"
#include "platform/library_backend.h"

namespace plat {
namespace {

std::mutex gExeMutex;
std::string gExeOverride;
std::string gInvokedName;  // file name the program was started by (argv[0])

}  // namespace

std::string ExePath() {
  {
    std::lock_guard<std::mutex> lock(gExeMutex);
    if (!gExeOverride.empty()) return gExeOverride;
  }
  static const std::string real = backend::RealExePath();
  return real;
}

void SetExePathOverride(std::string path) {
  std::lock_guard<std::mutex> lock(gExeMutex);
  gExeOverride = std::move(path);
}

std::string ExeFolder() {
  std::string p = ExePath();
  size_t slash = backend::LastPathSeparator(p);
  if (slash == std::string::npos) return ".";
  if (slash == 0) return p.substr(0, 1);  // the root folder keeps its separator
  return p.substr(0, slash);
}

void SetInvokedName(std::string_view argv0) {
  size_t slash = backend::LastPathSeparator(argv0);
  std::string name(slash == std::string_view::npos ? argv0 : argv0.substr(slash + 1));
  std::lock_guard<std::mutex> lock(gExeMutex);
  gInvokedName = std::move(name);
}

std::string ExeName() {
  {
    // A link named after the other edition starts that edition, although
    // the system names the file it points to.
    std::lock_guard<std::mutex> lock(gExeMutex);
    if (gExeOverride.empty() && !gInvokedName.empty()) return gInvokedName;
  }
  std::string p = ExePath();
  size_t slash = backend::LastPathSeparator(p);
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string ExeBaseName() {
  std::string n = ExeName();
  size_t dot = n.find_last_of('.');
  if (dot == std::string::npos || dot == 0) return n;
  return n.substr(0, dot);
}

std::string CommandLineText(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i] ? argv[i] : "";
  }
  return text;
}

SharedLibrary::~SharedLibrary() { Unload(); }

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      error_(std::move(other.error_)),
      path_(std::move(other.path_)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
  if (this != &other) {
    Unload();
    handle_ = std::exchange(other.handle_, nullptr);
    error_ = std::move(other.error_);
    path_ = std::move(other.path_);
  }
  return *this;
}

}  // namespace plat
