// The head-up display view of the instructor's "HUD" page: a green
// attitude group (horizon with heading scale, pitch ladder, fixed aircraft
// symbol), the speed tape on the left and the altitude tape on the right
// with rolling-digit readouts, the bank scale above, the heading rose below
// and the ground speed, vertical speed and Mach readouts.
//
// The caller: the main window's GL context is current and the page frame
// is set up as for every instructor page (the painter's square viewport,
// the frustum -1..1, -1..1, near 1, far 20000, model-view translated by
// iMenuX/Y/Z or the full-screen set); blending and smoothing as the painter
// leaves them. The view draws in the current model-view frame, one view
// unit per page unit, spanning about x = -200..235 and y = -160..175
// around the origin (the heading scale on the horizon runs on sideways,
// since the boxes clip nothing). After the call the caller polls
// CheckError.
//
// The view reads the aircraft state (AcftPitch, AcftBank, AcftHdg, AcftIAS,
// AcftAlt, AcftRadAlt, AcftGS, AcftVS, AcftMach) and writes none of it:
// below 2500 ft radio altitude the altitude tape shows the radio altitude
// scale and above 800 kt the speed drum drops its hundreds, both from local
// values for this frame only.
//
// Afterwards: matrix depth and the model-view matrix as found, the scissor
// box the whole window (the scissor test is never enabled, so the boxes the
// view sets clip nothing), the colour green, the list base 0, and the line
// width 2 (with font smoothing 1 or 2, the width the last text left).
// Display lists called: 6405 (the map's low-altitude scale, below 2500 ft
// radio altitude) and 6004, 6401, 6406 and 5202, which nothing builds and
// which therefore draw nothing.
#pragma once

// Draws the whole view with its origin at (x, y) of the caller's frame
// (the page passes 0, 0).
void crtHUD(double x, double y);
