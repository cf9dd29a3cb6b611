// The getter exports of the flight, engine, radio and autopilot families, as
// the program calls them (included by link/zq_exports.h). Every argument is
// the address of one caller variable of exactly the width given: double
// (8 bytes), int32_t (32-bit) or int16_t (16-bit). Getters read the cache of
// the last poll; those that test the link return 2 while it is down, with
// nothing written; the others return cached values and 0 (unless stated).
#pragma once
#include <cstdint>

#include "link/export.h"

// ---- Flight, controls, attitude, extras ----------------------------------------
ZQ_EXPORT int32_t fsThrottles(double* lever1, double* lever2, double* lever3);
ZQ_EXPORT int32_t fsGround(double* groundElevation, double* altitudeFeet);
// Twelve outputs of one type: the compiler cannot notice two swapped arguments, so the order is
// the caller's responsibility. The same holds for fsControls, whose signature is identical.
ZQ_EXPORT int32_t fsControlsIn(double* o1, double* o2, double* o3, double* o4, double* o5,
                               double* o6, double* o7, double* o8, double* o9, double* o10,
                               double* o11, double* o12);
ZQ_EXPORT int32_t fsControls(double* o1, double* o2, double* o3, double* o4, double* o5, double* o6,
                             double* o7, double* o8, double* o9, double* o10, double* o11,
                             double* o12);
ZQ_EXPORT int32_t fsExtras(double* altitudeFeet, double* o2, double* o3, double* o4);
ZQ_EXPORT int32_t fsExtrasEx(double* o1, double* o2, double* o3, double* o4);
ZQ_EXPORT int32_t fsSlipAoA(double* o1, double* o2);
ZQ_EXPORT int32_t fsAngles(double* o1, double* o2, double* o3);
ZQ_EXPORT int32_t fsAnglesEx(double* o1, double* o2, double* o3, double* o4);
// The parameters named as unused still hold their places in the call, so a caller has to pass four
// arguments.
ZQ_EXPORT int32_t fsElectrical(double* o1, double* unused2, double* unused3, double* unused4);
// These outputs are 32-bit integers among neighbours that take doubles, so a caller that binds the
// exports by hand has to change the variable type here.
ZQ_EXPORT int32_t fsLEFlaps(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4);
// `engines` is read first: 11 or more asks for the engine type too.
ZQ_EXPORT int32_t fsCheck(int32_t* o1, int32_t* engines, int32_t* o3);
ZQ_EXPORT int32_t fsWeights(double* o1, double* o2, double* o3, double* o4);
ZQ_EXPORT int32_t AirbusExtra(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4);
ZQ_EXPORT int32_t AirbusExtraEx(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5);
ZQ_EXPORT int32_t fsAxis(double* o1, double* o2, double* o3, double* o4, double* o5);
ZQ_EXPORT int32_t fsInterOthers(double* o1, double* o2, double* o3, double* o4);
ZQ_EXPORT int32_t fsAxisExtra(double* o1, double* o2);
// `demandNext` is an input: its integer part sets the group's demand.
ZQ_EXPORT int32_t fsGPSData(double* o1, double* o2, double* o3, const double* demandNext,
                            double* o5, double* o6, double* navSource);
// 1 with nothing written while the simulator-version word is 1.
ZQ_EXPORT int32_t fsAccel(double* o1, double* o2, double* o3, double* o4);
ZQ_EXPORT int32_t fsTrimEx(double* o1, double* o2, double* o3, double* o4);
// These two return the byte at 0x0888 (0 to 255) while linked.
ZQ_EXPORT int32_t fsRealThrottles(double* o1, double* o2, double* o3, double* o4);
// Because the result is a data byte while linked, a nonzero return from this getter or
// fsRealThrottles does not by itself mean failure.
ZQ_EXPORT int32_t ExtThrottle(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6, double* o7, double* o8, double* o9);
ZQ_EXPORT int32_t fsAllGears(double* o1, double* o2, double* o3);
ZQ_EXPORT int32_t fsCopilotAlt(double* altitudeFeet, double* settingInHg, double* o3);
// `mask` is an input: the client mask for every later poll.
ZQ_EXPORT int32_t fsProgSet(const double* mask, double* slewPause, double* groundSpeedKt);
// The mask is an input here too, as its const shows. It also changes what other getters deliver:
// bit 64 switches sources in fsEngines, fsEngines34 and fsOils, and bit 4 or 32 is needed for the
// first seven outputs of fsRemoteCDU. A mask of 68 (64 + 4) turns on both effects.
ZQ_EXPORT int32_t fsProgSetEx(const double* mask, double* slewPause, double* groundSpeedKt,
                              double* o4);

// ---- Engines, fuel, oil, hydraulics, propellers ------------------------------------
ZQ_EXPORT int32_t fsEngines(double* o1, double* o2, double* o3, double* o4, double* o5, double* o6,
                            double* o7, double* o8, double* o9, double* o10, double* o11,
                            double* o12, double* o13);
// o2 is a percentage only while client bit 64 is clear; with the bit set it is an unscaled 32-bit
// value.
ZQ_EXPORT int32_t fsEngines34(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6, double* o7, double* o8);
ZQ_EXPORT int32_t fsEnginesRJ(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6, double* o7, double* o8);
ZQ_EXPORT int32_t fsEnginesRJ34(double* o1, double* o2, double* o3, double* o4, double* o5,
                                double* o6, double* o7, double* o8);
// `bits` is a whole number from 0 to 4095 held in a double, so convert it to an integer before
// testing single bits. o3 is 0 or 1.
ZQ_EXPORT int32_t fsEnginesFlags(double* bits, double* o2, double* o3);
// Each output is a mask from 0 to 15, engine 1 in bit 1 and engine 4 in bit 8. Exactly two bytes
// are written through each pointer, so the upper half of a 32-bit variable would keep its old
// contents.
ZQ_EXPORT int32_t fsStarterFlags(int16_t* o1, int16_t* o2, int16_t* o3);
// o1 is the fuel weight in pounds per gallon and the other three are tank capacities, so o1 times
// a capacity gives the weight of that tank when full.
ZQ_EXPORT int32_t fsFuelTanks(double* o1, double* o2, double* o3, double* o4);
// Weights in pounds and percentages alternate: o1, o3 and o5 are weights, o2, o4 and o6
// percentages.
ZQ_EXPORT int32_t fsFuelEx(double* o1, double* o2, double* o3, double* o4, double* o5, double* o6);
// Gives the single weights that fsFuelEx adds up: o1 + o2 is its o1, o3 + o4 its o3, and o5 + o6
// its o5.
ZQ_EXPORT int32_t fsFuelExEx(double* o1, double* o2, double* o3, double* o4, double* o5,
                             double* o6);
// What o5 to o8 hold depends on client bit 64, so a caller has to read them according to the mask
// it set.
ZQ_EXPORT int32_t fsOils(double* o1, double* o2, double* o3, double* o4, double* o5, double* o6,
                         double* o7, double* o8);
// The cached words go out unconverted and unsigned: four 32-bit values for engines 1 to 4, then
// four 16-bit values in the same engine order.
ZQ_EXPORT int32_t fsOilsExtra(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6, double* o7, double* o8);
// o1 to o4 can come from the family's block instead of the engine records, while o5 to o8 stay
// with the engine records.
ZQ_EXPORT int32_t fsHydraulics(double* o1, double* o2, double* o3, double* o4, double* o5,
                               double* o6, double* o7, double* o8);
ZQ_EXPORT int32_t fsEPR(double* o1, double* o2, double* o3, double* o4);
ZQ_EXPORT int32_t fsPropRpm(double* o1, double* o2, double* o3, double* o4);
ZQ_EXPORT int32_t fsPropRpmPct(double* o1, double* o2, double* o3, double* o4);
// Integer and double outputs are mixed, so a shifted argument would write 8 bytes into a 4-byte
// variable. o1 and o12 are bit sums; o10 joins two words as high and low byte.
ZQ_EXPORT int32_t fsGAStuff(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5,
                            double* o6, double* o7, double* o8, double* o9, int32_t* o10,
                            int32_t* o11, int32_t* o12, double* o13, int32_t* o14, int32_t* o15,
                            int32_t* o16, double* o17, double* o18, double* o19);
// Returns the same three slots as o17 to o19 of fsGAStuff, for callers that do not want the full
// set.
ZQ_EXPORT int32_t fsGAStuffEx(double* o1, double* o2, double* o3);
// The order differs from fsGAStuffEx: o2 and o3 here are its o3 and o1, and o1 here is a value
// that the other two getters do not return.
ZQ_EXPORT int32_t fsGAStuffEx2(double* o1, double* o2, double* o3);

// ---- Radios, navigation, ILS, weather, time --------------------------------------------
ZQ_EXPORT int32_t fsComXpdr(double* com, double* xpdr);
ZQ_EXPORT int32_t fsComXpdrEx(double* com, double* xpdr, double* o3, double* adf2);
ZQ_EXPORT int32_t fsAdf2(double* frequency, double* bearing);
// o3, o4, o11 and o12 are 32-bit integers; the other fourteen outputs are doubles.
ZQ_EXPORT int32_t fsNavs(double* o1, double* o2, int32_t* o3, int32_t* o4, double* o5, double* o6,
                         double* o7, double* o8, double* o9, double* o10, int32_t* o11,
                         int32_t* o12, double* o13, double* o14, double* o15, double* o16,
                         double* o17, double* o18);
ZQ_EXPORT int32_t fsLoc2(double* o1, double* o2, double* o3, double* o4);
ZQ_EXPORT int32_t fsNavIDs(double* id1, double* id2, double* id3);
ZQ_EXPORT int32_t fsStandby(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5,
                            int32_t* o6, int32_t* o7, int32_t* o8);
ZQ_EXPORT int32_t fsILS(double* lat, double* lon, double* altFeet, double* course, double* slope);
ZQ_EXPORT int32_t fsILSEx(double* lat, double* lon, double* altFeet, double* course, double* slope,
                          double* gsLat, double* gsLon);
ZQ_EXPORT int32_t fsILS2Ex(double* lat, double* lon, double* altFeet, double* course, double* slope,
                           double* gsLat, double* gsLon);
ZQ_EXPORT int32_t fsWind(double* direction, double* speed);
ZQ_EXPORT int32_t LayerTop(double* feet);
ZQ_EXPORT int32_t fsWX(double* a, double* b);
// `layer` is read and written: the layer number in, the next number out.
ZQ_EXPORT int32_t fsWXCheck(double* a, double* b, double* top, int32_t* layer);
ZQ_EXPORT int32_t fsWXLayer(double* a, double* b, double* o3, int32_t* layer);
ZQ_EXPORT int32_t fsReadTime(int32_t* o1);
ZQ_EXPORT int32_t fsTime(double* o1, double* o2, double* o3, double* o4);

// ---- Autopilot, mode-control panel, CDU, panel words ----------------------------------------
ZQ_EXPORT int32_t fsAutoPilotRead(double* master, double* holds, double* heading, double* altitude,
                                  double* vs, double* speedModes, double* airspeed, double* mach);
// Tests the link, so check for 2 before using the variables: they keep whatever they held before
// the call. fsModesRead below does not test it and returns 0 with cached words even while the link
// is down.
ZQ_EXPORT int32_t fsAPModesRead(double* o1, double* o2, double* o3);
ZQ_EXPORT int32_t fsModesRead(double* o1, double* o2, double* o3);
ZQ_EXPORT int32_t fsEnginesWarn(int32_t* o1, int32_t* o2, int32_t* o3);
ZQ_EXPORT int32_t fsMCPModes(double* o1, double* o2, double* o3, double* o4, double* o5);
ZQ_EXPORT int32_t fsThrust(int32_t* o1, int32_t* o2, int32_t* o3);
ZQ_EXPORT int32_t fsMCPFlags(int32_t* o1);
// Delivers the same word as o3 of fsModesRead, but reports a lost link with 2 instead of handing
// out the cached value.
ZQ_EXPORT int32_t fsMCPSwitch(double* o1);
ZQ_EXPORT int32_t fsCDUModes(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5,
                             int32_t* o6);
ZQ_EXPORT int32_t fsCDUData(int32_t* o1, int32_t* o2);
ZQ_EXPORT int32_t fsCDUExtras(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4);
ZQ_EXPORT int32_t fsCDUPath(int32_t* o1);
ZQ_EXPORT int32_t fsPanelRead(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6, double* o7, double* o8);
ZQ_EXPORT int32_t fsPanelReadEx(double* o1, double* o2, double* o3, double* o4, double* o5,
                                double* o6, double* o7, double* o8);
ZQ_EXPORT int32_t fsCheckMessage(int32_t* o1);
ZQ_EXPORT int32_t fsTick(double* o1);
ZQ_EXPORT int32_t fsTickMenu(double* o1, double* o2);
ZQ_EXPORT int32_t fsMCPFlips(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4);
ZQ_EXPORT int32_t fsMCPInputs(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5);
ZQ_EXPORT int32_t zqKeyIn(double* o1, double* o2, double* o3);
// Returns the simulator-version word + 100 (2 when unlinked).
ZQ_EXPORT int32_t zqVersions(double* o1, double* o2, double* o3);
// Getting 0 back does not prove that o1 to o7 are fresh, because their fetch depends on the client
// mask; only o8 is independent of it.
ZQ_EXPORT int32_t fsRemoteCDU(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6, double* o7, double* o8);
// Shares one fetched group with zqCDUValues, so both sets of values come from the same poll row.
ZQ_EXPORT int32_t fsZQSpeeds(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5,
                             int32_t* o6);
ZQ_EXPORT int32_t zqCDUValues(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5,
                              int32_t* o6);
ZQ_EXPORT int32_t fsStandAlone(double* o1, double* o2, double* o3, double* o4);
// Returns 1 on every call.
ZQ_EXPORT int32_t fsStbyGauges(double* o1, double* o2);
// Both outputs belong to a group that is fetched on demand, so the first call may show values from
// before the demand was raised.
ZQ_EXPORT int32_t MCPFlowRead(double* o1, double* o2);
// Touches neither argument; only reports the link.
ZQ_EXPORT int32_t MCPFlow(const void* unused1, const void* unused2);
