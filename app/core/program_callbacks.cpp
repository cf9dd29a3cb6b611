/*
 * Keeps the program's single slot table, built on the first call.
 */
#include "app/core/program_callbacks.h"

ProgramCallbackSlots& ProgramCallbacks() {
  static ProgramCallbackSlots slots;
  return slots;
}
