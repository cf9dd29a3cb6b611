#include "app/program/startup_program.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/core/run_log.h"
#include "app/program/loading_screen.h"
#include "app/program/program_callbacks.h"
#include "app/program/shutdown.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/library.h"
#include "platform/event_loop.h"
#include "platform/timers.h"

namespace {

// Set by the signal handler, read by the UI thread and by the watch beside
// the start: lock-free, so that the handler may set it.
std::atomic<bool> gTerminationRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
// From the first step of the start-up until the event loop runs.
std::atomic<bool> gStartUnderWay{false};

// The longest a start step may run without coming back to take up a
// request; the start's own pauses are cut into slices far below it.
constexpr std::chrono::milliseconds kStartAnswersWithin{2000};
constexpr uint32_t kPauseSliceMs = 100;

extern "C" void OnTerminationSignal(int) {
  gTerminationRequested.store(true);
}

// Beside the start-up, until the event loop runs: a request the start has
// not taken up within kStartAnswersWithin means it is held inside a call
// that does not come back. Nothing has been saved by then; the process
// ends as the user asked, without touching the program's state (which only
// the UI thread touches).
void WatchTheStart() {
  using Clock = std::chrono::steady_clock;
  Clock::time_point since{};
  bool pending = false;
  while (gStartUnderWay.load()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!gTerminationRequested.load()) {
      pending = false;
      continue;
    }
    if (!pending) {
      pending = true;
      since = Clock::now();
    } else if (Clock::now() - since >= kStartAnswersWithin) {
      std::fputs("termination requested during the start, which did not answer within 2 s: "
                 "ended, the settings files left as they were\n",
                 stderr);
      std::_Exit(0);
    }
  }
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
  watch = new plat::UiTimer("Termination", 200, true, [] { TakeUpTerminationRequest(); });
}

void TakeUpTerminationRequest() {
  if (!gTerminationRequested.exchange(false)) return;
  if (gStartUnderWay.load()) {
    WriteLog("termination requested during the start");
    ExitDuringStart();
  }
  bool cancel = false;
  Form_Unload(cancel);
}

void PauseTheStart(uint32_t ms) {
  while (ms > 0) {
    TakeUpTerminationRequest();
    const uint32_t slice = std::min(ms, kPauseSliceMs);
    plat::SleepMs(slice);
    ms -= slice;
  }
  TakeUpTerminationRequest();
}

int RunProgram(int argc, const char* const* argv) {
  InstallProgramCallbacks();
  if (argc > 0 && argv[0]) plat::SetInvokedName(argv[0]);
  gStartUnderWay = true;
  HandleTerminationRequests();
  // Ends on its own once the event loop runs.
  std::thread(WatchTheStart).detach();
  plat::FailWritesPastFileSizeLimit();
  frmLoad_Load(plat::CommandLineText(argc, argv));
  TakeUpTerminationRequest();
  frmLoad_Activate();
  TakeUpTerminationRequest();
  gStartUnderWay = false;
  plat::RunEventLoop();
  ExitProgram();
  return 0;
}
