// The flight-logger lists (channels, shown span, sampling rate, a saved
// log), the page overviews of the control and failure pages, and loading
// a simulator flight plan.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/core/reference_airport_state.h"
#include "app/core/cycle_callbacks.h"
#include "app/core/flight_logger_state.h"
#include "app/core/link_wrappers.h"
#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/core/simulator_files.h"
#include "app/core/status_line.h"
#include "app/core/wait.h"
#include "app/core/startup_state.h"
#include "app/ui/list_choice_state.h"
#include "app/instructor/logger/log_files.h"
#include "app/instructor/lists/instructor_lists.h"
#include "app/gfx/dialog_state.h"
#include "app/map/sim_plans.h"
#include "app/ui/dialog_open.h"
#include "platform/files.h"

namespace {

constexpr float kSampleRates[] = {0.2f, 0.5f, 1, 2, 4, 5};  // samples per second
constexpr size_t kLogRecordBytes = sizeof(LogValues);

constexpr int32_t kPlanPath = 0x3F04;  // 250 bytes: the plan's path, zero-ended and padded
constexpr size_t kPlanPathBytes = 250;
constexpr int32_t kPlanLoad = 0x3F00;  // 16-bit, written after the path
constexpr double kPlanSettleSeconds = 1;

// The chosen option's text without its last character (the "&").
std::string OptionWithoutLast() {
  const std::string& option = MessageList[MessageItem];
  return option.empty() ? option : option.substr(0, option.size() - 1);
}

}  // namespace

bool ChooseLoggerChannel() {
  const char last = MessageId.empty() ? '\0' : MessageId.back();
  const int channel = last >= '0' && last <= '9' ? last - '0' : 0;
  if (channel >= static_cast<int>(LogChannel.size())) return false;
  if (MessageList[MessageItem].empty()) return false;
  LogChannel[channel] = OptionWithoutLast();
  return false;
}

bool ChooseLogDataSet() {
  if (MessageList[MessageItem].empty()) return false;
  LogDataSet = OptionWithoutLast();
  if (LogDataSet == "COMPLETE DATA") LogDataSet = "COMPLETE";
  return false;
}

bool ChooseSampleRate() {
  if (MessageItem >= 1 && MessageItem <= 6) LoggerRate = kSampleRates[MessageItem - 1];
  return false;
}

bool ChooseSavedLog() {
  std::string name = ChosenOption();
  name = name.substr(0, name.find(' '));
  // Read only: a name that is not there creates nothing and leaves the log
  // in memory as it is; so does an empty file or one shorter than a sample.
  const std::string path = plat::ResolvePath(name);
  std::string bytes;
  if (path.empty() || !plat::IsRegularFile(path) || !plat::ReadFileBytes(path, bytes) ||
      bytes.size() < kLogRecordBytes) {
    WriteLog("flight log not loaded: " + name);
    ShowStatus("LOG NOT FOUND");
    return false;
  }
  // A damaged file (a start outside a day, sample times not
  // finite or running backwards) leaves the log in memory as it is.
  std::vector<LogValues> loaded;
  std::string why;
  if (!ParseLogFile(bytes, loaded, why)) {
    WriteLog("flight log not loaded: " + name + ": " + why);
    ShowStatus("LOG DAMAGED");
    return false;
  }
  LogData = std::move(loaded);
  LogCursor = static_cast<int32_t>(LogData.size()) - 2;
  CallLoggerMinMax(0);
  CallLoggerMinMax(1);
  LoggerActive = 0;  // the logger stops recording: it must not append to a loaded log
  return false;
}

bool ChooseControlPage() {
  ControlPage = static_cast<int16_t>(MessageItem - 1);
  return false;
}

bool ChooseFailPage() {
  FailPage = static_cast<int16_t>(MessageItem - 1);
  return false;
}

bool ChooseFlightPlan() {
  if (MessageItem < 1 || static_cast<size_t>(MessageItem) >= FsPlanFiles.size()) return false;
  // The simulator's plan folder on the computer it runs on, named as the
  // simulator names its own folder ("C:\fsplans", "C:/fsplans",
  // "\\PC\fsplans"); "fsplans" alone when that has no root.
  std::string path =
      FileInFolder(PlanFolder(FsPath).value_or("fsplans"), FsPlanFiles[MessageItem]);
  // With its closing zero the path must fit the area; a longer one would
  // run into the offsets after it.
  if (path.size() + 1 > kPlanPathBytes) {
    WriteLog("flight plan not loaded, path too long: " + path);
    ShowStatus("FLIGHT PLAN PATH TOO LONG");
    return false;
  }
  path.resize(kPlanPathBytes, '\0');
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < kPlanPathBytes; ++i)
      LinkWriteB(kPlanPath + static_cast<int32_t>(i), static_cast<uint8_t>(path[i]));
    LinkRequest();
  }
  // The simulator reads the path before it is told to load it; the wait
  // keeps the display and the timers running.
  double wait = kPlanSettleSeconds;
  WaitMs(wait);
  LinkWriteI(kPlanLoad, 0);
  LinkRequest();
  return false;
}

void OpenFlightPlanList() {
  FsPlanFiles.assign(1, std::string());
  std::string options;
  if (const auto plans = PlanFolder(FsPath)) {
    const std::string& windowsFolder = *plans;
    // Named from the simulator's path: listed only inside the mapped folders.
    const std::string folder = SimulatorFilePath(windowsFolder);
    if (folder.empty()) {
      ShowNotOpened(windowsFolder, SimulatorFileRefusal(windowsFolder));
      return;
    }
    if (plat::IsFolder(folder)) {
      for (const std::string& name : plat::ListFiles(folder, "*.pln")) {
        // An "&" would split the option and shift every plan after it.
        if (name.find('&') != std::string::npos) {
          WriteLog("flight plan not offered, its name holds \"&\": " + name);
          continue;
        }
        FsPlanFiles.push_back(name);
        options += name + "&";
      }
    }
  }
  if (options.empty()) {
    ShowStatus("NO FLIGHT PLANS");
    return;
  }
  OpenMessageList("LOADLESS", options);
}
