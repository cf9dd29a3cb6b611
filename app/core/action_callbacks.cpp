/*
 * Forwards each call to the std::function in one shared slot struct, testing the slot first
 * because calling an empty one would throw std::bad_function_call. The struct is a function-local
 * static, built on first use, so hooks can be installed even during another file's static
 * initialisation.
 */
#include "app/core/action_callbacks.h"

#include "app/core/run_log.h"
#include "app/core/text_utils.h"

ActionCallbackSlots& ActionCallbacks() {
  static ActionCallbackSlots seams;
  return seams;
}

void CallIMenuSel(const std::string& item) {
  if (ActionCallbacks().IMenuSel) ActionCallbacks().IMenuSel(item);
}
void CallSetGear(int lever) {
  if (ActionCallbacks().SetGear) ActionCallbacks().SetGear(lever);
}
void CallClearWeather() {
  if (ActionCallbacks().ClearWeather) ActionCallbacks().ClearWeather();
}
void CallApplyWeatherPreset(const std::string& line) {
  if (ActionCallbacks().ApplyWeatherPreset) {
    ActionCallbacks().ApplyWeatherPreset(line);
    return;
  }
  // Said, so that a chosen preset that changes nothing is not a mystery.
  WriteLog("weather preset not applied (no weather writer): " + FieldComma(line, 1));
}
void CallRunPageAction() {
  if (ActionCallbacks().RunPageAction) ActionCallbacks().RunPageAction();
}
void CallBuildPageLines(const std::string& item) {
  if (ActionCallbacks().BuildPageLines) ActionCallbacks().BuildPageLines(item);
}
// The && stops at an empty hook, so without an owner the answer is false.
bool RepositionRunningNow() {
  return ActionCallbacks().RepositionRunning && ActionCallbacks().RepositionRunning();
}
