// The parts of the standby instrument (standby_instrument.h) by file: the
// static display lists (standby_lists.cpp) and the tapes with their
// readouts and drums (standby_tapes.cpp). Positions are instrument units.
#pragma once

namespace isis {

// Where the instrument sits: its origin in the caller's frame and the
// caller's units per instrument unit. Scissor boxes are given in the
// caller's frame, so each instrument box goes through Box().
struct Placement {
  double x, y, scale;
  // ScissorSet10 for the instrument rectangle with lower-left corner
  // (left, bottom) and the given size.
  void Box(double left, double bottom, double width, double height) const;
};

// Compiles those of lists 7700, 7703, 7704, 7701 and 7702 (in this order)
// that do not exist yet.
void CompileMissingLists();

// The tapes and readouts from the smoothed values of standby_state.h.
void AltitudeTape(const Placement& at);
void AirspeedTape(const Placement& at);
void ReadoutBoxes();
void Drums(const Placement& at);

}  // namespace isis
