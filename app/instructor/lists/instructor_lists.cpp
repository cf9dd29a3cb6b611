/*
 * Ties list identifiers to the actions that answer them, and gives those actions the chosen
 * option's text.
 */
#include "app/instructor/lists/instructor_lists.h"

#include "app/instructor/reference_lists.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/list_choice.h"

// The true flag goes with identifiers that carry a tail, such as VALUE plus a channel digit.
void RegisterInstructorListChoices() {
  // The handler's order; the reference airport, runway and gate lists
  // come last.
  const ListChoice choices[] = {
      {"VALUE", true, ChooseLoggerChannel},
      {"LOGDATASET", false, ChooseLogDataSet},
      {"CONFIRM REPOSITION", false, ChooseConfirmation},
      {"SAMPLE", true, ChooseSampleRate},
      {"OTHER WEATHER SETTINGS", false, ChooseWeatherPreset},
      {"LOAD POSITION", false, ChooseSavedPosition},
      {"LOADLESS", true, ChooseFlightPlan},
      {"LOADLOG", true, ChooseSavedLog},
      {"CONTROL OVERVIEW", false, ChooseControlPage},
      {"FAILURES OVERVIEW", false, ChooseFailPage},
      {"SIMULATION RATE", false, ChooseSimulationRate},
      {"SIM RATE", false, ChooseSimRate},
      {"SHUTDOWN SIM", false, ChooseShutdown},
      {"PLOT DISPLAY", false, ChoosePlotDisplay},
      {"TANK SELECTOR", false, ChooseTankSelector},
      {"SETPOSITION", false, ChooseMapPosition},
  };
  for (const ListChoice& c : choices) RegisterListChoice(c);
  RegisterReferenceListChoices();
}

std::string ChosenOption() {
  // An item outside the list gives an empty text, which ChooseShutdown and ChooseWeatherPreset
  // treat as no choice.
  if (MessageItem < 0 || static_cast<size_t>(MessageItem) >= MessageList.size()) return {};
  const std::string& option = MessageList[MessageItem];
  // "YES&" gives "YES"; without an "&" find returns npos, so substr keeps the whole text.
  return option.substr(0, option.find('&'));
}
