// A folder of this fuzzing run for the files a target writes, under $TMPDIR
// (scripts/fuzz.sh points it into the build folder), else /tmp.
#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <string>

inline std::string FuzzScratchFolder(const char* tag) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vt-fuzz-" + tag + ".XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}
