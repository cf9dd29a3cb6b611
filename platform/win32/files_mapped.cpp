// Mapped files on Windows: MappedFile.
#include "platform/win32/files_win32.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/files.h"

namespace plat {

using files_win32::OpenForReading;

// The system refuses to cut a file while a view of it is mapped (the other
// program's SetEndOfFile fails), so every mapped byte stays the file's.

bool MappedFile::Open(const std::string& path) {
  Close();
  if (path.empty() || IsFolder(path)) return false;
  HANDLE f = OpenForReading(path);
  if (f == INVALID_HANDLE_VALUE) return false;
  file_ = reinterpret_cast<intptr_t>(f);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(f, &size) || GetFileType(f) != FILE_TYPE_DISK ||
      uint64_t(size.QuadPart) > SIZE_MAX) {
    Close();
    return false;
  }
  if (size.QuadPart == 0) return true;  // a view of nothing cannot be made
  HANDLE m = CreateFileMappingW(f, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (!m) {
    Close();
    return false;
  }
  mapping_ = reinterpret_cast<intptr_t>(m);
  void* view = MapViewOfFile(m, FILE_MAP_READ, 0, 0, 0);
  if (!view) {
    Close();
    return false;
  }
  data_ = static_cast<const unsigned char*>(view);
  size_ = size_t(size.QuadPart);
  return true;
}

void MappedFile::Close() {
  if (data_) UnmapViewOfFile(data_);
  if (mapping_ != -1) CloseHandle(reinterpret_cast<HANDLE>(mapping_));
  if (file_ != -1) CloseHandle(reinterpret_cast<HANDLE>(file_));
  data_ = nullptr;
  size_ = 0;
  file_ = -1;
  mapping_ = -1;
}

// The system reads ahead in a mapped view of its own.
void MappedFile::Prepare(size_t, size_t) const {}

void MappedFile::Release(size_t upTo) const {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  upTo = std::min(upTo, size_) / info.dwPageSize * info.dwPageSize;
  // Unlocking pages that are not locked takes them out of the working set
  // (the call then reports that they were not locked).
  if (data_ && upTo > 0) VirtualUnlock(const_cast<unsigned char*>(data_), upTo);
}

size_t MappedFile::ReadableBytes() const {
  LARGE_INTEGER now{};
  if (file_ != -1 && GetFileSizeEx(reinterpret_cast<HANDLE>(file_), &now) && now.QuadPart >= 0 &&
      uint64_t(now.QuadPart) < size_)
    return size_t(now.QuadPart);
  return size_;
}

}  // namespace plat
