// State of the remote requests that the product family's other cockpit
// programs send through words of the simulator's offset space (request
// word 0x5584, build-number word 0x5580, stand-alone word 0x5552, key word
// 0x542C), and the instructor's freeze request word. Clock values are
// seconds since midnight.
#pragma once

#include <cstdint>

extern double SysData1;       // first value of the systems block (0x5570); 0 above 10000
extern double InstData1;      // build-number request (0x5580): non-zero asks for it
extern double InstFlags;      // request code (0x5584)
extern int32_t LastInstFlags;  // InstFlags as the previous cycle saw it
// The simulator hold wanted: bit 1 slew ("SLEW"), bit 2 position freeze
// ("FREEZE", paused), bit 8 flight freeze ("FLT FREEZE"). One state for every
// writer: the request codes here, the instructor's MAIN buttons and the
// repositioning's end (which know it as HoldRequest); the main cycle's
// freeze step applies it. The Pause key, a position pick and the pause
// while slewing write the pause themselves and record it here as applied
// (RecordPauseWritten, sim_control.h); a new connection applies it again.
extern int16_t FreezeFlags;
// FreezeFlags as the freeze step last applied it (HoldApplied to the
// instructor pages, which light the hold buttons from it); kHoldForceApply
// matches no bit combination and forces the next application.
extern int16_t FreezeFlagsSent;
constexpr int16_t kHoldForceApply = 99;
// When the instructor confirmed the simulator shutdown; 0 = none.
extern float SimShutdownTime;
// When a non-zero stand-alone word was first seen; 0 = none.
extern float StandAloneSince;
// Reposition requests that came while no reference airport was known and
// were therefore ignored (for diagnostics; the status line says so).
extern int32_t IgnoredRepositionRequests;
