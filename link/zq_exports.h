// The link library's exports as the program calls them: every argument is the
// address of one variable of the caller, with the width the export's
// description gives; every result is a 32-bit status (0 done, 1 exchange
// failed or record not queued, 2 not linked; the polls also 33 and 44) unless
// stated. The library's own sources include this header, so a definition that
// strays from it does not compile. The program binds them by name:
//   auto read = lib.FunctionAs<decltype(&fsReadData)>("fsReadData");
#pragma once
#include <cstdint>

#include "link/export.h"

// Connection.
ZQ_EXPORT int32_t fsInitialize(const double* command);  // 1.0 connects, anything else disconnects
ZQ_EXPORT int32_t fsInitializeH(const double* command, int32_t* server);
ZQ_EXPORT int32_t fsInitializeEx(const double* command, const int32_t* blockSize,
                                 const int32_t* timeoutMs, int32_t* server);
ZQ_EXPORT int32_t whichFS(int32_t* unused);  // returns the simulator kind 0, 1 or 2
ZQ_EXPORT int32_t setFS(const double* kind);
// Why the link last failed, for the caller's log: "time-out (500 ms)",
// "reply 0", "server gone", "refused", "no server", ...; empty before the
// first failure. Writes at most kLinkFailureBytes bytes, terminator included.
inline constexpr int32_t kLinkFailureBytes = 128;
ZQ_EXPORT int32_t fsLinkFailure(char* text);

// Poll: latitude, longitude, altitude, heading, pitch, bank, indicated and
// true airspeed, vertical speed, radio altitude, Mach, throttle 1, magnetic
// variation.
ZQ_EXPORT int32_t fsReadData(double* lat, double* lon, double* alt, double* hdg, double* pitch,
                             double* bank, double* ias, double* tas, double* vs, double* ra,
                             double* mach, double* throttle, double* magvar);
ZQ_EXPORT int32_t fsReadDataMin(double* lat, double* lon, double* alt, double* hdg, double* pitch,
                                double* bank, double* ias, double* tas, double* vs, double* ra,
                                double* mach, double* throttle, double* magvar);

// Raw offset access.
ZQ_EXPORT int32_t fsReadD(const int32_t* offset, double* value);
ZQ_EXPORT int32_t fsReadL(const int32_t* offset, int32_t* value);
ZQ_EXPORT int32_t fsReadIL(const int32_t* offset1, int32_t* value1, const int32_t* offset2,
                           int32_t* value2);
ZQ_EXPORT int32_t fsReadI(const int32_t* offset, int16_t* value);
ZQ_EXPORT int32_t fsReadB(const int32_t* offset, int16_t* value);
ZQ_EXPORT int32_t fsReadKB(const int32_t* offset, int32_t* values /* 256 */);
ZQ_EXPORT int32_t fsRequest(int32_t* unused);
ZQ_EXPORT int32_t fsWriteL(const int32_t* offset, const int32_t* value);
ZQ_EXPORT int32_t fsWriteF(const int32_t* offset, const double* value);
ZQ_EXPORT int32_t fsWriteI(const int32_t* offset, const int16_t* value);
ZQ_EXPORT int32_t fsWriteB(const int32_t* offset, const uint8_t* value);
ZQ_EXPORT int32_t fsWriteD(const int32_t* offset, const double* value);
ZQ_EXPORT int32_t fsWriteKB(const int32_t* offset, const int32_t* values /* 256 */);
ZQ_EXPORT int32_t fsGenWrite(const int32_t* offset, const int32_t* size, const double* value);
ZQ_EXPORT int32_t PushRemote(const int32_t* values /* 175 */);
ZQ_EXPORT int32_t fsWriteNetDir(const int32_t* values /* 32 */);
ZQ_EXPORT int32_t PopLocks(int32_t* values /* 15 */);
ZQ_EXPORT int32_t PopRemote(int32_t* values /* 175 */);
ZQ_EXPORT int32_t fsReadNetDir(const int16_t* request, int32_t* values /* 32 */);
ZQ_EXPORT int32_t fsRead256(const int32_t* offset, int32_t* fetched, int32_t* values /* 64 */);
ZQ_EXPORT int32_t fsRead256bis(const int32_t* offset, int32_t* fetched, int32_t* values);
ZQ_EXPORT int32_t fsRead256tris(const int32_t* offset, int32_t* fetched, int32_t* values);
ZQ_EXPORT int32_t fsRead56256(const int32_t* offset, int32_t* fetched, int32_t* values);
ZQ_EXPORT int32_t fsRead57256(const int32_t* offset, int32_t* fetched, int32_t* values);

// Traffic.
ZQ_EXPORT int32_t getTCASHeader(int32_t* count, int32_t* second);
ZQ_EXPORT int32_t getTCAS(const int32_t* entryOffset, int32_t* id, double* lat, double* lon,
                          double* alt, int32_t* heading, int32_t* speed, int32_t* vs);
ZQ_EXPORT int32_t getTCASclose(const int32_t* entryOffset, int32_t* id, double* lat, double* lon,
                               double* alt, int32_t* heading, int32_t* speed, int32_t* vs);
ZQ_EXPORT int32_t getTCASLabel(char* label /* room for 19 bytes */);

// Getters of the flight, engine, radio and autopilot families.
#include "link/getters_exports.h"

// Commands, writers and the getters of the product family's blocks.
#include "link/commands_exports.h"
