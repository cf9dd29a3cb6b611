// What the standby instrument (standby_instrument.h) keeps between its
// frames. Only the UI thread touches it; each is defined with its start
// value in standby_state.cpp (see app/core/state_registry.h).
#pragma once

// Altitude (ft), airspeed (kt) and heading (degrees) as the instrument
// shows them: each frame moves them a tenth of the way to the aircraft's
// values (the heading as a plain number, with no wrap at 360). 0 at start,
// so the tapes run up from 0 over the first frames.
extern double IsisAltitude, IsisAirspeed, IsisHeading;
// Mach, bank and pitch (degrees) of the last frame, taken unsmoothed.
extern double IsisMach, IsisBank, IsisPitch;
