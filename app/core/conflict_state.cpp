#include "app/core/conflict_state.h"

std::array<ConflictRecord, 9> Conflict{};
uint32_t ConflictTick = 0;
double ConflictTickOf = -1;
