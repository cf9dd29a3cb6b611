#include "app/instructor/training/sessions_page.h"

#include <string>

#include "app/core/config_files_state.h"
#include "app/core/cycle_end_state.h"
#include "app/core/editor_file.h"
#include "app/core/link_wrappers.h"
#include "app/core/run_log.h"
#include "app/core/sessions_file.h"
#include "app/core/setters_state.h"
#include "app/core/simulator_files.h"
#include "app/core/startup_state.h"
#include "app/core/status_line.h"
#include "app/core/text_utils.h"
#include "app/instructor/training/sessions_state.h"
#include "platform/files.h"

namespace {

constexpr int32_t kFmcRequest = 0x5432;
constexpr int16_t kSessionReady = 5001;

bool Is(std::string_view label, std::string_view name) {
  if (label == name) return true;
  // A page cell passes its label without the button marker.
  return name.size() == label.size() + 1 && name.back() == '@' && name.substr(0, label.size()) == label;
}

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

void SelectSession(std::string_view label) {
  std::string key;
  for (char c : label) {
    if (c == '=' || c == '@') continue;
    key += c == '/' ? '|' : c;
  }
  SessionsLoaded = key;
  SessionList.assign(1, std::string());
  const std::string session = FieldBar(key, 1);
  const std::string trainee = FieldBar(key, 2);
  bool sessionFound = true, traineeFound = false, objectives = false;
  for (size_t i = 1; i < SessionLines.size(); ++i) {
    const std::string& line = SessionLines[i];
    const std::string bare = Trimmed(line);
    if (bare == session) sessionFound = true;
    if (bare == trainee && sessionFound) traineeFound = true;
    if (line == "[SESSION]") sessionFound = false;
    if (line == "[TRAINEE]" || line == "[ENDSESSION]") traineeFound = false;
    if (!traineeFound) continue;
    if (line == "[SESSION OBJECTIVES]") {
      objectives = true;
    } else if (objectives) {
      if (line.find('[') != std::string::npos) {
        objectives = false;
      } else {
        SessionObjectives += line + "\r\n";
      }
    } else if (line.find('=') != std::string::npos) {
      SessionList.push_back(line);
    }
  }
  if (SessionList.size() <= 1) SessionsLoaded.clear();
}

void InitFmc() {
  if (NetDir.empty() && !NetDirRefused.empty()) {
    // The family names a folder that cannot be used here: the one used
    // before is no longer theirs, and nothing is sent.
    std::string why = SimulatorFolderRefusal(NetDirRefused);
    if (why.empty()) why = "not taken yet";  // made since; taken at the next read
    WriteLog("session not sent: network folder not used (" + why + "): " + NetDirRefused);
    ShowNotSaved("SESSION NOT SENT", why, NetDirRefused);
    return;
  }
  if (NetDir.empty()) {
    // Nowhere to put the file the other program reads.
    WriteLog("session not sent: no network folder set");
    // As long as any failed send's line: the reason is read, not glanced at.
    ShowStatus("NO NETWORK FOLDER", kNotSavedSeconds);
    return;
  }
  std::string bytes;
  for (size_t i = 1; i < SessionList.size(); ++i) bytes += SessionList[i] + "\r\n";
  const std::string file = FileInFolder(NetDir, "session.bin");
  const std::string path = plat::ResolvePath(file);
  // The other program may read the file the moment 5001 arrives: it must
  // be whole by then, so it is renamed into place first.
  if (path.empty() || !plat::WriteFileAtomic(path, bytes)) {
    const std::string why = path.empty() ? std::string(kNoMountPoint) : plat::LastFileError();
    WriteLog("session.bin not written in " + NetDir + ": " + why);
    ShowNotSaved("SESSION NOT SENT", why, file);
    return;
  }
  LinkWriteI(kFmcRequest, kSessionReady);
}

}  // namespace

void SessionsPage(std::string_view label) {
  if (SessionsLoaded.empty()) {
    if (Is(label, "RELOAD FILE@")) LoadSessions();
    if (Is(label, "EDIT FILE@")) LoadTextFile(".\\configs\\sessions.txt");
    if (!label.empty()) {
      if (label.find("=/") == std::string_view::npos) {
        SessionsLoaded.clear();
        return;
      }
      SelectSession(label);
    }
  }
  if (Is(label, "END/SESSION@")) SessionsLoaded.clear();
  if (Is(label, "COLD/DARK@")) SessionStartState = "COLDDARK";
  if (Is(label, "APU/ONLY@")) SessionStartState = "APUONLY";
  if (Is(label, "ENGINES/RUNNING@")) SessionStartState = "ENGINES";
  if (Is(label, "INIT/FMC@")) InitFmc();
}

void EmptyTrap(std::string_view) {}
