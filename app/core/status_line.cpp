#include "app/core/status_line.h"

#include "app/core/setters_state.h"
#include "app/core/text_case.h"
#include "platform/codepage.h"

void ShowStatus(std::string text, int seconds) {
  // A new line is timed from its own first frame: timed from the line it
  // replaces, a 4 s refusal shown 3 s into another line would go after 1 s.
  // The same line shown again keeps its time (a line repeated every cycle
  // still goes).
  if (text != StatusText) StatusTime = 0;
  ++StatusLinesShown;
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

void ShowNotSaved(std::string_view what, std::string_view why, std::string_view path) {
  ShowStatusPath(std::string(what) + ", " + UpperCaseText(why) + ": ", path, kNotSavedSeconds);
}
