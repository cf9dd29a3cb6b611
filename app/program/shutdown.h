// The one orderly way out of the program: ExitProgram sends the last values
// the program owes the simulator and its sibling programs, saves the
// settings, closes the link, leaves a blank picture, removes the private
// display font and its temporary files, releases the OpenGL surface and
// ends the process. Closing the main window in any way ends here.
#pragma once

#include <string>

// Runs the exit and ends the process; it does not come back. A call made
// while the exit already runs (a close request handled while it processes
// window messages) returns at once and lets the first one finish. The
// process ends with exit code 0, or 1 after ExitAsFailed.
void ExitProgram();
// The exit of a run ended during its start-up (a termination request before
// the event loop runs): ExitProgram, except that neither settings file is
// written, whether the start read them or not: nothing the user set in this
// run is there to keep, and the files stay exactly as they were.
void ExitDuringStart();
// The exit that follows ends the process with exit code 1: the start-up
// failed (FatalError), and the system is told so.
void ExitAsFailed();
// The main window's unload handler: calls ExitProgram; cancel is left as is.
void Form_Unload(bool& cancel);

// Ends the process at once with that exit code (0 after ExitProgram, 1 for
// a start that could not go on), through the end handler.
[[noreturn]] void EndProgram(int exitCode);
// Replaces how the process ends (tests running the program in a child
// process end it with _exit); nullptr restores the normal end.
void SetProgramEndHandler(void (*end)(int exitCode));

// The marker file the shutdown leaves for the product family's programs:
// "kz.txt" holding the line "X" in the network folder, created and deleted
// again at once. Only in an existing folder, created only when no file of
// that name is there, and only the file made here is deleted. True when
// the marker was made and removed.
bool SignalNetworkFolder(const std::string& netDir);
