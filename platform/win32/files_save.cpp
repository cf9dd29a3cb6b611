// Whole-file saves on Windows: WriteFileAtomic and CopyFileComplete write a
// temporary file beside the file (files_temp.cpp), flush it and move it over
// the old one (replace, write through), so that a save stopped at any moment
// leaves the old file or the new one, never a torn one.
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/files.h"
#include "platform/files_detail.h"
#include "platform/win32/files_win32.h"

namespace plat {
namespace files_win32 {

bool WriteAll(HANDLE h, const char* p, size_t n) {
  while (n > 0) {
    DWORD chunk = DWORD(std::min<size_t>(n, 1u << 30)), wrote = 0;
    if (!WriteFile(h, p, chunk, &wrote, nullptr) || wrote == 0) return false;
    p += wrote;
    n -= wrote;
  }
  return true;
}

}  // namespace files_win32

namespace {

using files_win32::Handle;
using files_win32::MakeTempBeside;
using files_win32::OpenForReading;
using files_win32::ParentOf;
using files_win32::Wide;
using files_win32::WriteAll;

// Finishes a temporary file: flush, close, move over path. Removes the
// temporary file on any failure, so the old file stays as it was.
// *notReplaced, when given, tells whether the move failed while something
// stood at path: what stands there could not be replaced.
bool CommitTemp(Handle& temp, const std::string& tempPath, const std::string& path,
                bool* notReplaced = nullptr) {
  bool ok = FlushFileBuffers(temp.h) != 0;
  ok = temp.Close() && ok;
  if (ok) {
    ok = MoveFileExW(Wide(tempPath).c_str(), Wide(path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok && notReplaced)
      *notReplaced = GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  if (!ok) DeleteFileW(Wide(tempPath).c_str());
  return ok;
}

// The file a whole-file save of path replaces: the file a link there
// names (the move that replaces it would replace the link itself), so that
// the link stays; "" for a folder, refused.
std::string FileToReplace(const std::string& path) {
  if (path.empty()) return {};
  const std::string target = FileBehindLinks(path);
  if (IsFolder(target)) {
    files_detail::NoteFileRefused("a folder, not a file");
    return {};
  }
  return target;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  const std::string target = FileToReplace(path);
  if (target.empty()) return false;
  RemoveLeftTemporariesIn(ParentOf(target));
  std::string tempPath;
  Handle temp(MakeTempBeside(target, tempPath));
  if (!temp.ok()) return false;
  if (!WriteAll(temp.h, bytes.data(), bytes.size())) {
    temp.Close();
    DeleteFileW(Wide(tempPath).c_str());
    return false;
  }
  return CommitTemp(temp, tempPath, target);
}

std::string OwnFileRefusal(const std::string& path) {
  // Looked at by the name itself: the attributes of a link are its own.
  const DWORD a = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(Wide(path).c_str());
  if (a == INVALID_FILE_ATTRIBUTES) return {};
  if (a & FILE_ATTRIBUTE_REPARSE_POINT) return "a link, not a file";
  if (a & FILE_ATTRIBUTE_DIRECTORY) return "a folder, not a file";
  return {};
}

OwnWrite WriteOwnFileAtomic(const std::string& path, std::string_view bytes) {
  if (path.empty()) return OwnWrite::kFailed;
  const std::string why = OwnFileRefusal(path);
  if (!why.empty()) {
    files_detail::NoteFileRefused(why == "a link, not a file" ? "a link, not a file"
                                                              : "a folder, not a file");
    return OwnWrite::kNameTaken;
  }
  RemoveLeftTemporariesIn(ParentOf(path));
  std::string tempPath;
  Handle temp(MakeTempBeside(path, tempPath));
  if (!temp.ok()) return OwnWrite::kFailed;
  if (!WriteAll(temp.h, bytes.data(), bytes.size())) {
    temp.Close();
    DeleteFileW(Wide(tempPath).c_str());
    return OwnWrite::kFailed;
  }
  // A read-only file or one another program holds open is not replaced.
  bool notReplaced = false;
  if (CommitTemp(temp, tempPath, path, &notReplaced)) return OwnWrite::kWritten;
  return notReplaced ? OwnWrite::kNameTaken : OwnWrite::kFailed;
}

bool CopyFileComplete(const std::string& src, const std::string& dst) {
  if (src.empty() || dst.empty() || !IsRegularFile(src)) return false;
  Handle in(OpenForReading(src));
  if (!in.ok()) return false;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(in.h, &size)) return false;
  const std::string target = FileToReplace(dst);
  if (target.empty()) return false;
  RemoveLeftTemporariesIn(ParentOf(target));
  std::string tempPath;
  Handle out(MakeTempBeside(target, tempPath));
  if (!out.ok()) return false;
  int64_t copied = 0;
  bool ok = true;
  char buf[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(in.h, buf, sizeof buf, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    if (!WriteAll(out.h, buf, got)) {
      ok = false;
      break;
    }
    copied += got;
  }
  in.Close();
  // A source that changed size while being copied is not a complete copy.
  if (!ok || copied != size.QuadPart) {
    out.Close();
    DeleteFileW(Wide(tempPath).c_str());
    return false;
  }
  if (!CommitTemp(out, tempPath, target)) return false;
  return FileSize(target) == copied;
}

// Windows has no file-size limit signal: a write past a quota fails already.
void FailWritesPastFileSizeLimit() {}

}  // namespace plat
