// The program's own executable and library loading on Windows: "zq.dll" is
// loaded from the executable's folder by full path, so neither the working
// folder nor the search path can put another file in its place.
#include "platform/library.h"

#include <windows.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/library_backend.h"

namespace plat {
namespace {

std::string LastError() {
  char text[256] = {};
  DWORD code = GetLastError();
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           code, 0, text, sizeof text, nullptr);
  while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == ' ')) --n;
  return n > 0 ? std::string(text, n) : "error " + std::to_string(code);
}

}  // namespace

std::string backend::RealExePath() {
  std::vector<char> buf(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameA(nullptr, buf.data(), DWORD(buf.size()));
    if (n == 0) return {};
    if (n < buf.size()) return std::string(buf.data(), n);
    buf.resize(buf.size() * 2);
  }
}

size_t backend::LastPathSeparator(std::string_view path) {
  return path.find_last_of("/\\");
}

std::string LibraryFileName(std::string_view windowsName) {
  return std::string(windowsName);
}

bool SharedLibrary::Load(std::string_view windowsName) {
  if (windowsName.empty() || windowsName.find_first_of("/\\:") != std::string_view::npos) {
    Unload();
    path_ = std::string(windowsName);
    error_ = "not a library name: " + path_;
    return false;
  }
  return LoadPath(ExeFolder() + "\\" + LibraryFileName(windowsName));
}

bool SharedLibrary::LoadPath(const std::string& path) {
  Unload();
  path_ = path;
  DWORD attrs = GetFileAttributesA(path.c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES) {
    error_ = path + ": no such file";
    return false;
  }
  if (attrs & FILE_ATTRIBUTE_DIRECTORY) {
    error_ = path + ": a folder, not a file";
    return false;
  }
  // By full path, and its own dependencies looked up beside it first.
  handle_ = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!handle_) {
    error_ = path + ": " + LastError();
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
  FARPROC f = GetProcAddress(static_cast<HMODULE>(handle_), name);
  if (!f) error_ = std::string(name) + ": not found";
  return reinterpret_cast<void*>(f);
}

void SharedLibrary::Unload() {
  if (handle_) FreeLibrary(static_cast<HMODULE>(handle_));
  handle_ = nullptr;
}

}  // namespace plat
