// The command, writer and product-family exports, as the program and the
// family's other clients call them (included by link/zq_exports.h). Every
// argument is the address of one caller variable of exactly the width given:
// double (8 bytes), int32_t, int16_t or a byte; "8 bytes" arguments are
// copied unchanged (the callers pass Doubles).
//
// Commands and writers either stage their values for the next fsReadData or
// queue their write records at once for the next exchange of any kind; none
// waits for an exchange. Results: 0 staged or queued, 1 a record could not be
// queued (nothing of the call was queued then), 2 not linked (nothing done).
#pragma once
#include <cstdint>

#include "link/export.h"

// ---- Commands: autopilot, modes, throttles, family blocks -----------------------------
// Staged for the next poll.
ZQ_EXPORT int32_t setAPHdg(const double* headingDeg);
ZQ_EXPORT int32_t setAPAlt(const int32_t* altitudeFeet);  // taken unsigned
ZQ_EXPORT int32_t setAPVS(const int16_t* feetPerMinute);
ZQ_EXPORT int32_t setAPIAS(const double* knots);
ZQ_EXPORT int32_t setAPMach(const double* mach);
ZQ_EXPORT int32_t setAPFlags(const uint8_t* flags);
ZQ_EXPORT int32_t myAPHdgControls(const double* bytes8, const double* a2, const double* a3,
                                  const double* a4, const double* a5, const double* a6,
                                  const double* a7, const double* a8, const double* a9,
                                  const double* a10);
ZQ_EXPORT int32_t myAPAltControls(const double* bytes8, const double* a2, const double* a3,
                                  const double* a4, const double* a5, const double* a6,
                                  const double* a7, const double* a8, const double* a9,
                                  const double* a10);
ZQ_EXPORT int32_t fsAPModesSet(const double* m1, const double* m2, const double* m3);
ZQ_EXPORT int32_t fsN1LimitsSet(const int16_t* limit1, const int16_t* limit2);  // no link test
// Returns the staged lever word (0 to 65535), or 2 while unlinked.
ZQ_EXPORT int32_t fsThrottleSet(const double* percent);
ZQ_EXPORT int32_t zqSetFix(const double* lat, const double* lon, const double* alt);
ZQ_EXPORT int32_t setQVTRWaypoint(const double* v1, const double* v2, const double* v3,
                                  const double* v4);
ZQ_EXPORT int32_t zqSimOverride(const double* code, const double* bytes8a, const double* bytes8b,
                                const double* bytes8c, const double* f1, const double* f2,
                                const double* f3);
// Queued at once.
ZQ_EXPORT int32_t setAPAltHold(const double* value);
ZQ_EXPORT int32_t setAPHdgHold(const double* value);
ZQ_EXPORT int32_t setAPMaster(const double* value);
ZQ_EXPORT int32_t setAPAT(const double* value);
ZQ_EXPORT int32_t setAPTOGA(const double* value);
ZQ_EXPORT int32_t setAPATMode(const double* mode);
ZQ_EXPORT int32_t setNDCaptain(const double* value);
ZQ_EXPORT int32_t setNDCopilot(const double* value);
ZQ_EXPORT int32_t fsModesSet(const double* m1, const double* m2, const double* m3);
// Do nothing and return 0. setPage's entry point also answers to fsAPAltSet,
// fsAPHdgSet, fsAPSpeedSet and fsAPVSSet.
ZQ_EXPORT int32_t fsAutoPilotSet(const int32_t* v1, const int32_t* v2, const int32_t* v3,
                                 const int32_t* v4, const int32_t* v5, const int32_t* v6,
                                 const int32_t* v7, const int32_t* v8);
ZQ_EXPORT int32_t setPage(const int32_t* unused);
ZQ_EXPORT int32_t fsAPAltSet(const int32_t* unused);
ZQ_EXPORT int32_t fsAPHdgSet(const int32_t* unused);
ZQ_EXPORT int32_t fsAPSpeedSet(const int32_t* unused);
ZQ_EXPORT int32_t fsAPVSSet(const int32_t* unused);

// ---- Writers: position, flight state, engines, control axes ---------------------------
ZQ_EXPORT int32_t fsWriteLatLon(const double* latDeg, const double* lonDeg);
// selector exactly 99.0: `speed` is the indicated airspeed in knots; any other
// selector: `speed` and `selector` go whole to 0x0558 and 0x055C.
ZQ_EXPORT int32_t fsWritePos(const double* latDeg, const double* lonDeg, const double* altFeet,
                             const double* headingDeg, const double* speed,
                             const double* selector);
// The last two arguments are passed by value and not used.
ZQ_EXPORT int32_t fsWriteData(const double* latDeg, const double* lonDeg, const double* altFeet,
                              const double* headingDeg, const double* pitchDeg,
                              const double* bankDeg, const double* iasKt, const double* tasKt,
                              const double* groundSpeedKt, const double* vsFpm,
                              const double* radioAltFeet, const double* mach, int32_t unused13,
                              int32_t unused14);
// Engines 1 and 2: N1, N2, N1, N2 (percent); 7 and 11 fuel flow (8 bytes
// copied); 8 and 12 exhaust gas temperature; 13 total air temperature (deg C).
ZQ_EXPORT int32_t fsWriteEngines(const double* n1Eng1, const double* n2Eng1,
                                 const double* n1Eng2, const double* n2Eng2, const double* unused5,
                                 const double* unused6, const double* flowEng1,
                                 const double* egtEng1, const double* unused9,
                                 const double* unused10, const double* flowEng2,
                                 const double* egtEng2, const double* tatC);
// Engines 3 and 4: N1, N2, N1, N2; 8 and 12 exhaust gas temperature.
ZQ_EXPORT int32_t fsWriteEngines34(const double* n1Eng3, const double* n2Eng3,
                                   const double* n1Eng4, const double* n2Eng4,
                                   const double* unused5, const double* unused6,
                                   const double* unused7, const double* egtEng3,
                                   const double* unused9, const double* unused10,
                                   const double* unused11, const double* egtEng4,
                                   const double* unused13);
// Staged for the next poll.
ZQ_EXPORT int32_t setElevAxis(const int16_t* trim, const int16_t* elevator);
ZQ_EXPORT int32_t setElevAxisEx(const int16_t* elevator, const int16_t* unused);
ZQ_EXPORT int32_t setAileAxis(const int16_t* aileron, const int16_t* rudder);

// ---- Getters of the product family's blocks and simulator-specific values -------------
ZQ_EXPORT int32_t zqGetFix(double* lat, double* lon, double* alt);
ZQ_EXPORT int32_t zqFBW(double* o1);
ZQ_EXPORT int32_t zqMip(double* o1, double* o2, double* o3, double* o4);
ZQ_EXPORT int32_t zqMipFBW(double* o1, double* o2, double* o3, double* o4);
ZQ_EXPORT int32_t zqTempQNH(int32_t* o1, int32_t* o2);
ZQ_EXPORT int32_t zqSoundsData(double* o1, double* o2, double* o3, double* o4, double* o5,
                               double* o6);
ZQ_EXPORT int32_t zqSystemsData(double* o1, double* o2, double* o3);
ZQ_EXPORT int32_t zqInstData(double* o1, double* o2, double* o3);
ZQ_EXPORT int32_t zqDimmer(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5,
                           int32_t* o6);
ZQ_EXPORT int32_t zqDimmer2(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5,
                            int32_t* o6);
ZQ_EXPORT int32_t fsOverrides(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6, double* o7, double* o8, double* o9, double* o10,
                              double* o11);
ZQ_EXPORT int32_t zqSelex(double* o1, double* o2, double* o3);
ZQ_EXPORT int32_t zqBrakes(double* o1, double* o2, double* o3, double* o4, double* o5,
                           double* o6, double* o7);
ZQ_EXPORT int32_t zqAutopilot(double* o1, double* o2, double* o3, double* o4);
ZQ_EXPORT int32_t zqFDValues(double* o1, double* o2, double* o3);
ZQ_EXPORT int32_t zqFailures(double* o1, double* o2, double* o3, double* o4, double* o5);
ZQ_EXPORT int32_t zqFailFlags(double* o1, double* o2, double* o3, double* o4);
ZQ_EXPORT int32_t getSimulator(double* version, double* interfaceVersion, double* o3, double* o4,
                               double* o5, double* o6);
ZQ_EXPORT int32_t getQVTRWaypoint(double* o1, double* o2, double* o3, double* o4);
ZQ_EXPORT int32_t getQVTRSettings(double* o1, double* o2, double* o3, double* o4);
ZQ_EXPORT int32_t getQVTRFlags(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4);
ZQ_EXPORT int32_t fsxNew(int32_t* o1, double* o2, double* o3);
ZQ_EXPORT int32_t fsExtendXP(double* o1, double* o2, double* o3);
ZQ_EXPORT int32_t xpAutopilot(double* o1, double* o2);
// 24 outputs: for each of the eight entries at 0x7010 + 16 x i, its first
// three 32-bit values.
ZQ_EXPORT int32_t xpAI(double* v1, double* v2, double* v3, double* v4, double* v5, double* v6,
                       double* v7, double* v8, double* v9, double* v10, double* v11, double* v12,
                       double* v13, double* v14, double* v15, double* v16, double* v17,
                       double* v18, double* v19, double* v20, double* v21, double* v22,
                       double* v23, double* v24);
ZQ_EXPORT int32_t gaTest(int32_t* o1);
