/*
 * Turns the background flags into OpenGL's clear colour, which shows at the next glClear of the
 * colour buffer.
 */
#include "app/gfx/background.h"

#include <GL/gl.h>

#include "app/core/settings_state.h"

void SetBackground(double v) {
  if (v != 0) return;
  if (Settings.BackGroundGreen) {
    // A level of 0 becomes 0.1 and gives green 0.02.
    if (Settings.GreenLevel < 0.1) Settings.GreenLevel = 0.1;
    glClearColor(0.05f, static_cast<float>(Settings.GreenLevel * 0.2), 0.05f, 0);
  } else if (BackGroundWhite) {
    glClearColor(0.5f, 0.5f, 0.5f, 0);
  } else if (BackGroundBlue) {
    glClearColor(0, 0, 0.3f, 0);
  } else {
    glClearColor(0, 0, 0, 0);
  }
}
