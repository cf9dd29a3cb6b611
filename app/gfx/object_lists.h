// The display lists of the loaded object file, compiled once per load:
// 8011 an axes reference (no colour of its own) and 8010 the model (labels
// of the definitions in sky blue, polygon outlines in yellow, vertex points
// in green, triangles in white at alpha 0.2).
#pragma once

#include <GL/gl.h>

inline constexpr GLuint kObjectModelList = 8010, kObjectAxesList = 8011;

void CompileObjectAxes();
// Triangles and polygon points that name slots outside the tables are
// skipped; returns how many triangles were skipped.
int CompileObjectModel();
