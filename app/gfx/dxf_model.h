// The 3-D model: one drawing in DXF text form (dxf_reader.h says what of
// it is read), compiled once into display list 3222. The start-up
// sequence loads "zqinst.DXF" from the working folder; the 3-D view draws
// the list as the own aircraft when the eye is detached; showDXF shows it
// on its own, lit, as a wire frame that follows the aircraft's attitude.
//
// List 3222 holds, in order: the green preset; one triangle batch with two
// triangles per face (corners 1, 2, 4 and 2, 3, 4; a face whose fourth
// corner repeats its third thus gives one real triangle and one without
// area); then each polyline as a closed line loop of its own. Every vertex
// comes with a normal equal to its own coordinates (not of unit length;
// showDXF turns normalisation on).
#pragma once

#include <string>

inline constexpr unsigned kDxfList = 3222;

// Reads the drawing into list 3222, once per name: a call with the name
// last passed (found or not) returns at once, so a file that was missing
// is not looked for again under that name. A missing or empty file builds
// nothing and leaves the list as it was; a file that cannot be opened the
// same. A file that ends between a group code and its value (or whose
// reading fails) keeps what was read before the break. Each of these is
// one run-log line. The list is always ended and the file always closed.
// Needs the OpenGL context.
void LoadDxf(const std::string& fileName);

// Draws list 3222 alone on the whole surface: projection frustum -1..1 at
// 1 (far 100000), the model 60 units ahead, scaled 0.8, lit by two
// directional lights, polygons as lines, turned by DxfAngleZ about (0, 0,
// -1) and DxfAngleY about (0, -1, 0), which first move a tenth of the way
// towards -90 - AcftPitch and AcftBank - 90. Leaves depth test, lighting
// and colour material off, polygons filled, the model-view matrix at
// identity (its stack and MatrixDepth as they were), and the projection
// set: the caller sets its own before drawing anything else. Smooth shading, polygon smoothing,
// blending and normalisation stay on. Without a model it draws nothing.
void showDXF();
