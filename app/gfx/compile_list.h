// Compiling a display list so that it is always ended: a step inside that
// fails (throws) must never leave OpenGL in list-compile mode, or every
// later drawing call would go into the list instead of the frame.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <initializer_list>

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

// For lists kept while what they draw is unchanged: true when they were
// compiled from `key` (stored holds the key of their last compile) and are
// all still there; else stores `key` as what they are about to be compiled
// from, and the caller compiles them.
inline bool ListsKept(uint64_t& stored, uint64_t key, std::initializer_list<GLuint> lists) {
  bool there = key == stored;
  for (const GLuint list : lists) there = there && glIsList(list);
  stored = key;
  return there;
}
