#include "app/core/status_line.h"

#include "app/core/setters_state.h"
#include "platform/codepage.h"

void ShowStatus(std::string text, int seconds) {
  StatusText = std::move(text);
  StatusSeconds = seconds;
  StatusPathFrom = kNoStatusPath;
}

void ShowStatusPath(std::string words, std::string_view path, int seconds) {
  const auto from = static_cast<int32_t>(words.size());
  // The status line draws Windows-1252: a name in UTF-8 from the file
  // system shows its letters, and "?" for those Windows-1252 lacks.
  ShowStatus(std::move(words) + plat::FileNameToCp1252(path), seconds);
  StatusPathFrom = from;
}
