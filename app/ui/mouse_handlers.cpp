// The main window's four mouse handlers. They record the pointer (client
// pixels for the pop-ups, latitude and longitude on the map), raise the
// click flags that the drawing procedures consume in the repaint that ends
// a press, and act on the map themselves: zoom steps, the right-button
// drag, the pointer-follow mode and the navaid pick. In the MAP page's PAN
// mode a plain left press drags the map as the right one does, and picks
// nothing.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/core/convert.h"
#include "app/core/editor_state.h"
#include "app/core/map_centre.h"
#include "app/ui/editor/editor_view_state.h"
#include "app/core/program_callbacks.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/map/map_frame.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/gfx/overlay_state.h"
#include "app/ui/dialog_open.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/input_handlers.h"
#include "app/ui/list_choice.h"
#include "app/ui/map_pick.h"
#include "app/ui/map_pointer.h"
#include "app/gfx/menu_state.h"
#include "app/ui/message_proc.h"
#include "app/ui/mouse_state.h"
#include "app/ui/command_bar.h"
#include "app/ui/options_menu.h"
#include "app/ui/pointer_state.h"
#include "platform/clock.h"

namespace {

constexpr int16_t kLeft = 1, kRight = 2;
constexpr int16_t kNoMod = 0, kCtrl = 2, kCtrlShift = 3, kAlt = 4;
constexpr int kMinimised = 1;
constexpr int16_t kEsc = 27;
// The follow mode eases the centre this part of the way to the pointer per move.
constexpr double kFollowShare = 14;
// A left release this long (seconds) after the measure line was switched on
// switches it off.
constexpr float kMeasureHold = 1.0f;

// The pop-ups and pages hit-test the pointer: it is recorded while one of
// them is shown. The option list counts among them, so that a list opened
// over the bare map follows the pointer too.
bool PopupShown() {
  return MenuOpen || CommandView || InstructorVisible || MessageActive;
}

// The command bar is drawn this frame (as the painter decides).
bool CommandBarShown() {
  return (CurrentPage == "MAP" && FullScreenMode) || CommandView;
}

// A left press in the editor: the close zone, the paging strip, or the
// cursor to the pointer. Coordinates are the editor's columns and lines.
void EditorPress(int16_t button) {
  if (button != kLeft) return;
  const int32_t c = EditMouseCol, l = EditMouseLine - EditTopLine;
  if (std::abs(l) < 20 && std::abs(c - 140) < 20) {
    FeedKeyDown(kEsc, 0);
  } else if (c >= 145 && c <= 147) {
    const double step = l < 16 ? -EditVisibleLines : EditVisibleLines;
    EditTopLine = std::max(0, CLngClamped(EditTopLine + step));
    // The cursor stays within the text.
    const int32_t last = std::max<int32_t>(1, static_cast<int32_t>(EditLines.size()) - 1);
    EditCursorLine = std::clamp(CLngClamped(EditCursorLine + step), 1, last);
  } else if (EditMouseCol > 0 && EditMouseLine > 0) {
    EditCursorLine = EditMouseLine;
    EditCursorCol = EditMouseCol;
  }
}

// Step 7: the command bar, the options menu and the instructor pages. True
// when one of them took the press: it then ends there and is no map click.
bool PopupPress(int16_t button, float x, float y) {
  // The press acts where it is, also when no move came before it.
  MouseX = x;
  MouseY = CLngClamped(y);
  const bool menuWasOpen = MenuOpen;  // the menu may close on this press
  bool barTook = false;
  if (CommandBarShown()) {
    // The bar (or the menu) acts on the flag in the repaint that ends the
    // press; the bar's slot is the one under the press, not the last one
    // the pointer crossed.
    barTook = button != kRight && CommandSlotUnderPointer() != 0;
    MenuClick = barTook;
    CommandHover = 0;
    if (MenuOpen) MenuClick = true;
  } else if (MenuOpen) {
    MenuClick = true;
    MenuProc();
    MenuClick = false;
  }
  // An open menu takes every left press (a press beside it closes it).
  if (barTook || (menuWasOpen && button == kLeft)) return true;
  // The instructor edition shows the command bar over its pages from the
  // start (CommandView), so a press that no bar button takes goes to the
  // pages; otherwise they could never be clicked.
  if (InstructorVisible && !MenuOpen && MouseCallbacks().InstructorPageClick)
    return MouseCallbacks().InstructorPageClick(x, y, button);
  return false;
}

void OneTick() {
  ProgramCallbacks().GPS_Timer();
}

// The grabbed point follows the pointer until the release; the map stays
// detached from the aircraft afterwards.
void StartDrag() {
  MapDragged = true;
  DragActive = true;
  DragLat = MouseLat;
  DragLon = MouseLon;
  MapPanned = true;
}

}  // namespace

void Form_MouseMove(int16_t, int16_t, float X, float Y) {
  LastInputTime = plat::SecondsSinceMidnight();
  if (ProgramCallbacks().MainWindowState() == kMinimised) return;
  const double lat0 = MouseLat, lon0 = MouseLon;
  if (PopupShown()) {
    MouseX = X;
    MouseY = CLngClamped(Y);
  }
  PointerToMap(X, Y);
  PointerToPageAndNavaid(X, Y);
  if (MapDragged) {
    if (DragActive) {
      const double dLon = std::remainder(DragLon - MouseLon, 360.0);
      PlaceMapCentre((MapCentreY + 60 * (DragLat - MouseLat)) / 60, (MapCentreX + 60 * dLon) / 60);
    }
    return;
  }
  if (MapFollowPointer) {
    MouseLon = lon0 - (lon0 - MouseLon) / kFollowShare;
    MouseLat = lat0 - (lat0 - MouseLat) / kFollowShare;
    PlaceMapCentre(MouseLat, MouseLon);
    MapPanned = true;
    OneTick();
  }
}

void Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
  MouseButtonDown = true;
  LastInputTime = plat::SecondsSinceMidnight();
  if (MessageActive) {
    MessageProc();
    MessageClick = true;
    SelectListProc();
    // A press taken by the option list is not also a map click: without
    // this the chosen option's press would pick a navaid (and retune the
    // radios), start a drag or zoom.
    FormPaint();
    return;
  }
  if (EditActive) {
    EditorPress(Button);
    return;
  }
  HelpOpen = false;
  if (!LogoDone) {
    LogoDone = true;
    return;
  }
  LastPressRight = Button == kRight;
  if (Button == kRight) CommandHover = 0;
  if ((MenuOpen || CommandView || InstructorVisible) && PopupPress(Button, X, Y)) {
    // Taken by the bar, the menu or a page button: no pick, no tuning, no
    // zoom or drag; the repaint lets the bar or the menu act.
    MapFollowPointer = false;
    RunStep(FormPaint);
    return;
  }

  MapFollowPointer = false;
  if (Button == kLeft) {
    if (Shift == kCtrl || Shift == kCtrlShift) {
      RunStep([] { ZoomStep(true); });
      RunStep(OneTick);
    } else if (Shift == kNoMod && !MapSelectMode) {
      // The MAP page's PAN mode: a left press grabs the map, it picks nothing.
      StartDrag();
      return;
    } else if (Shift == kNoMod) {
      RunStep(MapPick);
    }
  } else if (Button == kRight) {
    if (Shift == kNoMod) {
      StartDrag();
      return;
    }
    if (Shift == kCtrl || Shift == kCtrlShift) {
      RunStep([] { ZoomStep(false); });
      RunStep(OneTick);
    } else if (Shift == kAlt) {
      MapFollowPointer = true;
    }
  }
  RunStep(FormPaint);
}

void Form_MouseUp(int16_t Button, int16_t, float, float) {
  const float now = plat::SecondsSinceMidnight();
  LastInputTime = now;
  MouseButtonDown = false;
  if (Button == kLeft && MeasureStart != 0 && std::fabs(now - MeasureStart) > kMeasureHold &&
      MeasureActive) {
    CentreOnAircraft();
    MeasureActive = false;
  }
  MapFollowPointer = false;
  MapDragged = false;
  DragActive = false;
  MenuClick = false;
  MessageClick = false;
}

void Form_DblClick() {
  if (!LastPressRight) return;
  OpenMessageList("SETPOSITION",
                  "RETURN TO FS POSITION&SET ACFT POSITION HERE&SET ACFT POS/ALT&"
                  "SET ACFT POS/ALT/HDG/IAS&MEASURE DISTANCE&");
}
