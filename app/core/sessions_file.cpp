#include "app/core/sessions_file.h"

#include <string>
#include <vector>

#include "app/core/config_files_state.h"
#include "app/core/config_text.h"
#include "app/core/file_checks.h"
#include "app/core/text_case.h"

void LoadSessions() {
  if (!SessionsLoaded.empty()) return;
  SessionLines.assign(1, std::string());
  constexpr const char* kFile = ".\\configs\\sessions.txt";
  std::vector<std::string> lines;
  // A file that cannot be read gives no lines, as a missing one does.
  // What is there but is no file (a named pipe, a folder) is said once.
  if (!FileExists(kFile)) return LogUnreadableFile(kFile);
  if (!ReadTextLines(kFile, lines)) return;
  for (std::string& line : lines) {
    if (line.find('[') != std::string::npos) {
      line.erase(0, line.find_first_not_of(' '));
      line.erase(line.find_last_not_of(' ') + 1);
    }
    if (line.find('=') != std::string::npos) line.erase(0, line.find_first_not_of(' '));
    if (size_t c = line.find("//"); c != std::string::npos) line.erase(c);
    SessionLines.push_back(UpperCaseText(line));
  }
}
