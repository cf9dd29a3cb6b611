// Process-wide variables of the 3-D model (dxf_model.cpp). Only the UI
// thread touches them; each is defined with its start value in
// dxf_state.cpp (see app/core/state_registry.h).
#pragma once

#include <cstdint>
#include <string>

// The file name last passed to LoadDxf, found or not; "" at start.
extern std::string DxfLoadedName;

// The model view's turn in degrees, following the aircraft's bank (about
// the view's vertical axis) and pitch (about its depth axis) with a lag;
// 0 at start, changed only by showDXF.
extern double DxfAngleY, DxfAngleZ;

// The side showDXF shows the model from: 0 side, 1 front, 2 rear, 3 top
// (the ATTITUDE page's items); 0 at start.
extern int16_t DxfView;
