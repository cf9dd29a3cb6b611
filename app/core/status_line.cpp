#include "app/core/status_line.h"

#include "app/core/setters_state.h"

void ShowStatus(std::string text, int seconds) {
  StatusText = std::move(text);
  StatusSeconds = seconds;
}
