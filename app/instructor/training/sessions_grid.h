// The SESSIONS page section of the page frame: the sessions of
// configs/sessions.txt as page buttons, or the selected session.
#pragma once

#include <string>
#include <vector>

// "<session>=/<trainee>@" for every trainee of every session of the file's
// lines (SessionLines: element 0 unused), in file order.
std::vector<std::string> SessionLabels(const std::vector<std::string>& lines);

void SessionsSection();  // "SESSIONS"
