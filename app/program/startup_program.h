// The whole run of the program: the loading screen's two handlers, then the
// event loop on the UI thread until the exit procedure ends the process.
#pragma once

// Runs the program with its command line; returns only if the event loop
// ends without the exit procedure having ended the process.
int RunProgram(int argc, const char* const* argv);

// A termination request of the system (SIGTERM, SIGINT: a session that ends,
// Ctrl+C in a terminal) closes the main window as its close button does, so
// that the settings are saved and the simulator is told. Installed by
// RunProgram; the request is taken up by the UI thread within 0.2 s. (On
// Windows the end of the session reaches the main window as a close.)
void HandleTerminationRequests();

// A termination request came and was not taken up yet (the start-up runs
// before the event loop that takes it up).
bool TerminationRequested();
