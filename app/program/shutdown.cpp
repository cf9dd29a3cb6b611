#include "app/program/shutdown.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/fault_slots_state.h"
#include "app/core/file_checks.h"
#include "app/core/link_api.h"
#include "app/core/link_work.h"
#include "app/core/link_wrappers.h"
#include "app/core/map_frame_state.h"
#include "app/core/run_log.h"
#include "app/core/settings_file.h"
#include "app/core/settings_read_state.h"
#include "app/core/settings_record.h"
#include "app/core/settings_state.h"
#include "app/core/sim_control_state.h"
#include "app/core/simulator_files.h"
#include "app/core/startup_state.h"
#include "app/core/state_registry.h"
#include "app/core/step_guard.h"
#include "app/core/wait.h"
#include "app/program/loading_screen.h"
#include "app/program/main_cycle.h"
#include "app/program/main_window.h"
#include "app/program/wheel_hook.h"
#include "app/ui/input_timers.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/outline_font.h"
#include "platform/timers.h"
#include "platform/window.h"

namespace {

// The product family's words in the simulator's offset space.
constexpr int32_t kFaultMirror = 0x5E00;  // 16 slots of 32 bits
constexpr int32_t kStandAloneWord = 0x5552;
constexpr int32_t kInstructorRequestWord = 0x5580;
constexpr int16_t kFamilyShutdown = 20005;

// The end handler is the caller's and stays; what an exit of this run
// took and decided is process state (a program started again in one
// process exits afresh).
void (*gEnd)(int) = nullptr;
extern bool gExiting;
extern int gExitCode;
VT_STATE(gExiting);
VT_STATE(gExitCode);

// The program's goodbye to its siblings, through the simulator connected.
VT_LINK_WORK(kExitWords, "EXIT WORDS", nullptr);

// The failures' slots, only to the simulator they were applied on: one
// connected since that has not been read back holds none of them.
void SendFaultSlots() {
  LinkWorkWrites owner(FailuresWork, FailuresLink);
  for (int i = 0; i < 16; ++i)
    LinkWriteL(kFaultMirror + 4 * i, static_cast<int32_t>(FaultBlock[i]));
}

extern bool gIniSaved;
VT_STATE(gIniSaved);
// ExitDuringStart: no settings file is written.
extern bool gEndedDuringStart;
VT_STATE(gEndedDuringStart);

void SaveSettingsFile() {
  IniExitFacts facts;
  facts.logoDone = LogoDone;
  facts.windowTop = Settings.Top;
  facts.windowLeft = Settings.Left;
  plat::Window* w = MainWindow();
  if (w && WindowPlaced) {
    facts.windowTop = w->TopTwips();
    facts.windowLeft = w->LeftTwips();
    facts.windowMaximised = w->State() == plat::WindowState::Maximised;
  }
  gIniSaved = SaveIni(facts);
}

// The exit's line for a settings record this run did not read (a folder in
// its place, a file it could not open): what was kept, and what became of
// the settings file beside it.
std::string UnreadRecordLine() {
  const std::string record = BaseName + ".Set", ini = BaseName + ".ini";
  if (gEndedDuringStart)
    return "ended during the start, " + record + " and " + ini + " left as they are";
  if (!SettingsFileRead)
    return "settings not read in this run, " + record + " and " + ini + " left as they are";
  return record + " not read in this run, left as it is; " + ini +
         (gIniSaved ? " saved" : " not saved");
}

// Asks the family's programs to shut down, then clears the words again.
void TellFamilyWeEnd() {
  LinkWorkWrites owner(kExitWords);
  LinkWriteI(kStandAloneWord, kFamilyShutdown);
  LinkRequest(0);  // also carries the fault slots queued before
  plat::SleepMs(1000);
  LinkWriteI(kStandAloneWord, 0);
  LinkWriteI(kInstructorRequestWord, 0);
  LinkRequest(0);
  zq::fsInitialize(0.0);
}

// The main window's geometry as the user left it, taken before the exit
// hides the window (a hidden window reports no place on every window
// system); only a window that was placed and shown has one to keep.
struct ExitGeometry {
  bool taken = false;
  int state = 0;
  double widthTwips = 0, heightTwips = 0;
  int32_t topTwips = 0, leftTwips = 0;
  bool operator==(const ExitGeometry&) const = default;
};
extern ExitGeometry gGeometry;
VT_STATE(gGeometry);

void TakeGeometry() {
  plat::Window* w = MainWindow();
  if (!w || !WindowPlaced) return;
  gGeometry = {true,
               static_cast<int>(w->State()),
               double(w->WidthTwips()),
               double(w->HeightTwips()),
               w->TopTwips(),
               w->LeftTwips()};
}

void StoreGeometry() {
  if (!gGeometry.taken) {
    WriteLog("window never placed, its geometry left as it was");
    return;
  }
  StoreWindowGeometry(gGeometry.state, gGeometry.widthTwips, gGeometry.heightTwips,
                      gGeometry.topTwips, gGeometry.leftTwips);
}

// A black picture on both buffers, so that nothing of the map stays on a
// screen the program leaves behind.
void BlankPicture() {
  plat::Window* w = MainWindow();
  if (!w || !w->HasGL() || !w->MakeCurrent()) return;
  for (int i = 0; i < 2; ++i) {
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glCallList(1);
    glFinish();
    w->SwapBuffers();
  }
}

void RemovePrivateFont() {
  if (PrivateFontFile.empty()) return;
  // Dropping the registered font files releases the private face.
  plat::ResetOutlineFonts();
  plat::PumpEventsOnce();
  plat::PumpEventsOnce();
  double halfSecond = 0.5;
  WaitMs(halfSecond);
  // Only the program's own files go: a link (even to a file) or what is no
  // file at their names was left there by someone else (the copy was
  // refused).
  for (const std::string& name : {PrivateFontFile, std::string("kzd.dat")})
    if (FileExists(name)) plat::RemoveOwnFile(plat::ResolvePath(name));
}

}  // namespace

bool SignalNetworkFolder(const std::string& netDir) {
  if (netDir.empty()) return false;
  // The folder comes from the simulator's offset space, which any program
  // can write: only an existing folder (after the mount points) is used,
  // and a file of that name that is already there is not touched.
  std::string path = plat::ResolvePath(FileInFolder(netDir, "kz.txt"));
  if (path.empty()) return false;
  std::string folder = path.substr(0, path.find_last_of('/') + 1);
  if (!plat::IsFolder(folder.empty() ? "." : folder)) return false;
  if (!plat::CreateNewFile(path, "X\r\n")) return false;
  return plat::RemoveFile(path);
}

void ExitProgram() {
  if (gExiting) return;
  gExiting = true;
  // The steps have no recovery of their own; each failing one is skipped,
  // so that the process still ends. Files are written whole or not at all.
  if (FsConnected) RunStep(SendFaultSlots);
  // A settings file is written back only when this run has read it: an
  // exit during the loading screen (or after a file could not be read)
  // leaves the user's files as they are.
  if (SettingsFileRead && !gEndedDuringStart) RunStep(SaveSettingsFile);
  RunStep(TakeGeometry);
  RunStep([] {
    if (plat::Window* w = MainWindow()) w->Hide();
  });
  RunStep([] { TrackTimer().SetEnabled(false); });
  ProgramEnding = true;
  WriteLog("program end");
  RunStep(UnhookWheel);
  if (FsConnected) RunStep(TellFamilyWeEnd);
  RunStep([] { BlinkTimer().SetEnabled(false); });
  RunStep([] { GpsTimer().SetEnabled(false); });
  plat::SleepMs(1000);
  if (CduMode6 != 0) RunStep([] { SignalNetworkFolder(NetDir); });
  RunStep(StoreGeometry);
  RunStep(BlankPicture);
  if (SettingsRecordRead && !gEndedDuringStart) {
    RunStep(WriteSettingsRecord);
  } else {
    WriteLog(UnreadRecordLine());
  }
  if (FsConnected) RunStep([] { zq::fsInitialize(0.0); });
  RunStep(RemovePrivateFont);
  // Every file is closed after each use; nothing is left open.
  WriteLog("close all");
  // No palette was ever made on the true-colour surface (PaletteHandle 0).
  RunStep([] {
    DestroyMainWindow();
    DestroyLoadingScreen();
  });
  plat::SleepMs(1000);
  RunStep(plat::PumpEventsOnce);
  WriteLog("context deleted");
  EndProgram(gExitCode);
}

void ExitDuringStart() {
  gEndedDuringStart = true;
  ExitProgram();
}

void ExitAsFailed() {
  gExitCode = 1;
}

void Form_Unload(bool& cancel) {
  (void)cancel;
  ExitProgram();
}

void EndProgram(int exitCode) {
  // Windows and their surfaces go before the process ends, in this order,
  // whichever way it got here (after the exit procedure they are gone
  // already): nothing of them is left to the exit-time destructors.
  DestroyMainWindow();
  DestroyLoadingScreen();
  std::fflush(nullptr);
  if (gEnd) gEnd(exitCode);
  std::exit(exitCode);
}

void SetProgramEndHandler(void (*end)(int exitCode)) {
  gEnd = end;
}
