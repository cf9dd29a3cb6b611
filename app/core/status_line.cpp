#include "app/core/status_line.h"

#include "app/core/setters_state.h"

void ShowStatus(std::string text, int seconds) {
  StatusText = std::move(text);
  StatusSeconds = seconds;
  StatusPathFrom = kNoStatusPath;
}

void ShowStatusPath(std::string words, std::string_view path, int seconds) {
  const auto from = static_cast<int32_t>(words.size());
  ShowStatus(std::move(words) + std::string(path), seconds);
  StatusPathFrom = from;
}
