// Magnetic variation from the grid file magvar.fms in the working folder:
// 360 columns of longitude by 181 rows of latitude, one little-endian 16-bit
// cell each, column by column (cell (c, r) at byte 2 x (181 c + r); 130,320
// bytes when complete), no header.
//   column c: longitude rounded (halves to even), plus 360 when negative
//             (0..179 east, 180..359 = 180 west..1 west);
//   row r:    (latitude - 1) rounded (halves to even) + 91, so row r stands
//             for latitude r - 90;
//   value:    variation = cell x (-360 / 65535) degrees, in the sign
//             convention of the simulator's AcftMagVar. A cell never written,
//             beyond the end of a short file or in a missing file reads 0.
// The program fills the grid itself: while the aircraft flies it records the
// simulator's variation into the aircraft's cell, at most once every 10 s.
#pragma once

#include <string>

// What a MagVar call needs of the rest of the program at that moment.
struct MagVarInputs {
  float now = 0;         // time of day, seconds since midnight
  float acftMagVar = 0;  // the simulator's variation at the aircraft, degrees
  double mapLat = 0;     // map centre (MapLat, MapLon), degrees
  double mapLon = 0;
  double acftLat = 0;  // the aircraft (AcftLat, AcftLon), degrees
  double acftLon = 0;
};

// The variation in degrees at (lat, lon) from the grid at gridPath (a POSIX
// path). Side effect: when more than 10 s have passed since the last attempt
// (MagVarStamp) and the map centre's latitude is not 0, records the
// simulator's variation into the aircraft's own cell (never into a panned
// map centre's), rewriting the file through a temporary file only when the
// cell's value changes; a value that does not fit the 16-bit cell is limited
// to it. Returns 0 while the map centre lies beyond 73 degrees north or
// south. Every failure is absorbed (a missing or unreadable grid reads 0; a
// failed write leaves the file as it was).
float MagVarAt(double lat, double lon, const MagVarInputs& in, const std::string& gridPath);

// The grid file's path: "magvar.fms" in the working folder.
std::string MagVarGridPath();

// The program's MagVar: MagVarAt with the time of day, AcftMagVar, MapLat,
// MapLon, AcftLat and AcftLon as they stand, on the working folder's grid.
float MagVar(double lat, double lon);
