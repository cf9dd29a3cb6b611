// Bringing the in-process program back to its state before start-up, for
// tests and benchmarks that run the start-up several times in one process.
#pragma once

#include <string>

namespace vt_test {

// Every subsystem's process-wide variables back to their starting values.
void ResetProgramState();

// Takes down what a start-up left, without the exit procedure (which ends
// the process): the GPS timer, the windows, the link (disconnected and
// unloaded), the outline fonts; then resets the state.
void TakeDownProgram();

// The test process as it was before its first test: called by the test
// main before every test, so that no test meets what another left, in any
// order. Puts back the program's state (every registered variable), what
// the platform layer keeps between runs (queued events and held input, the
// timers, the clock, the message box sink, the executable's name, mount
// points, serial ports, the shell recorder, the clipboard), the program's
// end handler, the environment as the process started with it, and the
// working folder (entered again, emptied). A program still up is taken down first.
// BeginTestProcess takes the environment and the working folder to keep.
void BeginTestProcess(const std::string& workingFolder);
void ResetBetweenTests();

}  // namespace vt_test
