// The parts of the executable and library helpers that every platform shares.
#include <utility>

#include "platform/library.h"

namespace plat {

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
