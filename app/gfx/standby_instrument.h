// The integrated standby instrument: an attitude sphere with pitch ladder,
// bank scale and aircraft symbol, an airspeed tape (left) and an altitude
// tape (right) with rolling-digit readouts, a heading tape below,
// localiser and glideslope deviation scales, the altimeter setting and the
// Mach number.
//
// Instrument units: x right, y up, the sphere's centre at (0, 0); the
// frame spans x -100..100 and y -95..84, the deviation scales reach to
// x = 115 and y = -111, and the heading digits are written at y = -150
// (their base line; they rise about 7 units). The caller places the
// instrument with (x, y, scale) in its own frame (any frame; on an
// instructor page, page units under the page frame) so that all of it,
// digits included, lies where it is seen. It needs the GL context current,
// smooth shading and blending (source alpha, one minus source alpha) as
// the painter sets them, and the display font's glyph lists. It clips the
// tapes, the sphere and the drums to their boxes (page units, through
// ScissorSet10), never the heading digits, and leaves the clip off, the
// matrix depth as found, light grey set.
//
// Altitude, airspeed and heading are smoothed from frame to frame (each
// frame closes a tenth of the gap; standby_state.h), Mach, pitch and bank
// taken as they are. The static parts are display lists 7700 to 7704,
// compiled on the first call that finds them missing.
#pragma once

#include <cstdint>

inline constexpr unsigned kIsisHeadingStripList = 7700;
inline constexpr unsigned kIsisSphereList = 7701;
inline constexpr unsigned kIsisPitchLadderList = 7702;
inline constexpr unsigned kIsisAltitudeScaleList = 7703;
inline constexpr unsigned kIsisAirspeedTicksList = 7704;

// Draws one frame at (x, y) of the caller's frame, `scale` caller units per
// instrument unit. flag 0: shows the aircraft (AcftAlt ft, AcftIAS kt,
// AcftHdg, AcftMach, AcftPitch, AcftBank degrees) and ignores the last six
// arguments; non-zero: shows the six arguments (same units). Whatever the
// flag, the heading strip's offset follows AcftHdg and the deviation
// pointers and altimeter setting come from NavsOut1/7/8/18.
void crtISIS(float x, float y, float scale, int16_t flag, const double& altitude,
             const double& airspeed, const double& heading, const double& mach,
             const double& pitch, const double& bank);
