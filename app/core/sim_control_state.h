// State of the failure triggers, the freeze and slew writes, the pushback
// and the simulator's busy flag (the main cycle's simulator-state step).
// Clock values are seconds since midnight.
#pragma once

#include <cstdint>
#include <string>

// Failure trigger conditions; 0 = not armed.
extern int16_t FailSeconds;     // seconds after FailStartTime
extern float FailStartTime;     // when the time condition was armed
extern double FailSpeed;        // indicated airspeed, knots
extern double FailAltMsl;       // altitude crossed, feet
extern double FailAltAgl;       // radio altitude crossed, feet
extern bool FailAllConditions;  // "ALL CONDITIONS": every armed condition in one cycle
extern double LastAlt, LastRadAlt;  // AcftAlt and AcftRadAlt of the previous running cycle
extern bool FailResetPending;   // "RESET FAIL" asked for; handled and cleared by the cycle
// Item states of the page engine: "#"-separated item names whose simulator
// values a failure reset writes back.
extern std::string ItemStates;

// The link the failures in effect were applied on: while none is in effect
// it follows the link of the moment (failures_link.h).
extern uint32_t FailuresLink;
// The link a pushback was asked for on (TurnCount; WorkLostItsLink).
extern uint32_t PushbackLink;
// The failures were kept over the loss of their link and wait for the next
// simulator to be read: what it holds stays, what it does not is reset.
extern bool FailuresWaiting;
// The failures' writes (fault slots, failure lines, the systems' rules, a
// reset): they reach the simulator only while FailuresLink holds. Its drop
// is filled in by the failure pages' own code.
struct LinkWorkKind;
extern LinkWorkKind FailuresWork;
// The simulator hold (FreezeFlags and the rest) is in app/core/hold_state.h.
extern int32_t PushbackStatus;  // the simulator's pushback status (0x31F0); 3 = none
extern float PushbackReadTime;  // last 5-second status read
extern double MenuWord;         // the simulator's menu word (0x3364)
// The simulator is busy: set by the repositioning after it moved the
// aircraft and while the menu word is not 0; cleared 2 s after.
extern bool RefRunwayIdx;
extern float BusySince;  // last time the menu word was seen non-zero while busy
