#include "tests/support/program_state.h"

#include "app/core/link_api.h"
#include "app/program/loading_screen.h"
#include "app/program/main_cycle.h"
#include "app/program/main_window.h"
#include "app/core/state_registry.h"
#include "platform/outline_font.h"
#include "platform/timers.h"

namespace vt_test {

void ResetProgramState() { ResetProcessState(); }

void TakeDownProgram() {
  GpsTimer().SetEnabled(false);
  DestroyMainWindow();
  DestroyLoadingScreen();
  if (LinkLibraryLoaded()) {
    try {
      zq::fsInitialize(0.0);
    } catch (...) {
    }
    UnloadLinkLibrary();
  }
  plat::ResetOutlineFonts();
  ResetProgramState();
}

}  // namespace vt_test
