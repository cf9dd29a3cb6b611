// Form_KeyDown: every key, pressed, synthesized or sent by another cockpit
// program, goes down one chain of steps in a fixed order; the first step
// that takes the key ends the chain. Each step's keys live in the file of
// its topic (chain_steps.h); this file holds the order only.
//
// Esc is taken by the first of: the DEPT page, ATA item slot 1, the text
// editor, the help pop-up, the option list, the value entry, the open
// options menu, a move waiting for a simulator, else the options-menu
// toggle.
#include <cstdint>
#include <string>

#include "app/core/step_guard.h"
#include "app/core/map_frame_state.h"
#include "app/ui/editor/editor_view_state.h"
#include "app/ui/input_handlers.h"
#include "app/ui/keys/chain_steps.h"
#include "app/ui/keys/dialog_keys.h"
#include "app/ui/keys/key_codes.h"
#include "app/ui/keys/keys_state.h"
#include "app/ui/simulator_press.h"
#include "platform/clock.h"

namespace {

struct ChainStep {
  const char* what;
  bool (*take)(int16_t& key, int16_t& shift);
};

// From the ATA item on; a step that fails is passed over and the chain
// goes on with the next.
const ChainStep kChain[] = {
    {"ATA item Esc", AtaItemEscapeKey},
    {"layout reset", LayoutResetKey},
    {"OBJECTS page", ObjectPageKeys},
    {"text editor", EditorChainKey},
    {"help Esc", HelpEscapeKey},
    {"back to aircraft", BackToAircraftKey},
    {"function-key positioning", FKeyPositioning},
    {"server-log layer", ServerLogKey},
    {"MAP page function keys", MapPageFKeys},
    {"pick modes", PickModeKeys},
    {"keypad point", KeypadPointAsDelete},
    {"VIEW camera", ViewCameraKeys},
    {"pause", PauseKey},
    {"LOGGER Home/End", LoggerTrimKeys},
    {"option list Esc", OptionListEscapeKey},
    {"value entry", ValueEntryKey},
    {"options menu", MenuMoveKeys},
    {"command bar height", CommandbarHeightKeys},
    {"instructor page position", PagePositionKeys},
    {"command bar position", CommandBarPositionKeys},
    {"waiting move Esc", WaitingMoveEscapeKey},
    {"menu toggle", MenuToggleKey},
    {"exit", ExitKey},
    {"find entry", FindEntryKey},
    {"panning", PanKeys},
    {"letters and pages", LetterAndPageKeys},
    {"zoom", ZoomKeys},
};

// A key a step took ends there: its character is kept from the map keys
// of Form_KeyPress. Only letters and the blank type a character that one
// of them acts on.
void TookKey(int16_t key) {
  if ((key >= 'A' && key <= 'Z') || key == ' ') KeyTakenCode = key;
}

// A key as its refusal names it: "F9", "P", "KEY 46".
std::string KeyLabel(int16_t key) {
  if (key >= vk::kF1 && key <= vk::kF1 + 11) return "F" + std::to_string(key - vk::kF1 + 1);
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    return std::string(1, static_cast<char>(key));
  return "KEY " + std::to_string(key);
}

}  // namespace

void Form_KeyDown(int16_t& KeyCode, int16_t& Shift) {
  // Esc on the DEPT page leaves it without counting as input.
  if (DeptEscapeKey(KeyCode, Shift)) return;
  LastInputTime = plat::SecondsSinceMidnight();
  EditAnswerKey = 0;  // the answer's character came with the key before, if at all
  KeyTakenCode = 0;   // likewise the character of a key taken before
  const int16_t pressed = KeyCode;  // steps may rewrite the code for the steps after them
  if (DeptPageKey(KeyCode, Shift)) {
    TookKey(pressed);
    return;
  }
  bool taken = false;
  RunSimulatorPress(KeyLabel(pressed), [&] {
    for (const ChainStep& step : kChain) {
      RunStep([&] { taken = step.take(KeyCode, Shift); });
      if (taken) return;
    }
  });
  if (taken) TookKey(pressed);
}

void FeedKeyDown(int16_t KeyCode, int16_t Shift) {
  // The chain clears the character state of the key before; a fed key has
  // no character, so the typed key's state is put back afterwards.
  const int16_t taken = KeyTakenCode, answer = EditAnswerKey;
  Form_KeyDown(KeyCode, Shift);
  KeyTakenCode = taken;
  EditAnswerKey = answer;
}
