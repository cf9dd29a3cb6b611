#include "tests/support/program_state.h"

#include "app/core/link_api.h"
#include "app/core/loading_screen.h"
#include "app/core/main_cycle.h"
#include "app/core/main_window.h"
#include "app/core/state.h"
#include "app/map/state.h"
#include "app/navdata/state.h"
#include "app/instructor/reposition_state.h"
#include "app/ui/dialog_state.h"
#include "app/ui/list_choice.h"
#include "app/ui/menu_state.h"
#include "app/ui/pointer_state.h"
#include "app/ui/reference_state.h"
#include "platform/sdl/outline_font.h"
#include "platform/timers.h"

namespace vt_test {

void ResetProgramState() {
  ResetSettingsState();
  ResetStartupState();
  ResetLinkState();
  ResetValueCache();
  ResetMapFrameState();
  ResetNavdataState();
  ResetDialogState();
  ResetPointerState();
  ResetMenuState();
  ResetReferenceState();
  ResetRepositionState();
  ClearListChoices();
}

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
