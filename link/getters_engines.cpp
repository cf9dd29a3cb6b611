// Getters of engines, fuel tanks, oil, hydraulics, propellers and the
// general-aviation value set. Engine records lie 0x98 bytes apart (engine 1
// at 0x088C, 2 at 0x0924, 3 at 0x09BC, 4 at 0x0A54). Numbers in U16(row,
// offset) name the poll row whose read fills the slot.
#include "link/getters_table.h"
#include "link/zq_exports.h"

namespace zq::getters {
namespace {

// ---- Conversions ---------------------------------------------------------------

inline constexpr double kEngineWord = double(0.006103888f);  // 16384 = 100 percent
inline constexpr double kTemperatureWord = double(float(1 / 19.06));
// The two asserts pin the factors to their exact double values, so an edit that alters the
// rounding stops the build instead of shifting the readings.
static_assert(kEngineWord == 0.006103888154029846);
static_assert(kTemperatureWord == 0.05246589705348015);

// 8192 gives about 50.003 and 16384 about 100.006. Nothing is clamped or folded, so a word above
// 16384 reads as more than 100 percent.
double Percent(double w) {
  return w * kEngineWord;
}
double Temperature(double w) {
  return w * kTemperatureWord;
}
// The first factor is 1/16384, so a word of 16384 gives 1.6 and 8192 gives 0.8.
double Pressure(double w) {
  return w * 6.103515625e-05 * double(1.6f);
}  // EPR

// Total air temperature in degrees C from a signed 8.8 word; 128.0 stays.
double AirTemperature(double w) {
  // Dividing by 256 leaves the top byte as whole degrees: 5120 is 20, and 65280 is 255, which the
  // next line turns into -1.
  const double t = w * 0.00390625;
  return t > 128.0 ? t - 256.0 : t;
}

// A word above 32768 is negative (32768 itself stays positive).
double SignedFold(double w) {
  return w > 32768 ? w - 65536 : w;
}

// Fuel: a tank's level is a fraction of capacity x 128 x 65536; the weight
// per gallon is pounds x 256. The capacity counts with its low 16 bits,
// except the second centre tank's, which counts whole.
double PoundsPerGallon() {
  return u16<47, 0x0AF4>() * 0.00390625;
}
// The two constants together come to about 1/(128 x 65536), so the level becomes a fraction of the
// tank. A tank of 1000 gallons at 6.7 pounds per gallon with level 4194304 is half full and weighs
// about 3350 pounds.
double Weight(double capacity, double level) {
  return ((capacity * PoundsPerGallon()) * (level * 0.0011920930123587973)) * 0.0001;
}
// The same fraction times 100: level 4194304 gives about 50. Neither the capacity nor the weight
// per gallon enters.
double Percentage(double level) {
  return (level * 0.0011920930123587973) * 0.01;
}

// The addresses are template arguments, so each tank gets a function of its own that a row can
// name like any conversion. The argument is ignored, and its default lets LeftOuter and the other
// sums call it with none. The capacity is read as a 16-bit word, so 70000 gallons would count as
// 4464.
template <uint32_t Level, uint32_t Capacity>
double TankWeight(double = 0) {
  return Weight(u16<47, Capacity>(), u32<47, Level>());
}
double SecondCentreWeight(double = 0) {
  return Weight(u32<47, 0x1248>(), u32<47, 0x1244>());
}
double FuelPerGallon(double) {
  return PoundsPerGallon();
}

double LeftOuter(double) {
  return TankWeight<0x0B84, 0x0B88>() + TankWeight<0x0B8C, 0x0B90>();
}
double RightOuter(double) {
  return TankWeight<0x0B9C, 0x0BA0>() + TankWeight<0x0BA4, 0x0BA8>();
}
double Centre(double) {
  return TankWeight<0x0B74, 0x0B78>() + SecondCentreWeight();
}

// With client bit 64 the poll reads these values every time in a group of
// its own (row 55); otherwise they come with the engine-detail group (row 45).
double Engine1Flow(double) {
  // The two rows are separate slots for one address. The mask decides which of them the poll
  // fills, so this choice has to match the poll's; the other slot may be out of date.
  return clientMask & 64 ? f64<55, 0x0918>() : f64<45, 0x0918>();
}
double Engine2Flow(double) {
  return clientMask & 64 ? f64<55, 0x09B0>() : f64<45, 0x09B0>();
}
// With bit 64 the row's own word is dropped and the 32-bit value at 0x0908 goes out without
// percent scaling, so the scale of this output depends on the mask.
double Engine4Word(double w) {
  return clientMask & 64 ? u32<46, 0x0908>() : Percent(w);
}

// Packs twelve tests into one number, three groups of four with engine 1 in the lowest bit of
// each. Bits 1 to 8 test the first word of each engine record, 16 to 128 the word 0x26 bytes
// further on, and 256 to 2048 the word 4 bytes on.
double LeverFlags(double) {
  double bits = 0.0;
  if (u16<31, 0x088C>() > 16384) bits += 1;  // a reverse lever counts too
  if (u16<32, 0x0924>() > 16384) bits += 2;
  if (u16<32, 0x09BC>() > 16384) bits += 4;
  if (u16<32, 0x0A54>() > 16384) bits += 8;
  if (u16<32, 0x08B2>() != 0) bits += 16;
  if (u16<32, 0x094A>() != 0) bits += 32;
  if (u16<32, 0x09E2>() != 0) bits += 64;
  if (u16<32, 0x0A7A>() != 0) bits += 128;
  // This group has the opposite sense: a bit is set when the word is 0. If these four words are 0
  // and no test above holds, the result is 256 + 512 + 1024 + 2048 = 3840.
  if (u16<32, 0x0890>() == 0) bits += 256;
  if (u16<32, 0x0928>() == 0) bits += 512;
  if (u16<32, 0x09C0>() == 0) bits += 1024;
  if (u16<32, 0x0A58>() == 0) bits += 2048;
  return bits;
}
double NonZero(double v) {
  return v != 0 ? 1.0 : 0.0;
}

// Oil words: the family's block replaces four of them unless its word is 0.
double Oil(double engine, double replacement) {
  return replacement != 0 ? replacement : engine;
}
double Oil1(double w) {
  // The fold comes after the choice, so a replacement is treated as signed too: 0x5854 holding
  // 65535 gives -1 whatever the engine word says.
  return SignedFold(Oil(w, u16<35, 0x5854>()));
}
double Oil2(double w) {
  return Oil(w, u16<35, 0x5852>());
}
double Oil3(double w) {
  return SignedFold(Oil(w, u16<35, 0x5858>()));
}
double Oil4(double w) {
  return Oil(w, u16<35, 0x5856>());
}
double Oil5(double w) {
  // With bit 64 the output leaves the engine 3 word named in its row and shows engine 1's word at
  // 0x08C0 divided by 1024, so 2048 gives 2.0. Oil6 to Oil8 change their source under the same
  // bit.
  return clientMask & 64 ? u16<55, 0x08C0>() * 0.0009765625 : SignedFold(w);
}
double Oil6(double w) {
  return clientMask & 64 ? u16<55, 0x0958>() * 0.0009765625 : w;
}
double Oil7(double w) {
  return clientMask & 64 ? f64<55, 0x37F0>() : SignedFold(w);
}
double Oil8(double w) {
  return clientMask & 64 ? f64<55, 0x3730>() : w;
}

// Hydraulic pressures: the family's four words, unless all four are 0.
bool FamilyHydraulics() {
  // The four words are judged as a set so that a real 0 can be shown: with 0x55E0 at 0 and 0x55E2
  // at 3000, Hydraulic1 returns 0 and not the engine's word. Testing each word alone would mix the
  // two sources.
  return u16<34, 0x55E0>() != 0 || u16<34, 0x55E2>() != 0 || u16<34, 0x55E4>() != 0 ||
         u16<34, 0x55E6>() != 0;
}
double Hydraulic1(double w) {
  return FamilyHydraulics() ? u16<34, 0x55E0>() : w;
}
double Hydraulic2(double w) {
  return FamilyHydraulics() ? u16<34, 0x55E2>() : w;
}
double Hydraulic3(double w) {
  return FamilyHydraulics() ? u16<34, 0x55E4>() : w;
}
double Hydraulic4(double w) {
  return FamilyHydraulics() ? u16<34, 0x55E6>() : w;
}

// General-aviation set.
template <class T, int Row, uint32_t Offset>
bool Bit(unsigned n) {
  // n counts from the lowest bit and has to stay below the width of T. For a slot holding 6, bit 0
  // is false and bit 1 true.
  return (CacheValue<T, Row, Offset>() >> n) & 1;
}
// Only the named bit of a slot counts, so a slot holding 2 does not set a flag that tests bit 0.
// The word at 0x3125 serves twice, its bit 0 as 8 and its bit 1 as 256. No test adds 512, so that
// bit stays clear.
double SwitchBits(double) {
  double s = 0;
  if (Bit<uint8_t, 50, 0x3101>(0)) s += 1;
  if (Bit<uint8_t, 50, 0x3102>(0)) s += 2;
  if (Bit<uint8_t, 50, 0x3103>(0)) s += 4;
  if (Bit<uint16_t, 55, 0x3125>(0)) s += 8;
  if (Bit<uint16_t, 55, 0x08B2>(0)) s += 16;
  if (Bit<uint8_t, 55, 0x028C>(0)) s += 32;
  if (Bit<uint8_t, 55, 0x0281>(0)) s += 64;
  if (Bit<uint8_t, 55, 0x0280>(0)) s += 128;
  if (Bit<uint16_t, 55, 0x3125>(1)) s += 256;
  if (Bit<uint8_t, 55, 0x0B6A>(0)) s += 1024;
  if (Bit<uint8_t, 55, 0x0B71>(0)) s += 2048;
  if (Bit<uint8_t, 55, 0x0B73>(0)) s += 4096;
  if (Bit<uint32_t, 53, 0x3B78>(0)) s += 8192;
  if (Bit<uint32_t, 53, 0x3AB8>(0)) s += 16384;
  return s;
}
double MagnetoWord(double low) {
  // The row passes the word at 0x0892 as low, and the word at 0x092A, the same field one engine
  // record on, moves up by a byte: 3 there and 2 in low give 770. The two parts stay separable
  // only while low is below 256.
  return u16<55, 0x092A>() * 256 + low;
}
double LightBits(double) {
  // The sum starts at 1, so the result is never 0; with 0x0778 and 0x0780 on it is 1 + 2 + 16 =
  // 19.
  double s = 1;
  if (Bit<uint32_t, 53, 0x0778>(0)) s += 2;
  if (Bit<uint32_t, 53, 0x0784>(0)) s += 4;
  if (Bit<uint32_t, 53, 0x0788>(0)) s += 8;
  if (Bit<uint32_t, 53, 0x0780>(0)) s += 16;
  return s;
}

// clang-format off
// ---- Rows ---------------------------------------------------------------------------

constexpr auto kEngines = Getter(kNoLinkTest, Raise{kDemand0898, kDemand0AF4},
    D(U16(33, 0x0898), Percent), D(U16(33, 0x0896), Percent), D(U16(33, 0x0930), Percent),
    D(U16(33, 0x092E), Percent), D(TankWeight<0x0B7C, 0x0B80>), D(U32(47, 0x0B7C), Percentage),
    D(Engine1Flow), D(U16(43, 0x08BE), Temperature), D(TankWeight<0x0B94, 0x0B98>),
    D(U32(47, 0x0B94), Percentage), D(Engine2Flow), D(U16(45, 0x0956), Temperature),
    D(U16(63, 0x11D0), AirTemperature));

constexpr auto kEngines34 = Getter(kNoLinkTest, Raise{kDemand55E0},
    D(U16(45, 0x09C8), Percent), D(U16(45, 0x0A60), Engine4Word), D(U16(45, 0x09C6), Percent),
    D(U16(45, 0x0A5E), Percent), D(F64(45, 0x0A48)), D(U16(45, 0x09EE), Temperature),
    D(F64(45, 0x0AE0)), D(U16(45, 0x0A86), Temperature));

// Outputs 4 and 8 come from the pair that the engine-detail group reads in
// any case (row 145); fsEnginesRJ34 reads the pair fetched with 0x2228.
constexpr auto kEnginesRJ = Getter(kNoLinkTest, Raise{kDemand2028},
    D(F64(45, 0x08E8)), D(F64(45, 0x2038)), D(F64(45, 0x2028)), D(F64(145, 0x37E8)),
    D(F64(45, 0x0980)), D(F64(45, 0x2138)), D(F64(45, 0x2128)), D(F64(145, 0x3728)));

constexpr auto kEnginesRJ34 = Getter(kNoLinkTest, Raise{kDemand2228},
    D(F64(45, 0x0A18)), D(F64(45, 0x2238)), D(F64(45, 0x2228)), D(F64(45, 0x37E8)),
    D(F64(45, 0x0AB0)), D(F64(45, 0x2338)), D(F64(45, 0x2328)), D(F64(45, 0x3728)));

constexpr auto kEnginesFlags = Getter(kNoLinkTest, Raise{kDemand0924},
    D(LeverFlags), D(U16(32, 0x09C0)), D(U32(32, 0x0BCC), NonZero));

constexpr auto kFuelTanks = Getter(kNoLinkTest, Raise{kDemand0AF4},
    D(FuelPerGallon), D(U16(47, 0x0B80)), D(U16(47, 0x0B98)), D(U16(47, 0x0B78)));

// Each weight covers two tanks, but the percentage after it comes from the first of the two alone.
constexpr auto kFuelEx = Getter(kNoLinkTest, Raise{kDemand0AF4},
    D(LeftOuter), D(U32(47, 0x0B84), Percentage), D(RightOuter), D(U32(47, 0x0B9C), Percentage),
    D(Centre), D(U32(47, 0x0B74), Percentage));

constexpr auto kFuelExEx = Getter(kNoLinkTest, Raise{kDemand0AF4},
    D(TankWeight<0x0B84, 0x0B88>), D(TankWeight<0x0B8C, 0x0B90>), D(TankWeight<0x0B9C, 0x0BA0>),
    D(TankWeight<0x0BA4, 0x0BA8>), D(TankWeight<0x0B74, 0x0B78>), D(SecondCentreWeight));

constexpr auto kOils = Getter(kNoLinkTest, Raise{kDemand55E0},
    D(U16(43, 0x08B8), Oil1), D(U16(43, 0x08BA), Oil2), D(U16(45, 0x0950), Oil3),
    D(U16(45, 0x0952), Oil4), D(U16(45, 0x09E8), Oil5), D(U16(45, 0x09EA), Oil6),
    D(U16(45, 0x0A80), Oil7), D(U16(45, 0x0A82), Oil8));

constexpr auto kOilsExtra = Getter(kNoLinkTest, Raise{kDemand55E0},
    D(U32(43, 0x08D4)), D(U32(45, 0x096C)), D(U32(45, 0x0A04)), D(U32(45, 0x0A9C)),
    D(U16(43, 0x08D0)), D(U16(45, 0x0968)), D(U16(45, 0x0A00)), D(U16(45, 0x0A98)));

constexpr auto kHydraulics = Getter(kNoLinkTest, Raise{kDemand55E0},
    D(U16(43, 0x08D8), Hydraulic1), D(U16(45, 0x0970), Hydraulic2), D(U16(45, 0x0A08), Hydraulic3),
    D(U16(45, 0x0AA0), Hydraulic4), D(U16(43, 0x08DC)), D(U16(45, 0x0974)), D(U16(45, 0x0A0C)),
    D(U16(45, 0x0AA4)));

constexpr auto kEPR = Getter(kNoLinkTest, Raise{kDemand55E0},
    D(U16(43, 0x08BC), Pressure), D(U16(45, 0x0954), Pressure), D(U16(45, 0x09EC), Pressure),
    D(U16(45, 0x0A84), Pressure));

constexpr auto kPropRpm = Getter(kNoLinkTest, Raise{kDemand2400},
    D(F64(44, 0x2400)), D(F64(44, 0x2500)), D(F64(44, 0x2600)), D(F64(44, 0x2700)));

constexpr auto kPropRpmPct = Getter(kNoLinkTest, Raise{kDemand2400},
    D(F64(44, 0x2408)), D(F64(44, 0x2508)), D(F64(44, 0x2608)), D(F64(44, 0x2708)));

// L and D entries are mixed here, so each position has to match the pointer type in fsGAStuff.
// Outputs 3 and 16 share the address 0x0C6C but come from rows 53 and 55, two slots that separate
// reads fill and that can therefore differ.
constexpr auto kGAStuff = Getter(kLinkTest, Raise{kDemand0C59},
    L(SwitchBits), L(U16(53, 0x0C59)), L(U16(53, 0x0C6C)), L(U16(55, 0x08C8)), L(U16(55, 0x037C)),
    D(U16(55, 0x0AF8)), D(F64(55, 0x2880)), D(F64(55, 0x0B18)), D(U16(55, 0x0890)),
    L(U16(55, 0x0892), MagnetoWord), L(U16(55, 0x0C3E)), L(LightBits), D(F64(55, 0x02CC)),
    L(U16(55, 0x0960)), L(U32(45, 0x08F4)), L(U16(55, 0x0C6C)), D(F64(55, 0x3548)),
    D(F64(56, 0x2EE8)), D(F64(56, 0x2EF0)));

constexpr auto kGAStuffEx = Getter(kLinkTest, Raise{kDemand0C59},
    D(F64(55, 0x3548)), D(F64(56, 0x2EE8)), D(F64(56, 0x2EF0)));

constexpr auto kGAStuffEx2 = Getter(kLinkTest, Raise{kDemand0C59},
    D(F64(69, 0x2EC0)), D(F64(56, 0x2EF0)), D(F64(55, 0x3548)));
// clang-format on

}  // namespace
}  // namespace zq::getters

using namespace zq;
using namespace zq::getters;

ZQ_EXPORT int32_t fsEngines(double* o1, double* o2, double* o3, double* o4, double* o5, double* o6,
                            double* o7, double* o8, double* o9, double* o10, double* o11,
                            double* o12, double* o13) {
  return Run<kEngines>(o1, o2, o3, o4, o5, o6, o7, o8, o9, o10, o11, o12, o13);
}
ZQ_EXPORT int32_t fsEngines34(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6, double* o7, double* o8) {
  return Run<kEngines34>(o1, o2, o3, o4, o5, o6, o7, o8);
}
ZQ_EXPORT int32_t fsEnginesRJ(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6, double* o7, double* o8) {
  return Run<kEnginesRJ>(o1, o2, o3, o4, o5, o6, o7, o8);
}
ZQ_EXPORT int32_t fsEnginesRJ34(double* o1, double* o2, double* o3, double* o4, double* o5,
                                double* o6, double* o7, double* o8) {
  return Run<kEnginesRJ34>(o1, o2, o3, o4, o5, o6, o7, o8);
}
ZQ_EXPORT int32_t fsEnginesFlags(double* a, double* b, double* c) {
  return Run<kEnginesFlags>(a, b, c);
}

// Starter state per engine k (0 to 3) from the words at 0x0890 + 0x98 k:
// output 1 bit 2^k when the first word is not 0, outputs 2 and 3 when the
// second and third words equal 1.
ZQ_EXPORT int32_t fsStarterFlags(int16_t* o1, int16_t* o2, int16_t* o3) {
  // Sets a plain flag, so repeated calls do no more than one. The words used below are already in
  // the cache, which means this demand serves later calls.
  demand[kDemand0890] = 1;
  *o1 = 0;
  *o2 = 0;
  *o3 = 0;
  const uint8_t* engines[4] = {SlotData(SlotOf(36, 0x0890)), SlotData(SlotOf(36, 0x0928)),
                               SlotData(SlotOf(36, 0x09C0)), SlotData(SlotOf(36, 0x0A58))};
  for (int k = 0; k < 4; ++k) {
    uint16_t w[3];
    // Copies 6 bytes, the three consecutive words of one engine. memcpy is used because the slot
    // is a byte pointer, which promises no alignment for 16-bit reads.
    std::memcpy(w, engines[k], sizeof w);
    const int16_t bit = int16_t(1 << k);
    // Bits are only added in this loop, which is why the outputs are cleared before it. Engine 3
    // (k = 2) with words 1, 1, 0 adds 4 to o1 and o2 and leaves o3 as it was. The casts bring the
    // int result of the OR back to 16 bits.
    if (w[0] != 0) *o1 = int16_t(*o1 | bit);
    if (w[1] == 1) *o2 = int16_t(*o2 | bit);
    if (w[2] == 1) *o3 = int16_t(*o3 | bit);
  }
  // There is no link test here, so the result is 0 even when the flags come from an old poll.
  return 0;
}

ZQ_EXPORT int32_t fsFuelTanks(double* a, double* b, double* c, double* d) {
  return Run<kFuelTanks>(a, b, c, d);
}
ZQ_EXPORT int32_t fsFuelEx(double* o1, double* o2, double* o3, double* o4, double* o5, double* o6) {
  return Run<kFuelEx>(o1, o2, o3, o4, o5, o6);
}
ZQ_EXPORT int32_t fsFuelExEx(double* o1, double* o2, double* o3, double* o4, double* o5,
                             double* o6) {
  return Run<kFuelExEx>(o1, o2, o3, o4, o5, o6);
}
ZQ_EXPORT int32_t fsOils(double* o1, double* o2, double* o3, double* o4, double* o5, double* o6,
                         double* o7, double* o8) {
  return Run<kOils>(o1, o2, o3, o4, o5, o6, o7, o8);
}
ZQ_EXPORT int32_t fsOilsExtra(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6, double* o7, double* o8) {
  return Run<kOilsExtra>(o1, o2, o3, o4, o5, o6, o7, o8);
}
ZQ_EXPORT int32_t fsHydraulics(double* o1, double* o2, double* o3, double* o4, double* o5,
                               double* o6, double* o7, double* o8) {
  return Run<kHydraulics>(o1, o2, o3, o4, o5, o6, o7, o8);
}
ZQ_EXPORT int32_t fsEPR(double* a, double* b, double* c, double* d) {
  return Run<kEPR>(a, b, c, d);
}
ZQ_EXPORT int32_t fsPropRpm(double* a, double* b, double* c, double* d) {
  return Run<kPropRpm>(a, b, c, d);
}
ZQ_EXPORT int32_t fsPropRpmPct(double* a, double* b, double* c, double* d) {
  return Run<kPropRpmPct>(a, b, c, d);
}
ZQ_EXPORT int32_t fsGAStuff(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5,
                            double* o6, double* o7, double* o8, double* o9, int32_t* o10,
                            int32_t* o11, int32_t* o12, double* o13, int32_t* o14, int32_t* o15,
                            int32_t* o16, double* o17, double* o18, double* o19) {
  return Run<kGAStuff>(o1, o2, o3, o4, o5, o6, o7, o8, o9, o10, o11, o12, o13, o14, o15, o16, o17,
                       o18, o19);
}
ZQ_EXPORT int32_t fsGAStuffEx(double* a, double* b, double* c) {
  return Run<kGAStuffEx>(a, b, c);
}
ZQ_EXPORT int32_t fsGAStuffEx2(double* a, double* b, double* c) {
  return Run<kGAStuffEx2>(a, b, c);
}
