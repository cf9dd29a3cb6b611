// Reading on Windows: the one checked open every reader goes through, the
// whole-file read and the reader in pieces.
#include "platform/win32/files_win32.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/files.h"
#include "platform/files_detail.h"

namespace plat {
namespace files_win32 {

HANDLE OpenForReading(const std::string& path) {
  return CreateFileW(Wide(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

// Opens path for reading as every reader does, into `in`: a folder, and
// (looked at on the open handle) a pipe or a device ("NUL", "CON", "COM1"),
// are refused before a byte is read, with the reason noted.
bool OpenDiskFile(const std::string& path, Handle& in) {
  if (path.empty()) return false;
  if (IsFolder(path)) {
    files_detail::NoteFileRefused("a folder, not a file");
    return false;
  }
  // Opening never waits here: a busy pipe is refused by the system at once.
  in.h = OpenForReading(path);
  if (!in.ok()) return false;
  const DWORD type = GetFileType(in.h);
  if (type != FILE_TYPE_DISK) {
    files_detail::NoteFileRefused(type == FILE_TYPE_PIPE ? "a named pipe, not a file"
                                                         : "a device, not a file");
    in.Close();
    return false;
  }
  return true;
}

}  // namespace files_win32

using files_win32::Handle;
using files_win32::OpenDiskFile;

// ---------------------------------------------------------------- whole file

bool ReadFileBytes(const std::string& path, std::string& out, int64_t maxBytes,
                   int64_t* tooLarge) {
  out.clear();
  if (tooLarge) *tooLarge = 0;
  maxBytes = std::max<int64_t>(maxBytes, 0);
  Handle in;
  if (!OpenDiskFile(path, in)) return false;
  const auto refuseTooLarge = [&](int64_t length) {
    if (tooLarge) *tooLarge = length;
    files_detail::NoteFileError(EFBIG);
    std::string().swap(out);
    return false;
  };
  LARGE_INTEGER size{};
  const bool sized = GetFileSizeEx(in.h, &size) != 0;
  if (sized && size.QuadPart > maxBytes) return refuseTooLarge(size.QuadPart);
  if (sized && size.QuadPart > 0) out.reserve(size_t(size.QuadPart));
  // One byte past the limit tells a file that reads on from one that ends
  // there.
  const uint64_t cap = uint64_t(maxBytes) + 1;
  char buf[65536];
  while (out.size() < cap) {
    DWORD got = 0;
    const DWORD want = DWORD(std::min<uint64_t>(sizeof buf, cap - out.size()));
    if (!ReadFile(in.h, buf, want, &got, nullptr)) {
      out.clear();
      return false;
    }
    if (got == 0) break;
    out.append(buf, got);
  }
  if (int64_t(out.size()) > maxBytes)
    return refuseTooLarge(std::max<int64_t>(sized ? size.QuadPart : 0, int64_t(out.size())));
  return true;
}

// ---------------------------------------------------------------- pieces

bool InputFile::Open(const std::string& path) {
  Close();
  Handle in;
  if (!OpenDiskFile(path, in)) return false;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(in.h, &size)) return false;
  file_ = reinterpret_cast<intptr_t>(in.h);
  in.h = INVALID_HANDLE_VALUE;
  size_ = size.QuadPart;
  return true;
}

void InputFile::Close() {
  if (file_ != -1) CloseHandle(reinterpret_cast<HANDLE>(file_));
  file_ = -1;
  size_ = 0;
}

int64_t InputFile::Read(void* buf, size_t n) {
  if (file_ == -1) return -1;
  DWORD got = 0;
  const DWORD want = DWORD(std::min<size_t>(n, 1u << 30));
  if (!::ReadFile(reinterpret_cast<HANDLE>(file_), buf, want, &got, nullptr)) return -1;
  return got;
}

bool InputFile::Seek(int64_t offset) {
  if (file_ == -1 || offset < 0) return false;
  LARGE_INTEGER to{};
  to.QuadPart = offset;
  return SetFilePointerEx(reinterpret_cast<HANDLE>(file_), to, nullptr, FILE_BEGIN) != 0;
}

}  // namespace plat
