// The steps of the head-up display view (hud.h), each in the file of its
// part: the attitude group (hud_attitude.cpp), the two tapes with their
// labels and readout boxes (hud_tapes.cpp) and the rolling digits of the
// readouts (hud_drums.cpp). Positions are view units around the view's
// origin; (x, y) is that origin in the caller's frame, used only for the
// scissor boxes (which the matrix does not move).
#pragma once

#include <GL/gl.h>

namespace hud {

// The view's colours.
inline void Green() {
  glColor3f(0, 1, 0);
}
inline void DimGreen() {
  glColor3f(0, 0.7f, 0);
}
// Scale factors of the view are uniform in x and y and flatten z to 0.
inline void ScaleFlat(double f) {
  glScaled(f, f, 0);
}

// Display lists the view calls; only 6405 (the map's low-altitude scale)
// is ever built, a call of any other draws nothing.
inline constexpr GLuint kRoseList = 6004;
inline constexpr GLuint kLowAltitudeScaleList = 6405;
inline constexpr GLuint kAltitudeTapeLowList = 6406;  // below 1000 ft
inline constexpr GLuint kAltitudeTapeList = 6401;
inline constexpr GLuint kSpeedTapeList = 5202;

// Horizon with heading scale, pitch ladder and the fixed aircraft symbol,
// turned with the bank and shifted with the pitch about (0, 50).
void AttitudeGroup(double x, double y);
// The altitude tape (reference line x = 183), its labels and readout box.
void AltitudeTape(double x, double y, double altitude, double radioAltitude);
// The speed tape (frame origin (-114.8, 0)), its labels and readout box.
void SpeedTape(double x, double y, double speed);

// Rolling digits of the altitude readout in its digit frame (0.8 view
// units per unit, origin at (181, 0) of the view).
void AltitudeDigits(double altitude);
// Rolling digits of the speed readout in its digit frame (0.735 view units
// per unit). Above 800 kt the hundreds digit is left out.
void SpeedDigits(double speed);

}  // namespace hud
