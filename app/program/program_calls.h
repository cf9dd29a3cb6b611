// Fills the slots of core/program_calls.h with the program's and the
// instructor's functions.
#pragma once

void InstallProgramCalls();
