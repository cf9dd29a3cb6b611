/*
 * Takes the program down inside the test process and puts the process back to a recorded starting
 * point. BeginTestProcess must run first: it fills the record that Start() holds, and without it
 * ResetBetweenTests would compare against an empty environment and unset all variables.
 * ResetBetweenTests takes down a program that is still up before it resets the state and the
 * platform layer, then restores the environment and the working folder.
 */
#include "tests/support/program_state.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/core/link_api.h"
#include "app/core/state_registry.h"
#include "app/program/loading_screen.h"
#include "app/program/main_cycle.h"
#include "app/program/main_window.h"
#include "app/program/shutdown.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/library.h"
#include "platform/message_box.h"
#include "platform/outline_font.h"
#include "platform/serial_port.h"
#include "platform/shell.h"
#include "platform/timers.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace vt_test {
namespace {

struct ProcessStart {
  std::map<std::string, std::string> environment;
  std::string workingFolder;
};

ProcessStart& Start() {
  static ProcessStart start;
  return start;
}

std::map<std::string, std::string> Environment() {
  std::map<std::string, std::string> out;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    const size_t eq = entry.find('=');
    // The first '=' splits the entry, so "A=b=c" gives the name "A" and the value "b=c"; entries
    // with nothing before it are skipped.
    if (eq != std::string::npos && eq > 0) out[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  return out;
}

void RestoreEnvironment(const std::map<std::string, std::string>& wanted) {
  // Environment() returns a copy, so unsetenv can change environ without disturbing this loop.
  for (const auto& [name, value] : Environment())
    if (!wanted.count(name)) unsetenv(name.c_str());
  for (const auto& [name, value] : wanted) {
    const char* now = std::getenv(name.c_str());
    if (!now || value != now) setenv(name.c_str(), value.c_str(), 1);
  }
}

}  // namespace

void ResetProgramState() { ResetProcessState(); }

void TakeDownProgram() {
  GpsTimer().SetEnabled(false);
  DestroyMainWindow();
  DestroyLoadingScreen();
  if (LinkLibraryLoaded()) {
    // An exception from the disconnecting call is swallowed, so that the library is still unloaded
    // and the state still reset.
    try {
      zq::fsInitialize(0.0);
    } catch (...) {
    }
    UnloadLinkLibrary();
  }
  plat::ResetOutlineFonts();
  ResetProgramState();
}

void BeginTestProcess(const std::string& workingFolder) {
  Start().environment = Environment();
  Start().workingFolder = workingFolder;
}

void ResetBetweenTests() {
  // A program a test left up (its windows hold handlers into this run).
  if (MainWindow() || LoadingScreen()) TakeDownProgram();
  ResetProgramState();
  SetProgramEndHandler(nullptr);
  plat::ResetEventLoop();
  plat::ResetTimers();
  plat::SetRealClock();
  plat::SetSleepsDisabled(false);
  plat::SetMessageBoxSink(nullptr);
  plat::SetExePathOverride("");
  plat::ResetMountPoints();
  plat::ResetSerialPorts();
  plat::SetShellOpenRecorder(nullptr);
  plat::ClearClipboard();
  RestoreEnvironment(Start().environment);
  if (!Start().workingFolder.empty()) {
    std::error_code ec;
    // The error code form does not throw when the folder cannot be entered. The emptying below
    // names the folder by its path, not as the current one.
    std::filesystem::current_path(Start().workingFolder, ec);
    TempFolder::EmptyFolder(Start().workingFolder);
  }
}

}  // namespace vt_test
