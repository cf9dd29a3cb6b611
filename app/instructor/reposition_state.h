// The pending reposition: where the value entry, the option lists and the
// instructor menu ask the aircraft to be moved to. The repositioning
// procedure carries a request out and clears it. Definitions in
// reposition_state.cpp.
#pragma once

#include <cstdint>

#include "app/core/startup_state.h"

extern double PendingLat, PendingLon;  // degrees
extern int32_t PendingAlt;             // feet
extern float PendingHdg;               // degrees
extern int32_t PendingIas;             // knots
// 1 = a reposition to the pending values is requested.
extern int16_t RepositionRequest;

// Airspeeds of the value entry, knots. The default speed of an airborne
// reposition (100 to 390) and the forced speed; the program core keeps them
// as RepositionSpeed and PresetSpeed.
inline int16_t& DefaultIas = RepositionSpeed;
inline int16_t& ForcedIas = PresetSpeed;
