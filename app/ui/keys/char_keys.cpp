// Form_KeyPress and Form_KeyUp: the character a key typed, after the key
// chain has seen the key, and the key's release. In the editor characters
// are typed into the text or its find prompt; outside the editor and the
// value entry single lower-case letters switch map layers, the help and
// the exit. A release ends the pick modes started with held keys.
#include <string>

#include "app/core/housekeeping_state.h"
#include "app/core/editor_state.h"
#include "app/core/settings_state.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/editor/editor_keys.h"
#include "app/ui/editor/editor_view_state.h"
#include "app/ui/input_handlers.h"
#include "app/ui/keys/chain_steps.h"
#include "app/ui/keys/key_codes.h"
#include "app/ui/keys/key_callbacks.h"
#include "app/ui/keys/keys_state.h"
#include "app/ui/simulator_press.h"

using namespace vk;

namespace {

constexpr int16_t kCtrlP = 16;

void Toggle(Flag16& flag, bool rebuild) {
  flag = !flag;
  if (rebuild) RequestMapRebuild(2);
}

void ToggleHelp() {
  if (const auto& toggle = KeyCallbacks().ToggleKeyboardHelp) {
    toggle();
  } else {
    HelpOpen = !HelpOpen;
  }
}

}  // namespace

void Form_KeyPress(int16_t& KeyAscii) {
  // The character of the key that answered the save question: neither
  // typed into the text (a failed save keeps the editor open) nor a map key.
  if (EditAnswerKey != 0 && (KeyAscii == EditAnswerKey || KeyAscii == EditAnswerKey + 32)) {
    EditAnswerKey = 0;
    return;
  }
  if (EditActive) {
    EditorCharacter(KeyAscii);
    return;
  }
  if (EntryOpen) return;  // the value entry takes its keys in the chain
  // The character of a key a step of the chain took (a page's R, the Q
  // that already asked for the end) acts no second time.
  if (KeyTakenCode != 0 && (KeyAscii == KeyTakenCode || KeyAscii == KeyTakenCode + 32)) {
    KeyTakenCode = 0;
    return;
  }
  // A letter is a press like any other: refused while no simulator is
  // connected when it would need one (l, the altitude lock).
  const char typed = static_cast<char>(KeyAscii);
  const std::string label(1, typed >= 'a' && typed <= 'z' ? static_cast<char>(typed - 32) : typed);
  RunSimulatorPress(label, [typed] {
    switch (typed) {
      case ' ': MapBackToAircraft(); break;
      case 's':
      case 'm': Toggle(Settings.ShowMap, false); break;
      case 'h': ToggleHelp(); break;
      case 'r': Toggle(Settings.ShowRwy, true); break;
      case 'v': Toggle(Settings.ShowVOR, true); break;
      case 'o': Toggle(Settings.AircraftHeading, false); break;
      case 'n': Toggle(Settings.ShowNDB, true); break;
      case 'w': Toggle(Settings.ShowFIX, true); break;
      case 'f': Toggle(Settings.ShowFreq, true); break;
      case 'l': AltitudeLock = !AltitudeLock; break;
      case kCtrlP: Toggle(Settings.PlanMode, false); break;
      case 'q': ExitByKey(); break;
      default: break;
    }
  });
}

void Form_KeyUp(int16_t& KeyCode, int16_t& Shift) {
  if (KeyCode == kF1 || KeyCode == kF2 || KeyCode == kF3) {
    AltDragMode = false;
    MeasureMode = false;
  }
  if (Shift & kAlt) AltDragMode = false;
  if (Shift & kShift) MeasureMode = false;
}
