// Listing a folder on Windows: ListFiles and ListNonFiles.
#include "platform/win32/files_win32.h"

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/files_detail.h"

namespace plat {
namespace {

using files_detail::JoinPath;
using files_win32::Narrow;
using files_win32::Wide;

// Names of the entries of folder that match wildcard, those starting with
// "." (our temporaries) left out: the files (hidden ones left out too), or
// (files false) the folders.
std::vector<std::string> ListEntries(const std::string& folder, std::string_view wildcard,
                                     bool files) {
  std::vector<std::string> names;
  const std::string dir = folder.empty() ? "." : folder;
  WIN32_FIND_DATAW fd;
  // Every entry, matched by our own wildcard rule: the system's would also
  // match the short 8.3 names.
  HANDLE h = FindFirstFileExW(Wide(JoinPath(dir, "*")).c_str(), FindExInfoBasic, &fd,
                              FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const DWORD a = fd.dwFileAttributes;
    if (files ? (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN)) != 0
              : (a & FILE_ATTRIBUTE_DIRECTORY) == 0)
      continue;
    std::string n;
    if (!Narrow(fd.cFileName, n) || n.empty() || n[0] == '.') continue;  // our temporaries
    if (!WildcardMatch(wildcard, n)) continue;
    names.push_back(std::move(n));
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  files_detail::SortNoCase(names);
  return names;
}

}  // namespace

std::vector<std::string> ListFiles(const std::string& folder, std::string_view wildcard) {
  return ListEntries(folder, wildcard, true);
}

std::vector<std::string> ListNonFiles(const std::string& folder, std::string_view wildcard) {
  return ListEntries(folder, wildcard, false);
}

}  // namespace plat
