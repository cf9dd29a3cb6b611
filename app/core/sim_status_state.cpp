#include "app/core/sim_status_state.h"

double SimPauseState = 0;
bool OnGround = false;
double AcftTrueAlt = 0;
double ApSpeed = 0;
double ApVS = 0;
