// Keys that switch pages and modes: the DEPT page, Esc in its order of
// precedence, the options-menu toggle, the exit key, and the letter and
// Alt page keys.
#include "app/core/program_callbacks.h"
#include "app/core/page_change.h"
#include "app/core/setters_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/status_line.h"
#include "app/gfx/overlay_state.h"
#include "app/map/traffic_state.h"
#include "app/ui/dialog_open.h"
#include "app/ui/keys/chain_steps.h"
#include "app/ui/keys/key_codes.h"
#include "app/ui/keys/key_callbacks.h"
#include "app/gfx/menu_state.h"

using namespace vk;

bool DeptEscapeKey(int16_t& key, int16_t&) {
  if (key != kEsc || CurrentPage != "DEPT") return false;
  GoToPage("MAIN");
  return true;
}

// CurrentPage is read after the possible switch, so R ends the chain whenever DEPT is then the
// current page, whatever the shift state. On other pages R passes on.
bool DeptPageKey(int16_t& key, int16_t& shift) {
  if (key != 'R') return false;
  if (shift == kCtrl) GoToPage("DEPT");
  return CurrentPage == "DEPT";
}

// The hook is optional and is called only for Esc; its own result decides whether the key is used
// up.
bool AtaItemEscapeKey(int16_t& key, int16_t&) {
  const auto& escape = KeyCallbacks().AtaItemEscape;
  return key == kEsc && escape && escape();
}

bool HelpEscapeKey(int16_t& key, int16_t&) {
  if (key != kEsc || !HelpOpen) return false;
  HelpOpen = false;
  return true;
}

// Esc always ends the chain here. With DisableMenu set, a plain Esc leaves MenuOpen alone yet
// still clears MenuName and InstructorVisible; Shift+Esc toggles the menu regardless.
bool MenuToggleKey(int16_t& key, int16_t& shift) {
  if (key != kEsc) return false;
  if (!DisableMenu || shift == kShift) MenuOpen = !MenuOpen;
  MenuName.clear();
  InstructorVisible = false;
  return true;
}

void ExitByKey() {
  // The command bar's exit honours the setting; so do the keys (local or
  // sent by another cockpit program).
  if (DisableExit) {
    ShowStatus("EXIT DISABLED");
    return;
  }
  // A registered hook takes the place of Form_Unload, so just one of the two runs.
  if (const auto& exit = KeyCallbacks().ExitProgram) {
    exit();
    return;
  }
  bool cancel = false;
  ProgramCallbacks().Form_Unload(cancel);
}

// Q ends the chain in any shift state, even when the exit is refused.
bool ExitKey(int16_t& key, int16_t&) {
  if (key != 'Q') return false;
  ExitByKey();
  return true;
}

// Only Ctrl+W and Shift+F end the chain; the other keys act and still return false, so later steps
// see them too. Shift states are compared whole: Ctrl+Alt+A matches neither test.
bool LetterAndPageKeys(int16_t& key, int16_t& shift) {
  switch (key) {
    case 'W':
      if (shift != kCtrl) return false;
      ProgramCallbacks().ToggleTitleBar();
      return true;
    case 'F':
      if (shift == kShift) {
        FullScreenMode = !FullScreenMode;
        return true;
      }
      if (shift == kAlt) GoToPage("FLIGHT CONTROLS");
      return false;
    case 'C':
      if (shift == kCtrl) CommandView = !CommandView;
      if (shift == kAlt) AskForValue("SCRIPTCOMMAND", "SCRIPT COMMAND", 30);
      return false;
    case 'I':
      if (shift == kCtrl) return false;
      Settings.ShowILS = !Settings.ShowILS;
      RequestMapRebuild(2);
      return false;
    case 'A':
      if (shift == kCtrl) ShowTrafficTrend = !ShowTrafficTrend;
      if (shift == 0) {
        Settings.ShowAirp = !Settings.ShowAirp;
        RequestMapRebuild(2);
      }
      return false;
    case 'T':
      if (shift == kCtrl) {
        DisableTCAS = !DisableTCAS;
      } else {
        // Every state but Ctrl alone lands here, plain T included, with the same effect as Ctrl+W.
        ProgramCallbacks().ToggleTitleBar();
      }
      return false;
    case 'M':
      if (shift == kAlt) GoToPage("MAP");
      return false;
    case 'S':
      if (shift == kAlt) GoToPage("SCRIPT");
      return false;
    case 'V':
      if (shift == kAlt && !DisableView) GoToPage("VIEW");
      return false;
    default:
      return false;
  }
}
