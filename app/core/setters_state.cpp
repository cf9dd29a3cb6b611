#include "app/core/setters_state.h"

double SimPauseState = 0;
std::string StatusText;
int32_t TurnCount = 0;
