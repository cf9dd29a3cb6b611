// Small helpers shared by the navigation-data tests: where the build put the
// shipped data files, running a command-line tool and reading its output,
// and reading a database file with the program's own record decoder.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/navdata/navaid_record.h"

namespace navtest {

// build/data/data: the database, airport diagrams and coastline shapes as
// the build made them for the working folder.
inline std::string ShippedDataDir() {
  return std::string(VT_BIN_DIR) + "/../data/data";
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Runs a shell command (arguments quoted by the caller); its standard output.
// ok is false when it could not run or ended with a non-zero status.
inline std::string RunCommand(const std::string& cmd, bool* ok = nullptr) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) {
    if (ok) *ok = false;
    return out;
  }
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int status = pclose(p);
  if (ok) *ok = status == 0;
  return out;
}

inline bool HaveTool(const std::string& name) {
  bool ok = false;
  RunCommand("command -v " + name + " >/dev/null 2>&1", &ok);
  return ok;
}

inline std::vector<NavaidRecord> DecodeAll(const std::string& bytes) {
  std::vector<NavaidRecord> out;
  for (size_t i = 0; i + kNavaidRecordSize <= bytes.size(); i += kNavaidRecordSize)
    out.push_back(DecodeNavaidRecord(reinterpret_cast<const unsigned char*>(bytes.data()) + i));
  return out;
}

}  // namespace navtest
