// Opening a file with the desktop's program for it (the approach report).
#pragma once

#include <string>
#include <vector>

namespace plat {

// Starts the desktop's opener ("xdg-open") with path as its one argument:
// no shell is involved, so no character of the path is interpreted. On
// Windows the shell's "open" of the file, with no parameters. Does not wait
// for the program. False when it could not be started (on Windows also
// when the file is missing or no program is associated with it).
bool ShellOpen(const std::string& path);

// Tests: the argument vectors are recorded instead of started when set
// ({"xdg-open", path}; on Windows {"open", path}).
void SetShellOpenRecorder(std::vector<std::vector<std::string>>* record);

}  // namespace plat
