// The main window's mouse handlers, as far as the dialogs need them: the
// pointer for the pop-ups, a click on the option list, the right double
// click that opens the "SETPOSITION" list, and the release that ends a
// pending click. The map's own steps (pointer position on the map, drag,
// follow, pick, zoom) and those of the editor, menus and pages come in
// between as their parts land, in the order noted.
#include <cmath>

#include "app/core/convert.h"
#include "app/core/main_window.h"
#include "app/core/settings_state.h"
#include "app/map/map_frame.h"
#include "app/map/map_frame_state.h"
#include "app/map/overlay_state.h"
#include "app/ui/dialog_open.h"
#include "app/ui/dialog_state.h"
#include "app/ui/input_handlers.h"
#include "app/ui/list_choice.h"
#include "app/ui/menu_state.h"
#include "app/ui/message_proc.h"
#include "app/ui/pointer_state.h"
#include "platform/clock.h"

namespace {

constexpr int16_t kRightButton = 2;
constexpr int kMinimised = 1;

// The pop-ups and pages hit-test the pointer: it is recorded while one of
// them is shown. The option list counts among them, so that a list opened
// over the bare map follows the pointer too.
bool PopupShown() {
  return MenuOpen || CommandView || InstructorVisible || MessageActive;
}

}  // namespace

void Form_MouseMove(int16_t, int16_t, float X, float Y) {
  LastInputTime = plat::SecondsSinceMidnight();
  if (MainWindowState() == kMinimised) return;
  if (PopupShown()) {
    MouseX = X;
    MouseY = CLngClamped(Y);
  }
  // Then: the map position under the pointer, the drag and follow steps.
}

void Form_MouseDown(int16_t Button, int16_t, float, float) {
  MouseButtonDown = true;
  LastInputTime = plat::SecondsSinceMidnight();
  if (MessageActive) {
    MessageProc();
    MessageClick = true;
    SelectListProc();
  }
  // Then: the editor, the help pop-up and the start-up logo.
  LastPressRight = Button == kRightButton;
  // Then: the command bar, menu and instructor clicks and the map steps.
  FormPaint();
}

void Form_MouseUp(int16_t, int16_t, float, float) {
  LastInputTime = plat::SecondsSinceMidnight();
  MouseButtonDown = false;
  // Then: the end of a distance measurement.
  MapDragged = false;
  MenuClick = false;
  MessageClick = false;
}

void Form_DblClick() {
  if (!LastPressRight) return;
  OpenMessageList("SETPOSITION",
                  "RETURN TO FS POSITION&SET ACFT POSITION HERE&SET ACFT POS/ALT&"
                  "SET ACFT POS/ALT/HDG/IAS&MEASURE DISTANCE&");
}
