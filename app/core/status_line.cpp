#include "app/core/status_line.h"

#include "app/core/setters_state.h"

void ShowStatus(std::string text, int seconds) {
  if (seconds > 0) text += "/" + std::to_string(seconds);
  StatusText = std::move(text);
}
