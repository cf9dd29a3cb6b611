// Getters of flight, control, attitude and extra values, and the client-mask
// setters fsProgSet/fsProgSetEx. Each is a row of link/getters_table.h; the
// few whose arguments are also inputs are written out below the rows.
// Numbers in U16(row, offset) name the poll row whose read fills the slot.
#include <cmath>

#include "link/getters_table.h"
#include "link/zq_exports.h"

namespace zq::getters {
namespace {

// ---- Conversions ---------------------------------------------------------------

double Lever(double w) {
  return w * 0.0061038881767686015;
}  // percent of lever travel, 1/163.83
double Feet(double metres) {
  return metres * kFeetPerMetre;
}
double InHg(double w) {
  return InchesOfMercury(w);
}

// The word at 0x584A (0x584C) overrides the axis at 0x3328 (0x332A) unless it is 0.
double AxisOverride1(double w) {
  return w != 0 ? w : u16<68, 0x3328>();
}
double AxisOverride2(double w) {
  return w != 0 ? w : u16<68, 0x332A>();
}
double BrakeOrRight(double w) {
  return w != 0 ? w : u16<49, 0x0BCA>();
}

double ShiftedWeight(double) {
  return double(CacheValue<uint32_t, 24, 0x3BFC>() >> 8);
}

double AccelNm(double v) {
  return v * 3600 * 0.00016458196181698485;
}  // per hour, 1/6076
double PerMinute(double v) {
  return v * 60;
}

// Altitude on the co-pilot's altimeter (feet): the aircraft's altitude with
// the pressure difference between the main setting and the co-pilot's.
double CopilotAltitude(double) {
  double h = (u32<93, 0x0574>() + u32<93, 0x0570>() * 2.3283064365386963e-10) * kFeetPerMetre;
  if (h >= 100000) h = u32<93, 0x0574>() * kFeetPerMetre;
  const uint16_t mainSetting = CacheValue<uint16_t, 60, 0x0EC6>();
  if (mainSetting != 0) {
    const int32_t d = int32_t(mainSetting) - int32_t(CacheValue<uint16_t, 71, 0x552E>());
    h = h + d * -1.8450000286102295;
  }
  return h < 100000 ? h : s32<65, 0x3324>();
}

// Slew mode, plus 2 while paused, plus 8 while frozen; a sum above 32 is no state.
double SlewPause(double slew) {
  double s = slew;
  if (CacheValue<uint16_t, 18, 0x0264>() != 0) s += 2.0;
  if (CacheValue<uint8_t, 18, 0x3541>() != 0) s += 8.0;
  return s > 32.0 ? 0.0 : s;
}
// Metres per second x 65536 to knots.
double GroundSpeedKnots(double w) {
  return w * 1.52587890625e-05 * 0.0005399934000840228 * 3600;
}

double NoValue(double) {
  return 0.0;
}

// Low 16 bits of the integer part (a value without one gives 0).
uint16_t Mask16(double v) {
  return uint16_t(Whole(v));
}

int32_t ThrottleState() {
  return CacheValue<uint8_t, 37, 0x0888>();
}

// clang-format off
// ---- Rows ---------------------------------------------------------------------------

constexpr auto kThrottles = Getter(kNoLinkTest, Raise{kDemand0924},
    D(U16(32, 0x0924), Lever), D(U16(32, 0x09BC), Lever), D(U16(32, 0x0A54), Lever));

constexpr auto kGround = Getter(kNoLinkTest, Raise{}, D(U32(23, 0x0020)), D(U32(65, 0x3324)));

constexpr auto kControlsIn = Getter(kNoLinkTest, Raise{kDemand0BC4},
    D(U16(51, 0x0BDC)), D(U16(51, 0x0BD0)), D(S16(48, 0x0BB2)), D(S16(48, 0x0BB6)),
    D(S16(51, 0x0C0A)), D(S16(49, 0x0BC0)), D(U16(51, 0x0BE8)), D(S16(51, 0x0BC4)),
    D(S16(51, 0x0BC6)), D(S16(51, 0x0C08)), D(S16(51, 0x0BC8)), D(S32(22, 0x5420)));

constexpr auto kControls = Getter(kNoLinkTest, Raise{kDemand0BB2},
    D(U16(50, 0x0BE0)), D(S16(48, 0x0BD0)), D(S16(48, 0x0BB2)), D(S16(48, 0x0BB6)),
    D(S16(48, 0x0BBA)), D(S16(49, 0x0BC0)), D(U32(52, 0x0BF0)), D(U16(49, 0x0BC8), BrakeOrRight),
    D(U16(23, 0x029C)), D(S32(22, 0x5424)), D(U8(63, 0x2F80)), D(S32(22, 0x5420)));

constexpr auto kExtras = Getter(kNoLinkTest, Raise{kDemand11BA},
    D(U32(93, 0x0574), Feet), D(U16(74, 0x0C1A)), D(U16(62, 0x11BE)), D(U16(23, 0x0274)));

constexpr auto kExtrasEx = Getter(kNoLinkTest, Raise{kDemand11BA},
    D(F64(62, 0x2E98)), D(F64(62, 0x2EA8)), D(F64(62, 0x2EB8)), D(NoValue));

// The slip byte and the 32-bit value at 0x3101 of the every-poll group.
constexpr auto kSlipAoA = Getter(kNoLinkTest, Raise{}, D(U8(29, 0x036E)), D(S32(50, 0x3101)));

constexpr auto kAngles = Getter(kNoLinkTest, Raise{kDemand11BA},
    D(U16(62, 0x11BE)), D(F64(62, 0x2ED0)), D(F64(62, 0x2ED8)));

constexpr auto kAnglesEx = Getter(kNoLinkTest, Raise{kDemand11BA},
    D(U16(62, 0x11BE)), D(F64(62, 0x2ED0)), D(F64(62, 0x2ED8)), D(U16(62, 0x11BA)));

constexpr auto kElectrical = Getter(kNoLinkTest, Raise{kDemand2834}, D(F64(40, 0x2834)));

constexpr auto kLEFlaps = Getter(kNoLinkTest, Raise{kDemand30E8},
    L(U16(41, 0x30E8)), L(U16(41, 0x30EA)), L(U16(41, 0x30EC)), L(U16(41, 0x30EE)));

constexpr auto kWeights = Getter(kNoLinkTest, Raise{kDemand30C0},
    D(F64(24, 0x30C0)), D(ShiftedWeight), D(F64(24, 0x30C0)), D(U32(24, 0x3BFC)));

constexpr auto kAirbusExtra = Getter(kNoLinkTest, Raise{kDemand48F0},
    L(U16(25, 0x48F0)), L(U16(25, 0x48F2)), L(U16(25, 0x48F6)), L(U16(25, 0x48FC)));

constexpr auto kAirbusExtraEx = Getter(kNoLinkTest, Raise{kDemand48F0},
    L(U16(25, 0x48F0)), L(U16(25, 0x48F2)), L(U16(25, 0x48F6)), L(U16(25, 0x48FC)),
    L(U32(25, 0x5490)));

// Output 5: the poll reads 0x3330 or 0x332E into one slot, by client bit 128.
constexpr auto kAxis = Getter(kLinkTest, Raise{kDemand3328},
    D(U16(68, 0x584A), AxisOverride1), D(U16(68, 0x584C), AxisOverride2), D(U16(68, 0x332C)),
    D(U16(68, 0x310A)), D(U16(68, 0x332E)));

constexpr auto kInterOthers = Getter(kLinkTest, Raise{kDemand3328},
    D(U16(68, 0x5280)), D(U16(52, 0x32FC)), D(U16(70, 0x0D0C)), D(U16(70, 0x0D0C)));

constexpr auto kAxisExtra = Getter(kLinkTest, Raise{kDemand55E0}, D(U16(34, 0x55E8)), D(U16(34, 0x55EA)));

constexpr auto kAccel = Getter(kLinkTest, Raise{kDemand3060},
    D(F64(64, 0x3070), AccelNm), D(F64(64, 0x3068), PerMinute), D(F64(64, 0x3078)), D(F64(64, 0x3070)));

constexpr auto kTrimEx = Getter(kLinkTest, Raise{kDemand2EC0},
    D(F64(69, 0x2EC0)), D(F64(69, 0x2EB0)), D(U16(69, 0x0C04)), D(U16(69, 0x0C02)));

constexpr auto kRealThrottles = Returning(Getter(kLinkTest, Raise{kDemand3330},
    D(U16(37, 0x3330)), D(U16(37, 0x3332)), D(U16(37, 0x3334)), D(U16(37, 0x3336))), ThrottleState);

// Nine words from 0x5910; the word at 0x5912 has no output.
constexpr auto kExtThrottle = Returning(Getter(kLinkTest, Raise{kDemand3330},
    D(U16(37, 0x5910)), D(U16(37, 0x5914)), D(U16(37, 0x5916)), D(U16(37, 0x5918)),
    D(U16(37, 0x591A)), D(U16(37, 0x591C)), D(U16(37, 0x591E)), D(U16(37, 0x5920)),
    D(U16(37, 0x5922))), ThrottleState);

constexpr auto kAllGears = Getter(kLinkTest, Raise{kDemand0BEC},
    D(U32(38, 0x0BEC)), D(U32(38, 0x0BF4)), D(U32(38, 0x0BF0)));

constexpr auto kCopilotAlt = Getter(kLinkTest, Raise{},
    D(CopilotAltitude), D(U16(71, 0x552E), InHg), D(U16(71, 0x5532)));

// The outputs of fsProgSet/fsProgSetEx after their mask argument.
constexpr auto kProgSet = Getter(kLinkTest, Raise{kDemand55B0},
    D(U16(18, 0x05DC), SlewPause), D(U32(23, 0x02B4), GroundSpeedKnots));
constexpr auto kProgSetEx = Getter(kLinkTest, Raise{kDemand55B0},
    D(U16(18, 0x05DC), SlewPause), D(U32(23, 0x02B4), GroundSpeedKnots), D(U16(18, 0x556A)));

// The GPS group without its demand (set from the caller's argument) and output 7.
constexpr auto kGPSData = Getter(kNoLinkTest, Raise{},
    D(U32(42, 0x6004)), D(F64(42, 0x60AC)), D(F64(42, 0x60B4)), D(NoValue), D(F64(42, 0x6058)));

// clang-format on

}  // namespace
}  // namespace zq::getters

using namespace zq;
using namespace zq::getters;

ZQ_EXPORT int32_t fsThrottles(double* a, double* b, double* c) {
  return Run<kThrottles>(a, b, c);
}
ZQ_EXPORT int32_t fsGround(double* a, double* b) {
  return Run<kGround>(a, b);
}

ZQ_EXPORT int32_t fsControlsIn(double* o1, double* o2, double* o3, double* o4, double* o5,
                               double* o6, double* o7, double* o8, double* o9, double* o10,
                               double* o11, double* o12) {
  return Run<kControlsIn>(o1, o2, o3, o4, o5, o6, o7, o8, o9, o10, o11, o12);
}

ZQ_EXPORT int32_t fsControls(double* o1, double* o2, double* o3, double* o4, double* o5, double* o6,
                             double* o7, double* o8, double* o9, double* o10, double* o11,
                             double* o12) {
  return Run<kControls>(o1, o2, o3, o4, o5, o6, o7, o8, o9, o10, o11, o12);
}

ZQ_EXPORT int32_t fsExtras(double* a, double* b, double* c, double* d) {
  return Run<kExtras>(a, b, c, d);
}
ZQ_EXPORT int32_t fsExtrasEx(double* a, double* b, double* c, double* d) {
  return Run<kExtrasEx>(a, b, c, d);
}
ZQ_EXPORT int32_t fsSlipAoA(double* a, double* b) {
  return Run<kSlipAoA>(a, b);
}
ZQ_EXPORT int32_t fsAngles(double* a, double* b, double* c) {
  return Run<kAngles>(a, b, c);
}
ZQ_EXPORT int32_t fsAnglesEx(double* a, double* b, double* c, double* d) {
  return Run<kAnglesEx>(a, b, c, d);
}

// Four arguments, only the first written.
ZQ_EXPORT int32_t fsElectrical(double* a, double*, double*, double*) {
  return Run<kElectrical>(a);
}

ZQ_EXPORT int32_t fsLEFlaps(int32_t* a, int32_t* b, int32_t* c, int32_t* d) {
  return Run<kLEFlaps>(a, b, c, d);
}

ZQ_EXPORT int32_t fsCheck(int32_t* o1, int32_t* engines, int32_t* o3) {
  *o1 = CacheValue<uint16_t, 93, 0x0510>();
  int32_t count = CacheValue<uint16_t, 23, 0x0AEC>();
  if (*engines > 10) count += 10 * CacheValue<uint8_t, 23, 0x0609>();  // with the engine type
  *engines = count;
  *o3 = CacheValue<uint16_t, 93, 0x0514>();
  return 0;
}

ZQ_EXPORT int32_t fsWeights(double* a, double* b, double* c, double* d) {
  return Run<kWeights>(a, b, c, d);
}
ZQ_EXPORT int32_t AirbusExtra(int32_t* a, int32_t* b, int32_t* c, int32_t* d) {
  return Run<kAirbusExtra>(a, b, c, d);
}
ZQ_EXPORT int32_t AirbusExtraEx(int32_t* a, int32_t* b, int32_t* c, int32_t* d, int32_t* e) {
  return Run<kAirbusExtraEx>(a, b, c, d, e);
}
ZQ_EXPORT int32_t fsAxis(double* a, double* b, double* c, double* d, double* e) {
  return Run<kAxis>(a, b, c, d, e);
}
ZQ_EXPORT int32_t fsInterOthers(double* a, double* b, double* c, double* d) {
  return Run<kInterOthers>(a, b, c, d);
}
ZQ_EXPORT int32_t fsAxisExtra(double* a, double* b) {
  return Run<kAxisExtra>(a, b);
}

ZQ_EXPORT int32_t fsGPSData(double* o1, double* o2, double* o3, const double* demandNext,
                            double* o5, double* o6, double* navSource) {
  // The caller's argument sets the demand (0 withdraws one not yet served);
  // a selected navigation source raises it in any case.
  demand[kDemand6004] = FlagFrom(*demandNext);
  Run<kGPSData>(o1, o2, o3, o5, o6);
  const bool gps = CacheValue<uint32_t, 63, 0x132C>() != 0;
  if (gps) demand[kDemand6004] = 1;
  *navSource = gps ? 1.0 : 0.0;
  return 0;
}

ZQ_EXPORT int32_t fsAccel(double* a, double* b, double* c, double* d) {
  if (!fsLinked) return 2;
  demand[kDemand3060] = 1;
  if (CacheValue<uint16_t, 63, 0x3308>() == 1) return 1;  // that simulator has no such values
  return Run<kAccel>(a, b, c, d);
}

ZQ_EXPORT int32_t fsTrimEx(double* a, double* b, double* c, double* d) {
  return Run<kTrimEx>(a, b, c, d);
}
ZQ_EXPORT int32_t fsRealThrottles(double* a, double* b, double* c, double* d) {
  return Run<kRealThrottles>(a, b, c, d);
}
ZQ_EXPORT int32_t ExtThrottle(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6, double* o7, double* o8, double* o9) {
  return Run<kExtThrottle>(o1, o2, o3, o4, o5, o6, o7, o8, o9);
}
ZQ_EXPORT int32_t fsAllGears(double* a, double* b, double* c) {
  return Run<kAllGears>(a, b, c);
}
ZQ_EXPORT int32_t fsCopilotAlt(double* a, double* b, double* c) {
  return Run<kCopilotAlt>(a, b, c);
}

// The new client mask is taken last: it shapes the next poll, not these values.
ZQ_EXPORT int32_t fsProgSet(const double* mask, double* slewPause, double* groundSpeed) {
  const int32_t r = Run<kProgSet>(slewPause, groundSpeed);
  if (r == 0) clientMask = Mask16(*mask);
  return r;
}

ZQ_EXPORT int32_t fsProgSetEx(const double* mask, double* slewPause, double* groundSpeed,
                              double* o4) {
  const int32_t r = Run<kProgSetEx>(slewPause, groundSpeed, o4);
  if (r == 0) clientMask = Mask16(*mask);
  return r;
}
