// The rolling last two digits of an altitude readout, one drum for the
// head-up display and the standby instrument. Rows are 20 ft apart and 14
// units apart; at rest the row of the altitude rounded down to 20 ft stands
// on y = -5, and the rows roll down 14 units per 20 ft as the altitude
// grows. Up to 10 ft past a row (the altitude rounded half to even) the
// row below still reaches into the foot of a window two rows high (the
// standby instrument's) and four rows are drawn; from 11 ft on it has left
// it and three are drawn. The caller's window hides what lies beyond it
// (the head-up display's is one row high).
#pragma once

// Draws the rows at x, size 16, in the caller's digit frame (glgText); a
// value beyond 32-bit whole feet draws nothing.
void DrawAltitudeDrum(double altitude, double x);
