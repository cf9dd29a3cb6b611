// The status line shown to the instructor (StatusText, setters_state.h):
// every writer goes through ShowStatus, so that one place owns its form.
#pragma once

#include <string>

// Shows text on the status line; seconds > 0 shows it that long (the
// banner reads a "/seconds" suffix), 0 leaves the banner's default.
void ShowStatus(std::string text, int seconds = 0);
