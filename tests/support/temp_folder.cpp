/*
 * Creates a uniquely named folder under the system's temporary folder, optionally enters it, and
 * undoes both in the destructor. The constructor throws when no folder can be made, so a
 * constructed object has a valid path_. oldCwd_ is filled only when the folder was entered, and
 * that is how the destructor knows whether to go back. EmptyFolder works on a path alone, so it
 * also serves folders that no TempFolder owns.
 */
#include "tests/support/temp_folder.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <random>
#include <vector>

namespace vt_test {

TempFolder::TempFolder(bool enter) {
#ifdef _WIN32
  // No mkdtemp: a random name, taken only when this call created it.
  std::random_device seed;
  for (int attempt = 0; path_.empty(); ++attempt) {
    if (attempt == 100) throw std::runtime_error("cannot create a temporary folder");
    std::string p = std::filesystem::temp_directory_path().string() + "/vt_test_" +
                    std::to_string(seed()) + std::to_string(seed() % 1000000);
    std::error_code ec;
    // create_directory returns false for a name that already exists; path_ then stays empty and
    // the loop tries another.
    if (std::filesystem::create_directory(p, ec)) path_ = p;
  }
#else
  std::string base = std::filesystem::temp_directory_path().string() + "/vt_test_XXXXXX";
  // mkdtemp replaces the X characters in place, so it needs a writable buffer with an ending zero.
  std::vector<char> buf(base.begin(), base.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = buf.data();
#endif
  if (enter) {
    oldCwd_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
  }
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The process leaves the folder before it is removed; otherwise its working folder would be
  // gone, and Windows refuses to remove a folder in use that way.
  if (!oldCwd_.empty()) std::filesystem::current_path(oldCwd_, ec);
  Empty();
  std::filesystem::remove_all(path_, ec);
}

void TempFolder::EmptyFolder(const std::string& path) {
  std::error_code ec;
  // Folders made read-only by a test must become writable to be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // The rights are added while the iterator stands on a folder, before the next increment goes
    // down into it.
    if (it->is_directory(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
  }
  // The walk above does not visit the top folder itself, which must be writable too for its
  // entries to be removed.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  for (auto it = std::filesystem::directory_iterator(path, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    // A separate error code, because the loop stops when ec is set: one entry that cannot be
    // removed does not keep the others from being tried.
    std::error_code gone;
    std::filesystem::remove_all(it->path(), gone);
  }
}

std::string TempFolder::at(const std::string& rel) const { return path_ + "/" + rel; }

void TempFolder::write(const std::string& rel, const std::string& bytes) const {
  std::filesystem::path p = at(rel);
  std::filesystem::create_directories(p.parent_path());
  // Binary mode keeps line ends as given, and an existing file is replaced, not extended.
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::read(const std::string& rel) const {
  std::ifstream f(at(rel), std::ios::binary);
  // An empty file gives an empty string, so the two cases can be told apart.
  if (!f) return "<missing>";
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace vt_test
