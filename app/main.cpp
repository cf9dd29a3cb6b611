// Veltrane: the moving map, or the instructor station when the executable's
// name contains "inst" (a copy or link named zqInst, for example).
#include "app/program/startup_program.h"

int main(int argc, char** argv) {
  return RunProgram(argc, argv);
}
