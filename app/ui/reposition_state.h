// The pending reposition: where the value entry, the option lists, the
// position presets and the remote presets ask the aircraft to be moved to,
// and the state of the repositioning procedure (reposition.h) that carries
// a request out over several Track-timer ticks. Definitions in
// reposition_state.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/remote_requests_state.h"
#include "app/core/startup_state.h"

// ---- The pending reposition ---------------------------------------------------
// A zero latitude, longitude, altitude or heading stands for the aircraft's
// present one. Requesters store a heading of north as 360, so that it is
// not taken for "keep the present heading".
extern double PendingLat, PendingLon;  // degrees
extern int32_t PendingAlt;             // feet
extern float PendingHdg;               // degrees
// Airspeed typed for the pending position (value entry "SET IAS"), knots;
// 0 = none, the default airspeed applies.
extern int32_t PendingIas;
// 1 = a reposition to the pending values is requested.
extern int16_t RepositionRequest;
// RepositionTarget (the request's kind: a preset name, "GROUND", "RUNWAY",
// "HOLD L", a gate, "POSITION") is in app/core/housekeeping_state.h: the
// flight log names it. A target that contains "GROUND", "HOLD", "RUNWAY" or
// "GATE" is put on the ground; every requester sets it.

// Airspeeds of the value entry, knots. The default speed of an airborne
// reposition (100 to 390) and the forced speed; the program core keeps them
// as RepositionSpeed and PresetSpeed.
inline int16_t& DefaultIas = RepositionSpeed;
inline int16_t& RepositionIAS = RepositionSpeed;
inline int16_t& ForcedIas = PresetSpeed;

// ---- The picked position ------------------------------------------------------
// Written once by the repositioning procedure while PickPending is set, or on
// every tick in the map's altitude-drag mode. PickLat and PickLon are the
// map's (app/gfx/overlay_state.h); PickLat 0 = no pick.
extern bool PickPending;
extern int32_t PickAlt;  // feet; 0 = the present true altitude
extern float PickHdg;    // degrees

// ---- Confirmation ("CONFIRM REPOSITION", when the setting ConfirmReposition
// is on) ------------------------------------------------------------------------
extern bool ConfirmPending;      // a prepared reposition waits for the answer
extern bool ConfirmYes;          // answered YES for a direct pick
extern int16_t RepositionArmed;  // 1 = the step machine carries the request out
// The request lowers the gear when it is carried out (its freeze step): a
// ground move that asks first, or waits for a simulator, lowers it only
// once it is made, so that a move declined or dropped leaves the gear as it
// was.
extern bool GearDownWithMove;

// ---- The step machine ------------------------------------------------------------
// Step 0 idle, 1 freeze, 2 write (then the 4 s settling wait), 6 release,
// 7 reconnect, 8 finish.
extern int16_t RepositionStep;
extern float StepTime;  // seconds since midnight of the last step change
// Airspeed written when an airborne reposition ends, knots.
extern int32_t MoveSpeed;
// Step 2 has written the position and the settling wait is running.
extern bool RepositionSettling;
// Millisecond tick of the last step change: a request that makes no
// progress for kRepositionTimeoutMs is given up (monotonic, so midnight does
// not end it early).
extern uint32_t RepositionStepTick;
// The link the move began on (LinkSession when step 1 froze the
// simulator): a move whose link was lost or made anew before it ended is
// given up, since the simulator it placed the aircraft in may be gone.
extern uint32_t RepositionLinkSession;
// The link an airborne move not yet under way (a request or a pick) was
// asked on; while none waits it follows the link of the moment
// (DropAirMoveOfLostLink).
extern uint32_t RepositionAskedLink;
// The step last written to the run log ("Workstep n").
extern int16_t RepositionLoggedStep;
// The request being carried out, as the step machine's last tick left it.
// Values found changed at its next tick were stored over it by another
// requester (a list, an entry): they are put back, and the other request
// is refused.
struct RepositionValues {
  std::string Target;
  double Lat = 0, Lon = 0;
  int32_t Alt = 0;
  float Hdg = 0;
  int32_t Ias = 0;        // PendingIas
  int16_t Default = 0;    // RepositionIAS
  int32_t MoveSpeed = 0;  // MoveSpeed
  bool operator==(const RepositionValues&) const = default;
};
extern RepositionValues RepositionCarried;

// ---- Busy state, shared with the main cycle -------------------------------------
// The simulator hold a reposition leaves the simulator in goes through
// app/core/hold_state.h (EndRepositionInHold). The simulator's busy flag RefRunwayIdx (set by the
// repositioning in steps 1 and 2, cleared by the main cycle) lives with the main cycle's simulator
// control: app/core/sim_control_state.h.
