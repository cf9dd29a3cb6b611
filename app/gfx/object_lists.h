// The display lists of the loaded object file, compiled once per load:
// 8011 an axes reference (no colour of its own) and 8010 the model (labels
// of the definitions in sky blue, polygon outlines in yellow, vertex points
// in green, triangles in white at alpha 0.2).
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <functional>

inline constexpr GLuint kObjectModelList = 8010, kObjectAxesList = 8011;

void CompileObjectAxes();
// Triangles and polygon points that name slots outside the tables are
// skipped; returns how many triangles were skipped.
int CompileObjectModel();

// The model's drawing emitted a part at a time, so that a large model can
// be compiled into several lists over several slices of the event loop;
// called in order, those lists draw exactly what CompileObjectModel's list
// draws. The tables must not change between the parts.
class ObjectModelEmitter {
 public:
  // Emits drawing commands into the list being compiled while more(n)
  // allows, n being the labels, points and triangles emitted so far in
  // this call (an outline is emitted whole); true once the model is done.
  bool Emit(const std::function<bool(int64_t)>& more);
  bool Done() const { return stage_ == Stage::Done; }
  // Triangles skipped so far for naming missing indices or vertices.
  int Skipped() const { return skipped_; }

 private:
  enum class Stage { Start, Labels, Polygons, Points, Triangles, Done };
  void Next(Stage s);
  Stage stage_ = Stage::Start;
  size_t k_ = 0;    // the next label, point or vertex slot, or triangle run
  int64_t j_ = 0;   // the next triangle's position in its run
  bool coloured_ = false;  // the stage's colour is set
  int skipped_ = 0;
};
