// Simulator setters: an instructor's intention (put the aircraft at an
// altitude, heading or airspeed, level its wings, set the date, push back)
// as writes of the simulator's offsets in its own units.
//
// Every write goes through the guarded link wrappers, so each setter is a
// silent no-op while the link is down. Only SetAltitude sends at once; the
// others leave their writes queued for the caller's LinkRequest or the next
// poll. Values are rounded to whole numbers halves to even; a value that
// does not fit its 16- or 32-bit field throws StepFailed (the caller's step
// fails) before anything of it is written.
//
// Offsets: 0x055C on ground (32-bit), 0x0574 altitude in whole metres,
// 0x0578 pitch, 0x057C bank, 0x0580 true heading in 2^32 per turn,
// 0x02BC indicated airspeed in knots x 128 (all 32-bit), 0x023E day of the
// year and 0x0240 year (16-bit).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Freeze, pause, slew and flight freeze are the simulator hold's, written
// only through app/core/hold_state.h.

// Feet above 500000 become 50000. Close to the ground (radio altitude below
// 500 ft) a descent below the present altitude becomes 0 ft with the
// on-ground flag 1 written to 0x055C first. Then the whole metres to 0x0574
// and one exchange at once. The adjusted feet stay in the caller's variable.
void SetAltitude(double& feet);
inline void SetAltitude(double&& feet) { SetAltitude(feet); }

// The heading brought into (0, 360] (0 becomes 360), written to 0x0580 as a
// signed 32-bit value (180 and above as negative), then LevelAttitude. The
// normalised heading stays in the caller's variable.
void SetHeading(double& degrees);
inline void SetHeading(double&& degrees) { SetHeading(degrees); }

// Knots above 400 become 400 (left in the caller's variable); 0 and below
// write 0.
void SetAirspeed(double& knots);
inline void SetAirspeed(double&& knots) { SetAirspeed(knots); }

// 0 to pitch 0x0578, then 0 to bank 0x057C.
void LevelAttitude();

// The date as typed: "DD/MM/YYYY" (10 characters holding "/"), "DDMMYYYY"
// or "DDMMYY" (year 2000 + YY). Pieces are read as decimal numbers (not a
// number: 0). A year from 1971 to 2049, a month from 1 to 12 and a day that
// the month has (February 29 days in years divisible by 4) write the day of
// the year to 0x023E and the year to 0x0240; anything else sets StatusText
// to "INVALID DATE" and writes nothing.
void SetSimDate(std::string_view text);

// The compass quadrant of AcftHdg: "N" below 45 and from 315 (and for
// negative headings), "E" from 45, "S" from 135, "W" from 225.
std::string HeadingQuadrant();

// Starts or stops a pushback that leaves the nose pointing to direction
// ("N", "E", "S" or "W"), by the quadrant q of the present heading: q equal
// to direction 2 (straight back), q 90 degrees clockwise of it 3, q 90
// degrees anticlockwise 1, q opposite no change. While a pushback runs
// (TurnCount 1 or more) the new state is -1 (stop) instead. Any other
// direction text changes nothing.
void CountTurns(std::string_view direction);
