#include "app/core/simulator_files.h"

#include "app/core/run_log.h"
#include "app/core/status_line.h"
#include "platform/files.h"

namespace {

bool IsSep(char c) {
  return c == '\\' || c == '/';
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "X:\..." or "\\server\...": a name that says on which drive or share of
// the simulator's computer it lies.
bool AbsoluteOnTheSimulator(std::string_view name) {
  if (name.size() >= 3 && IsLetter(name[0]) && name[1] == ':' && IsSep(name[2])) return true;
  return name.size() >= 3 && IsSep(name[0]) && IsSep(name[1]) && !IsSep(name[2]);
}

// A component Windows takes as this folder or the one above: dots alone,
// after the trailing blanks it drops.
bool IsDotStep(std::string_view step) {
  while (!step.empty() && step.back() == ' ') step.remove_suffix(1);
  return !step.empty() && step.find_first_not_of('.') == std::string_view::npos;
}

bool HasDotStep(std::string_view name) {
  size_t from = 0;
  while (from <= name.size()) {
    size_t end = from;
    while (end < name.size() && !IsSep(name[end])) ++end;
    if (IsDotStep(name.substr(from, end - from))) return true;
    from = end + 1;
  }
  return false;
}

// Absolute on the simulator's computer, without steps back or aside.
bool SoundSimulatorName(std::string_view name) {
  return AbsoluteOnTheSimulator(name) && !HasDotStep(name) &&
         name.find_first_of("*?") == std::string_view::npos;
}

}  // namespace

std::string SimulatorFilePath(std::string_view name) {
  return SoundSimulatorName(name) ? plat::ResolvePath(name) : std::string();
}

std::string SimulatorFilePath(std::string_view name, std::string_view folder) {
  const std::string local = SimulatorFilePath(name);
  std::string within = SimulatorFilePath(folder);
  if (local.empty() || within.empty()) return {};
  // Neither holds a step back: where one leads is where its text says.
  if (within.back() != '/') within += '/';
  if (local.size() <= within.size() || local.compare(0, within.size(), within) != 0) return {};
  return local;
}

std::string_view SimulatorFileRefusal(std::string_view name) {
  if (!SoundSimulatorName(name)) return kOutsideSimulatorFolder;
  return plat::ResolvePath(name).empty() ? kNoMountPoint : std::string_view();
}

std::string_view SimulatorFileRefusal(std::string_view name, std::string_view folder) {
  for (std::string_view n : {name, folder})
    if (const std::string_view why = SimulatorFileRefusal(n); !why.empty()) return why;
  return SimulatorFilePath(name, folder).empty() ? kOutsideSimulatorFolder : std::string_view();
}

std::string FileInFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && !IsSep(path.back())) {
    // The separator the name uses already ("c:/net" goes on with "/").
    const size_t last = path.find_last_of("\\/");
    path += last == std::string::npos ? '\\' : path[last];
  }
  return path + std::string(name);
}

std::string SimulatorFolderRefusal(std::string_view name) {
  if (const std::string_view why = SimulatorFileRefusal(name); !why.empty()) return std::string(why);
  const std::string local = plat::ResolvePath(name);
  if (plat::IsFolder(local)) return {};
  return plat::FileExists(local) ? "a file, not a folder" : "no such folder";
}

std::string SimulatorRoot(std::string_view path) {
  for (size_t i = 2; i < path.size(); ++i)
    if (IsSep(path[i])) return std::string(path.substr(0, i + 1));
  return {};
}

void ShowNotOpened(std::string_view name, std::string_view why) {
  WriteLog("cannot open " + std::string(name) + ": " + std::string(why));
  ShowNotSaved("OPEN FAILED", why, name);
}
