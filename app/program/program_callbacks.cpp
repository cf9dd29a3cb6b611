// Fills the lower layers' slots for calls up (core/program_callbacks.h). Done
// by a static initialiser, so that every program and test that links the
// program has them before its first step, and again by the start-up.
#include "app/program/program_callbacks.h"

#include "app/core/program_callbacks.h"
#include "app/instructor/heading_steering.h"
#include "app/instructor/page_frame.h"
#include "app/map/world_layer.h"
#include "app/program/entry_commands.h"
#include "app/program/link_poll.h"
#include "app/program/loading_screen.h"
#include "app/program/main_cycle.h"
#include "app/program/main_window.h"
#include "app/program/reference_airport.h"
#include "app/program/shutdown.h"

void InstallProgramCallbacks() {
  ProgramCallbackSlots& c = ProgramCallbacks();
  c.GPS_Timer = GPS_Timer;
  c.MainWindow = MainWindow;
  c.MainWindowState = MainWindowState;
  c.ToggleTitleBar = ToggleTitleBar;
  c.ExitProgram = ExitProgram;
  c.Form_Unload = Form_Unload;
  c.PollAircraftNow = PollAircraftNow;
  c.LoadingScreen = LoadingScreen;
  c.HideLoadingScreen = HideLoadingScreen;
  c.CheckFSData = CheckFSData;
  c.ExecuteEntryCommand = ExecuteEntryCommand;
  c.InstructorProc = InstructorProc;
  c.Track_Timer = Track_Timer;
  c.ForgetPickAfterReload = ForgetPickAfterReload;
  c.ResetWorldLayerLogs = ResetWorldLayerLogs;
}

namespace {
const bool kInstalled = (InstallProgramCallbacks(), true);
}  // namespace
