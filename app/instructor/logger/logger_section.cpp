#include "app/instructor/logger/logger_section.h"

#include <GL/gl.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/core/cycle_callbacks.h"
#include "app/core/flight_logger_state.h"
#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/core/setters_state.h"
#include "app/core/startup_state.h"
#include "app/core/status_line.h"
#include "app/gfx/scissor.h"
#include "app/ui/list_choice_state.h"
#include "app/instructor/logger/log_files.h"
#include "app/instructor/logger/logger_channels.h"
#include "app/instructor/logger/logger_page.h"
#include "app/instructor/logger/logger_state.h"
#include "app/instructor/page_frame.h"
#include "app/instructor/page_helpers.h"
#include "app/ui/dialog_open.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/keys/key_callbacks.h"
#include "app/ui/page_pointer.h"
#include "platform/files.h"

namespace {

constexpr int kFirstChannelSlot = 3;  // column 0, rows 3 to 8
constexpr int kRangeSlot = 45;
// Where the graphs sit on the page: the legend strokes beside the channel
// cells of rows 3 to 8, the graph window left of column 5's buttons. No
// horizontal move, so that the cursor line stays under the pointer.
constexpr float kGraphDy = -4;
constexpr float kGraphDx = 0;

constexpr const char* kChannelOptions =
    "NONE&IAS&TAS&ALT&VS&AGL&HDG&PITCH&BANK&N1&N2&N1B&THR&FLAPS&GEAR&SPOILER&ELEV&AILE&RUDD&"
    "TRIM&GFORCE&AOA&TIMER&";
// The sampling rates by position (0.2, 0.5, 1, 2, 4 and 5 samples a
// second), said as the time between samples.
constexpr const char* kSampleOptions =
    "EVERY 5 SECONDS&EVERY 2 SECONDS&EVERY SECOND&EVERY 0.5 SECONDS&EVERY 0.25 SECONDS&"
    "EVERY 0.2 SECONDS&";
constexpr const char* kRangeOptions =
    "COMPLETE DATA&LAST120&30 SECONDS&60 SECONDS&300 SECONDS&600 SECONDS&1800 SECONDS&";

void ChannelDefaults() {
  if (!LogChannel[1].empty()) return;
  LogChannel[1] = "IAS";
  for (int k = 2; k <= 6; ++k) LogChannel[k] = "NONE";
}

}  // namespace

std::string LoadLogOptions() {
  std::string options;
  for (const std::string& f : plat::ListFiles("", "*.flg")) options += f + "&";
  return options;
}

void LoggerSection() {
  SetSlot(1, "RESET DATA");
  if (LoggerActive == 0) SetSlot(24, "EDIT DATA");
  SetSlot(46, "SAVE LOG");
  SetSlot(68, "LOAD LOG");
  ChannelDefaults();
  for (int k = 1; k <= 6; ++k) SetSlot(kFirstChannelSlot + k - 1, LogChannel[k]);
  SetSlot(23, LoggerActive != 0 ? "PAUSE" : "START");
  if (LogDataSet.empty()) LogDataSet = "60 SECONDS";
  SetSlot(kRangeSlot, LogDataSet);
  SetSlot(111, "SAMPLE TIME");
  SetSlot(112, "SAVE CSV LOG");
  // The graphs are built again every frame (compiled and drawn at once, so
  // no separate replay): the cursor follows the pointer and the Home/End
  // keys always cut at the sample the page shows.
  PointerToPage(std::fabs(PageFrameZ()), PageFrameX(), PageFrameY(), MouseGLX, MouseGLY);
  LoggerPage(kGraphDy, kGraphDx);
  glLineWidth(1);
  ScissorReSet();
}

void LoggerPageClick(std::string_view item, int16_t slot) {
  if (slot >= kFirstChannelSlot && slot < kFirstChannelSlot + 6) {
    OpenMessageList("VALUE" + std::to_string(slot - kFirstChannelSlot + 1), kChannelOptions);
  } else if (slot == kRangeSlot) {
    OpenMessageList("LOGDATASET", kRangeOptions);
  } else if (item == "SAMPLE TIME") {
    OpenMessageList("SAMPLE", kSampleOptions);
  } else if (item == "START" || item == "PAUSE") {
    LoggerActive = item == "START" ? 1 : 0;
  } else if (item == "RESET DATA") {
    LogData.assign(1, LogValues{});
    LogCursor = 0;
    LogMarkValid = false;
  } else if (item == "SAVE LOG" || item == "SAVE CSV LOG") {
    const bool csv = item == "SAVE CSV LOG";
    const std::string name = SavedLogName(csv ? ".csv" : ".flg");
    if (csv ? SaveCsvLog(name) : SaveLog(name)) {
      ShowStatusPath("LOG SAVED AS ", name);
    } else {
      const std::string why = plat::LastFileError();
      WriteLog("flight log not saved: " + name + ": " + why);
      ShowNotSaved("LOG NOT SAVED", why, name);
    }
  } else if (item == "LOAD LOG") {
    const std::string options = LoadLogOptions();
    if (options.empty()) {
      ShowStatus("NO SAVED LOGS");
    } else {
      OpenMessageList("LOADLOG", options);
    }
  }
}

void InstallLoggerCallbacks() {
  CycleCallbacks().LoggerMinMax = [](int16_t mode) { LoggerMinMax(mode); };
  KeyCallbacks().LogMarkTime = []() -> std::optional<double> {
    if (!LogMarkValid || LogMarkCursor != LogCursor ||
        LogMarkSize != static_cast<int64_t>(LogData.size()))
      return std::nullopt;
    return LogMarkTime;
  };
}
