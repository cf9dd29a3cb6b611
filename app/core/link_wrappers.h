// Guarded link calls: single offset reads and writes and the position
// writers, used everywhere outside the main cycle's poll. Each calls its
// link export only while FsConnected is set, and otherwise does nothing at
// all: a write issued while the simulator is not connected is dropped, and a
// read leaves the caller's variable as it was. A write of work begun on a
// link lost since is dropped too (link_work.h).
//
// The status wrappers return the export's status narrowed to 16 bits (0
// done, 1 the exchange failed or the record could not be queued, 2 the
// library is not linked) when they called it, and 0 when they did not. The
// writes are queued in the link library's request block and travel with the
// next exchange; LinkRequest sends them at once.
#pragma once

#include <cstdint>

int16_t LinkReadI(int32_t offset, int16_t& value);  // fsReadI: 16-bit value
int16_t LinkReadB(int32_t offset, int16_t& value);  // fsReadB: one byte, 0 to 255
int16_t LinkWriteI(int32_t offset, int16_t value);
int16_t LinkWriteL(int32_t offset, int32_t value);
int16_t LinkWriteB(int32_t offset, uint8_t value);
int16_t LinkWriteD(int32_t offset, double value);  // the Double's 8 bytes as they stand
int16_t LinkWriteF(int32_t offset, double value);  // as a 4-byte float
// The autopilot's heading (degrees), staged for the next poll.
int16_t LinkSetApHeading(double heading);
int16_t LinkRequest(int32_t unused = 0);           // one exchange now (reads 0x02C8)
// Position writers; the export's status is not reported.
void WriteLatLon(double lat, double lon);
// selector 99.0 also sets the indicated airspeed from speed (knots).
void WritePosition(double lat, double lon, double altFeet, double heading, double speed,
                   double selector);
