#include "app/core/page_lines_state.h"

std::vector<std::string> ControlLines(1);
std::vector<std::string> FailLines(1);
std::vector<std::string> AtaOkLines(1);
std::vector<std::string> AtaDescLines(1);
bool AtaMode = false;
bool AtaNoFire = false;
bool AtaNoFail = false;
int16_t FailPageCount = 0;
