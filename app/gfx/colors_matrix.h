// Colour presets and the counted model-view push/pop that every drawing
// procedure leans on.
#pragma once

// Each preset sets the current colour with one call; the three shades are
// translucent (glColor4f), the others leave alpha at 1.
void ColorBlack();
void ColorPaleBlue();
void ColorLightGrey();
void ColorGreen();
void ColorBlue();
void ColorLightBlue();
void ColorSkyBlue();
void ColorRed();
void ColorPurple();  // red 1.5 as passed; OpenGL clamps it to full red
void ColorShadeGrey();
void ColorShadeBlue();
void ColorShadeBrown();
void ColorAmber();
void ColorYellow();

// glPushMatrix / glPopMatrix on the current matrix, counting MatrixDepth.
// At the ends of the 16-bit range the count keeps its value (the GL call is
// still made and GL reports its own stack error).
void PushMatrix();
void PopMatrix();
