// Magnetic variation from the grid file magvar.fms in the working folder
// (the format: magvar_grid.h). A cell never written, beyond the end of a
// short file or in a missing file reads 0, which stands for "not known" (a
// variation of 0 is recorded as one step of the cell, 0.0055 degrees).
// The program fills the grid itself: while the aircraft flies it records the
// simulator's variation into the aircraft's cell, at most once every 10 s.
// A cell not known there is taken from the grid shipped in the data folder
// (data\magvar.fms, the same format, made at build time from the public
// navaid data's station variations, read only), so that a station's
// variation is known before the aircraft has flown near it; a cell known in
// neither is taken as the simulator's current variation, never as 0.
#pragma once

#include <string>

// What a MagVar call needs of the rest of the program at that moment.
struct MagVarInputs {
  float now = 0;         // time of day, seconds since midnight
  float acftMagVar = 0;  // the simulator's variation at the aircraft, degrees
  double mapLat = 0;     // map centre (MapLat, MapLon), degrees
  double mapLon = 0;
  // The aircraft as read from the simulator connected now (AircraftReadNow);
  // false while the link is down or before its first poll: the position is
  // then no place of the aircraft's, and nothing is recorded.
  bool acftRead = false;
  double acftLat = 0;  // the aircraft, degrees
  double acftLon = 0;
};

// The variation in degrees at (lat, lon), in AcftMagVar's sign: the cell of
// the learned grid at gridPath, or where that is not known the cell of the
// shipped grid at shippedPath (POSIX paths), or where neither knows it the
// simulator's current variation (in.acftMagVar). Side effect: when more than
// 10 s have passed since the last attempt (MagVarStamp) and the aircraft was
// read from the simulator connected now (in.acftRead) at a latitude other
// than exactly 0, records the simulator's variation into the aircraft's own
// cell of the learned grid (never into a panned map centre's, nor a
// placeholder's), rewriting the file through a temporary file only when the
// cell's value changes; a value that does not fit the 16-bit cell is
// limited to it. The shipped grid is never written. Returns 0 while the map centre lies beyond 73 degrees
// north or south. Every failure is absorbed (a missing or unreadable grid
// knows no cell; a failed write leaves the file as it was).
float MagVarAt(double lat, double lon, const MagVarInputs& in, const std::string& gridPath,
               const std::string& shippedPath = {});

// The learned grid's path: "magvar.fms" in the working folder.
std::string MagVarGridPath();
// The shipped grid's path: "magvar.fms" in the working folder's data folder.
std::string ShippedMagVarGridPath();

// The program's MagVar: MagVarAt with the time of day, AcftMagVar, the map
// centre and the aircraft as read as they stand, on the working folder's
// grids.
float MagVar(double lat, double lon);
