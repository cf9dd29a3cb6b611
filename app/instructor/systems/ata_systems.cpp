#include "app/instructor/systems/ata_systems.h"

#include "app/core/settings_state.h"
#include "app/instructor/systems/systems_state.h"

void AtaSystemsTick() {
  // Exact, case-sensitive: "a320", "CR2" and the like run nothing.
  if (AtaType == "320") AtaSystems320();
  if (AtaType == "737") AtaSystems737();
}

bool AtaSystemsResetPending() {
  if (AtaType == "320") return LastAtaCode320 != 0;
  if (AtaType == "737") return LastAtaCode737 != 0;
  return false;
}
