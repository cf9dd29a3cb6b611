// The CONTROL page: the sub-page shown, the wheel chocks it holds and the
// systems-program values it reads. Definitions in control_page_state.cpp.
#pragma once

#include <cstdint>

#include "app/core/remote_requests_state.h"

extern int16_t ControlPage;   // sub-page shown; 0 = overview
extern bool ChocksApplied;    // the wheel chocks as the last overview frame saw them
// The procedure runner has sent an APU start or stop step; the systems
// reset clears it once it has been sent.
extern bool ApuCommanded;
