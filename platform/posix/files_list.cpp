// Listing a folder on POSIX: ListFiles and ListNonFiles.
#include "platform/files.h"
#include "platform/files_detail.h"

#include <dirent.h>

namespace plat {
namespace {

// Names of the entries of folder that match wildcard, hidden ones (and our
// temporaries) left out: the ordinary files, or (files false) the rest.
std::vector<std::string> ListEntries(const std::string& folder, std::string_view wildcard,
                                     bool files) {
  std::vector<std::string> names;
  std::string dir = folder.empty() ? "." : folder;
  DIR* d = opendir(dir.c_str());
  if (!d) return names;
  while (dirent* e = readdir(d)) {
    std::string n(e->d_name);
    if (n.empty() || n[0] == '.') continue;  // hidden files, our temporaries
    if (!WildcardMatch(wildcard, n)) continue;
    if (IsRegularFile(dir + "/" + n) != files) continue;
    names.push_back(std::move(n));
  }
  closedir(d);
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
