// Process-wide variables owned by this subsystem, declared in one place so
// that they can be seen together and reset by tests. Only the UI thread
// touches them. Definitions live in state.cpp beside this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

