/*
 * Takes one recorded OpenGL error per call; any further one stays pending.
 */
#include "app/gfx/gl_check.h"

#include <GL/gl.h>

void CheckError() {
  (void)glGetError();
}
