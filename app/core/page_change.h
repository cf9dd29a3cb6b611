// The instructor page shown (CurrentPage, startup_state.h): every change of
// page from the keys, the pages and the program goes through GoToPage.
#pragma once

#include <string>

void GoToPage(std::string name);
