/*
 * Reads the whole file into a local list before touching the shared WeatherLines, so a failed read
 * keeps the presets already loaded.
 */
#include "app/core/weather_presets.h"

#include <string>
#include <vector>

#include "app/core/config_files_state.h"
#include "app/core/config_text.h"
#include "app/core/file_checks.h"
#include "app/core/text_case.h"

void LoadWeather() {
  constexpr const char* kFile = ".\\configs\\weather.txt";
  std::vector<std::string> lines;
  if (!FileExists(kFile)) return LogUnreadableFile(kFile);
  if (!ReadTextLines(kFile, lines)) return;
  // Element 0 stays an empty string, so presets count from 1.
  WeatherLines.assign(1, std::string());
  for (const std::string& line : lines) {
    if (IsCommentLine(line) || line.empty()) continue;
    WeatherLines.push_back(UpperCaseText(line));
  }
}
