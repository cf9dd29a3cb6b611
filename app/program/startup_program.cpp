#include "app/program/startup_program.h"

#include <csignal>
#include <cstdlib>

#include "app/program/loading_screen.h"
#include "app/program/program_callbacks.h"
#include "app/program/shutdown.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/library.h"
#include "platform/event_loop.h"
#include "platform/timers.h"

namespace {

volatile std::sig_atomic_t gTerminationRequested = 0;

extern "C" void OnTerminationSignal(int) {
  gTerminationRequested = 1;
}

}  // namespace

void HandleTerminationRequests() {
  // Kept for the whole run (never destroyed: the process ends around it).
  static plat::UiTimer* watch = nullptr;
  if (watch) return;
  // The window system library would otherwise take these signals for itself
  // and turn them into an event the program does not act on.
  plat::SetEnvironment("SDL_NO_SIGNAL_HANDLERS", "1");
  std::signal(SIGTERM, OnTerminationSignal);
  std::signal(SIGINT, OnTerminationSignal);
  watch = new plat::UiTimer("Termination", 200, true, [] {
    if (!gTerminationRequested) return;
    gTerminationRequested = 0;
    bool cancel = false;
    Form_Unload(cancel);
  });
}

bool TerminationRequested() {
  return gTerminationRequested != 0;
}

int RunProgram(int argc, const char* const* argv) {
  InstallProgramCallbacks();
  if (argc > 0 && argv[0]) plat::SetInvokedName(argv[0]);
  HandleTerminationRequests();
  plat::FailWritesPastFileSizeLimit();
  frmLoad_Load(plat::CommandLineText(argc, argv));
  frmLoad_Activate();
  plat::RunEventLoop();
  ExitProgram();
  return 0;
}
