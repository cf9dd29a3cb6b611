// Compiling a display list so that it is always ended: a step inside that
// fails (throws) must never leave OpenGL in list-compile mode, or every
// later drawing call would go into the list instead of the frame.
#pragma once

#include <GL/gl.h>

class ListCompile {
 public:
  explicit ListCompile(GLuint list) { glNewList(list, GL_COMPILE); }
  ~ListCompile() { glEndList(); }
  ListCompile(const ListCompile&) = delete;
  ListCompile& operator=(const ListCompile&) = delete;
};

// Compiles list from body(), replacing what it held.
template <class F>
void CompileList(GLuint list, F&& body) {
  ListCompile compiling(list);
  body();
}
