/*
 * Lets core code call actions that are installed as callable slots. ActionSeams holds the one
 * shared set, and each function here tests its slot before calling it. An empty slot makes the
 * call do nothing, except that an unapplied weather preset is logged.
 */
#include "app/core/core_action_seams.h"

#include "app/core/run_log.h"
#include "app/core/text_utils.h"

// Built on the first call, so code running during static initialisation can already reach the
// slots.
CoreActionSeams& ActionSeams() {
  static CoreActionSeams seams;
  return seams;
}

void CallIMenuSel(const std::string& item) {
  if (ActionSeams().IMenuSel) ActionSeams().IMenuSel(item);
}
void CallSetGear(int lever) {
  if (ActionSeams().SetGear) ActionSeams().SetGear(lever);
}
void CallClearWeather() {
  if (ActionSeams().ClearWeather) ActionSeams().ClearWeather();
}
void CallApplyWeatherPreset(const std::string& line) {
  if (ActionSeams().ApplyWeatherPreset) {
    ActionSeams().ApplyWeatherPreset(line);
    return;
  }
  // Said, so that a chosen preset that changes nothing is not a mystery.
  WriteLog("weather preset not applied (no weather writer): " + FieldComma(line, 1));
}
void CallRunPageAction() {
  if (ActionSeams().RunPageAction) ActionSeams().RunPageAction();
}
void CallBuildPageLines(const std::string& item) {
  if (ActionSeams().BuildPageLines) ActionSeams().BuildPageLines(item);
}
// An unset slot answers false, the same as no reposition under way.
bool RepositionRunningNow() {
  return ActionSeams().RepositionRunning && ActionSeams().RepositionRunning();
}
bool FuelStillToLoad() {
  return ActionSeams().FuelToLoad && ActionSeams().FuelToLoad();
}
void CallFillTanks() {
  if (ActionSeams().FillTanks) ActionSeams().FillTanks();
}
void CallWeatherProc() {
  if (ActionSeams().WeatherProc) ActionSeams().WeatherProc();
}
