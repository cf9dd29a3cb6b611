// The whole run of the program: the loading screen's two handlers, then the
// event loop on the UI thread until the exit procedure ends the process.
#pragma once

#include <cstdint>

// Runs the program with its command line; returns only if the event loop
// ends without the exit procedure having ended the process.
int RunProgram(int argc, const char* const* argv);

// A termination request of the system (SIGTERM, SIGINT: a session that ends,
// Ctrl+C in a terminal) closes the main window as its close button does, so
// that the settings are saved and the simulator is told. Installed by
// RunProgram; once the event loop runs, the request is taken up by the UI
// thread within 0.2 s. (On Windows the end of the session reaches the main
// window as a close.)
//
// The start-up runs before the event loop: it takes a request up between
// its steps and in its pauses (TakeUpTerminationRequest, PauseTheStart, and
// every pass of pending events), and ends the run there with the settings
// files left as they were (ExitDuringStart). A step that does not come back
// within 2 s (a display server that never answers, a file system that
// hangs) cannot take it up: the process is then ended from beside the
// start, with exit code 0, the files left as they were and a line on
// stderr. A second request during the exit ends it the same way.
void HandleTerminationRequests();

// Takes up a termination request that came meanwhile: during the start-up
// it ends the run at once (ExitDuringStart), afterwards it closes the main
// window. Nothing without a request.
void TakeUpTerminationRequest();

// The start-up's sleep of ms milliseconds (virtual time in tests), which a
// termination request cuts short: it is taken up within 0.1 s.
void PauseTheStart(uint32_t ms);
