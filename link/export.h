// Marks a function as one of the library's exports (listed in exports.txt).
// Every export takes its arguments by address and returns a 32-bit result.
#pragma once
#include <cstdint>

#define ZQ_EXPORT extern "C" __attribute__((visibility("default")))
