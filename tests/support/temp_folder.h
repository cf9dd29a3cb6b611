// A fresh temporary folder per test, removed again afterwards. With
// enter = true the test runs with it as the working folder (the program
// opens its files by relative names), and the old one is restored.
#pragma once

#include <string>

namespace vt_test {

class TempFolder {
 public:
  explicit TempFolder(bool enter = false);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + rel
  std::string at(const std::string& rel) const;
  // Writes a file below the folder (folders on the way are created).
  void write(const std::string& rel, const std::string& bytes) const;
  // The file's bytes, or "<missing>" when it cannot be read.
  std::string read(const std::string& rel) const;
  // Removes everything inside the folder (read-only folders too).
  void Empty() const { EmptyFolder(path_); }
  static void EmptyFolder(const std::string& path);

 private:
  std::string path_;
  std::string oldCwd_;
};

}  // namespace vt_test
