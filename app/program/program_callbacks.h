// Fills the slots of core/program_callbacks.h with the program's and the
// instructor's functions.
#pragma once

void InstallProgramCallbacks();
