/*
 * Every caller shares one slot table, built on the first call.
 */
#include "app/core/program_calls.h"

ProgramCallSlots& ProgramCalls() {
  static ProgramCallSlots slots;
  return slots;
}
