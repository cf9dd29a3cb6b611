// The map's display-list builder, glData: the one procedure that rebuilds
// the map's static lists, never per frame, only when their data change.
//
// Modes: 1 recentres the world layer around the map centre (crtWorld), 2 is
// the full rebuild (route or flight plan, airport diagrams, terrain check,
// navaid-file check, navaid, runway and airport layers), 3 the list of the
// navaid picked by a click (15), 4 the plot-point list (20); 0 runs 1 and
// 2; any other mode only the common
// prologue and epilogue. Nothing happens while the map is dragged or before
// the start-up logo is over. Every step is guarded: a failing one is
// skipped and the next runs; lists are always closed. Progress words go to
// the run log: "opt", "fmc check", "nofmc", "check DEM", "check DEM end",
// "verify nav", "verify nav end", "opt done <mode>", "opt done end <mode>"
// (the mode with a blank before it when not negative).
#pragma once

#include <cstdint>

void glData(int16_t mode);
