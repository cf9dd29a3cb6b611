// State of the remote requests that the product family's other cockpit
// programs send through words of the simulator's offset space (request
// word 0x5584, build-number word 0x5580, stand-alone word 0x5552, key word
// 0x542C). Clock values are
// seconds since midnight.
#pragma once

#include <cstdint>

extern double SysData1;       // first value of the systems block (0x5570); 0 above 10000
extern double InstData1;      // build-number request (0x5580): non-zero asks for it
extern double InstFlags;      // request code (0x5584)
extern int32_t LastInstFlags;  // InstFlags as the previous cycle saw it
// The instructor's freeze request word FreezeFlags and the hold it keeps
// are in app/core/hold_state.h.
// When the instructor confirmed the simulator shutdown; 0 = none.
extern float SimShutdownTime;
// The link the shutdown was confirmed on (WorkLinkNow): lost before the
// program ends, the shutdown is dropped, never sent to the simulator
// connected next.
extern uint32_t SimShutdownLink;
// When a non-zero stand-alone word was first seen; 0 = none.
extern float StandAloneSince;
// Reposition requests that came while no reference airport was known and
// were therefore ignored (for diagnostics; the status line says so).
extern int32_t IgnoredRepositionRequests;
