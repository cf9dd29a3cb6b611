// Bringing the in-process program back to its state before start-up, for
// tests and benchmarks that run the start-up several times in one process.
#pragma once

namespace vt_test {

// Every subsystem's process-wide variables back to their starting values.
void ResetProgramState();

// Takes down what a start-up left, without the exit procedure (which ends
// the process): the GPS timer, the windows, the link (disconnected and
// unloaded), the outline fonts; then resets the state.
void TakeDownProgram();

}  // namespace vt_test
