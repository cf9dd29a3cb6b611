// The one way up for the lower layers: calls into the program's sequencers
// (the main cycle, the main window, the shutdown) and into the instructor
// that a lower layer makes at run time. Each slot is a plain function
// pointer that program/program_callbacks.cpp fills before anything runs, so a
// lower layer never includes a header of a layer above it.
#pragma once

#include <cstdint>

namespace plat {
class Window;
}

struct ProgramCallbackSlots {
  // program/main_cycle: one main cycle at once (a key or a click that must
  // show its result in this frame).
  void (*GPS_Timer)() = nullptr;
  // program/main_window: the main window and its title bar.
  plat::Window* (*MainWindow)() = nullptr;
  int (*MainWindowState)() = nullptr;
  void (*ToggleTitleBar)() = nullptr;
  // program/shutdown.
  void (*ExitProgram)() = nullptr;
  void (*Form_Unload)(bool& cancel) = nullptr;
  // program/link_poll: the aircraft's values read now (a link status code).
  int16_t (*PollAircraftNow)() = nullptr;
  // program/loading_screen.
  plat::Window* (*LoadingScreen)() = nullptr;
  void (*HideLoadingScreen)() = nullptr;
  // program/reference_airport: the simulator's data folder checked again.
  void (*CheckFSData)() = nullptr;
  // program/entry_commands: the submitted value entry run (true: a
  // follow-up entry was opened).
  bool (*ExecuteEntryCommand)() = nullptr;
  // instructor/page_frame: the instructor page drawn.
  void (*InstructorProc)() = nullptr;
  // instructor/heading_steering: the steering timer's step, and the picked
  // navaid forgotten after a navaid reload.
  void (*Track_Timer)() = nullptr;
  void (*ForgetPickAfterReload)() = nullptr;
  // map/world_layer: its once-only log lines back to their start (a state
  // reset of core/map_frame_state.cpp).
  void (*ResetWorldLayerLogs)() = nullptr;
};

ProgramCallbackSlots& ProgramCallbacks();
