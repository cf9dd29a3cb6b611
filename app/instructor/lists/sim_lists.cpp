// The lists that set the simulator directly: simulation rate, shutdown,
// the flight-path plot and trace, the fuel tank selector, weather presets.
#include <GL/gl.h>

#include <string>

#include "app/core/config_files_state.h"
#include "app/core/remote_requests_state.h"
#include "app/core/action_callbacks.h"
#include "app/core/aircraft_state.h"
#include "app/core/link_wrappers.h"
#include "app/core/link_work.h"
#include "app/core/settings_state.h"
#include "app/core/program_callbacks.h"
#include "app/core/text_utils.h"
#include "app/ui/list_choice_state.h"
#include "app/ui/reposition_request.h"
#include "app/instructor/lists/instructor_lists.h"
#include "app/map/flight_plot.h"
#include "app/gfx/list_numbers.h"
#include "app/gfx/plot_trace_state.h"
#include "app/gfx/dialog_state.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace {

constexpr int32_t kSimRate = 0x0C1A;       // simulation rate x 256, 16-bit
constexpr int32_t kShutdownWord = 0x3320;  // 16-bit
constexpr int16_t kShutdownCode = static_cast<int16_t>(0xABCD);
constexpr int32_t kTankSelector = 0x0AF8;  // 16-bit

// Options 1 to 4: rate 1, 2, 4, 8 times 256; false for any other option.
bool WriteSimRate() {
  if (MessageItem < 1 || MessageItem > 4) return false;
  LinkWriteI(kSimRate, static_cast<int16_t>(256 << (MessageItem - 1)));
  return true;
}

}  // namespace

bool ChooseSimRate() {
  return WriteSimRate();
}

bool ChooseSimulationRate() {
  WriteSimRate();
  return false;
}

bool ChooseShutdown() {
  // By the option's text, not its row: the map edition's bar and the
  // instructor's EXIT item each build their own list of the three options.
  const std::string chosen = ChosenOption();
  if (chosen.starts_with("QUIT")) ProgramCallbacks().ExitProgram();
  if (!chosen.starts_with("YES")) return false;
  // With no simulator to take the code, the window stays and nothing is
  // armed for a simulator that connects later.
  if (!FsConnected) {
    RefuseWithoutSimulator("SHUTDOWN SIM");
    return false;
  }
  for (int i = 0; i < 2; ++i) {
    LinkWriteI(kShutdownWord, kShutdownCode);
    LinkRequest();
  }
  if (plat::Window* w = ProgramCallbacks().MainWindow()) w->Hide();
  SimShutdownTime = plat::SecondsSinceMidnight();
  SimShutdownLink = WorkLinkNow();
  return false;
}

bool ChoosePlotDisplay() {
  switch (MessageItem) {
    case 1:
      Settings.ShowTrace = true;
      break;
    case 2:
      Settings.ShowTrace = false;
      break;
    case 3:
      ResetPlotAndTrace();
      break;
    case 4:
      ShowTraceDots = false;
      break;
    case 5:
      ShowTraceDots = true;
      break;
    default:
      break;
  }
  return false;
}

bool ChooseTankSelector() {
  // The selector's settings skip the value 13.
  const int16_t value = MessageItem <= 13 ? static_cast<int16_t>(MessageItem - 1) : MessageItem;
  LinkWriteI(kTankSelector, value);
  return false;
}

bool ChooseWeatherPreset() {
  // Whole preset names only: "FOG 2" does not also apply "FOG", and a line
  // without a name applies to no option.
  const std::string name = ChosenOption();
  if (name.empty()) return false;
  for (size_t i = 1; i < WeatherLines.size(); ++i)
    if (FieldComma(WeatherLines[i], 1) == name) CallApplyWeatherPreset(WeatherLines[i]);
  return false;
}
