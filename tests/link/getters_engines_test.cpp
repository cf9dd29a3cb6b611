// Engine, fuel, oil, hydraulic, propeller and general-aviation getters end
// to end: every conversion from seeded offsets, with the edge values of their
// descriptions (full tanks, 16-bit capacities, folded words, temperatures).
#include "tests/link/getters_harness.h"

namespace {

using namespace getters_test;

// Written out as the single widened to double, since the short decimal would differ from about the
// eighth significant digit on. An engine word of 16384 comes to 100.0061, not 100, and nothing
// caps it: 65535 gives about 400.018.
const double kEng = 0.006103888154029846;  // single 0.006103888
// The factor is rounded to single first, so the seeded word 1906 gives 99.9999998 and not 100.
// Expectations multiply by this constant rather than divide by 19.06 to carry the same rounding.
const double kTemp = 0.05246589705348015;  // single 1/19.06
// Half and tenth levels in the rows are fractions of this: 4194304 is a half, 838861 a tenth
// rounded up to a whole number.
const double kFull = 8388608;              // tank level 128 x 65536

// Tank weight and percentage as described: fw in pounds per gallon.
double W(double fw, double capacity, double level) {
  // The brackets fix the order of the multiplications, and with it the rounding of the last
  // digits. For 400 gallons at 7 pounds and a full tank: 2800 x 10000.00098 x 0.0001 = 2800.00027.
  // A level of 0 gives 0 whatever the capacity, as for the right tip tank.
  return ((capacity * fw) * (level * 0.0011920930123587973)) * 0.0001;
}
// Depends on the level alone, not on capacity or weight per gallon. For the paired tanks of
// fsFuelEx it is therefore applied to the auxiliary tank's level only: the left pair expects a
// full tank's percentage although the left tip is half full.
double P(double level) {
  // The level factor is a widened single slightly above 10000 / 8388608, so a full tank reads
  // 100.0000098 per cent. The rows expect that excess; clamping to 100 would fail them.
  return (level * 0.0011920930123587973) * 0.01;
}

// Tanks for the fuel rows: 7 lb per gallon (1792 / 256); capacities carry a
// high word that only the second centre tank's counts.
const std::vector<Seed> kTanks = {
    U16(0x0AF4, 1792),
    U32(0x0B84, 8388608),
    U32(0x0B88, 0x00010000 + 100),  // left auxiliary, full
    U32(0x0B8C, 4194304),
    U32(0x0B90, 50),  // left tip, half
    U32(0x0B9C, 838861),
    U32(0x0BA0, 200),  // right auxiliary, a tenth
    U32(0x0BA4, 0),
    U32(0x0BA8, 10),  // right tip, empty
    U32(0x0B74, 8388608),
    U32(0x0B78, 0x00010000 + 1000),  // centre, full
    U32(0x1244, 8388608),
    U32(0x1248, 0x00010000 + 1000),  // second centre, full: 66536 gallons
};

// General-aviation values: every field its own recognisable number.
const std::vector<Seed> kGA = {
    Bytes(0x3101, {1, 2, 3}),  // switch bytes: bit 0 set, clear, set
    U16(0x3125, 3),
    U16(0x08B2, 1),
    U8(0x028C, 1),
    U8(0x0281, 0),
    U8(0x0280, 1),
    U8(0x0B6A, 1),
    U8(0x0B71, 0),
    U8(0x0B73, 1),
    U32(0x3B78, 1),
    U32(0x3AB8, 0x10),
    U16(0x0C59, 258),
    U16(0x0C6C, 77),
    U16(0x08C8, 0xFFFF),
    U16(0x037C, 5),
    U16(0x0AF8, 6),
    F64(0x2880, 7.5),
    F64(0x0B18, 8.25),
    U16(0x0890, 9),
    U16(0x092A, 2),
    U16(0x0892, 3),
    U16(0x0C3E, 11),
    U32(0x0778, 1),
    U32(0x0784, 0),
    U32(0x0788, 1),
    U32(0x0780, 3),
    F64(0x02CC, 13.5),
    U16(0x0960, 14),
    U32(0x08F4, 0xFFFFFFFF),
    F64(0x3548, 17.5),
    F64(0x2EE8, 18.5),
    F64(0x2EF0, 19.5),
    F64(0x2EC0, -0.1),
};
// 1 + 4 (switch bytes) + 8 + 256 (0x3125) + 16 + 32 + 128 + 1024 + 4096 + 8192.
const double kAllSwitchBits = 13757;
// Bit 64 is not part of 513, so this is 577. The general-aviation rows need it for the fields that
// the main program's mask leaves at 0, among them the Double at 0x3548, which fsGAStuffEx returns
// first and fsGAStuffEx2 last.
const uint16_t kMaskGA = 513 | 64;

// The last list of a row names other getters whose groups the tested one relies on: without them
// fsEnginesRJ34 returns zeros. Folding points differ by value. The air temperature 0x8000 / 256 =
// 128 stays, while 0x8100 / 256 = 129 becomes 129 - 256 = -127; an oil word of 32768 stays, while
// 32769 becomes -32767. In fsStarterFlags, output 1 sets a bit for a word that is not 0, so engine
// 3's 7 counts, whereas outputs 2 and 3 ignore the 2 and the 5. In fsEnginesFlags, levers at 16384
// or below set the bits 256 to 2048, hence 3840 with all at 0.
TEST(GettersEngines, EveryConversionFromItsCachedValues) {
  // clang-format off
  const Row rows[] = {
      {"engine words, main tanks, detail values and air temperature", "fsEngines",
       {U16(0x0898, 16384), U16(0x0896, 8192), U16(0x0930, 0xFFFF), U16(0x092E, 1),
        U16(0x0AF4, 1792), U32(0x0B7C, 8388608), U32(0x0B80, 0x00010000 + 400),
        U32(0x0B94, 4194304), U32(0x0B98, 500), F64(0x0918, 1234.5), U16(0x08BE, 1906),
        F64(0x09B0, -1.0), U16(0x0956, 0xFFFF), U16(0x11D0, 0x8100)},
       {16384 * kEng, 8192 * kEng, 65535 * kEng, 1 * kEng, W(7.0, 400, kFull), 100.00000980217106,
        1234.5, 1906 * kTemp, W(7.0, 500, 4194304), P(4194304), -1.0, 65535 * kTemp, -127.0},
       0, 513, {}, {"fsEngines34"}},
      {"a full tank weighs its capacity times the weight per gallon", "fsEngines",
       {U16(0x0AF4, 1792), U32(0x0B7C, 8388608), U32(0x0B80, 400)},
       {0, 0, 0, 0, 400 * 7.0 * 1.0000000980217106, 100.00000980217106, 0, 0, 0, 0, 0, 0, 0}},
      {"air temperature 128.0 stays", "fsEngines", {U16(0x11D0, 0x8000)},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 128.0}},
      {"fuel flows every poll with client bit 64", "fsEngines",
       {F64(0x0918, 1234.5), F64(0x09B0, -1.0)},
       {0, 0, 0, 0, 0, 0, 1234.5, 0, 0, 0, -1.0, 0, 0}, 0, 64},
      {"engines 3 and 4", "fsEngines34",
       {U16(0x09C8, 16384), U16(0x0A60, 8192), U16(0x09C6, 4096), U16(0x0A5E, 0xFFFF),
        F64(0x0A48, 500.25), U16(0x09EE, 1906), F64(0x0AE0, -3.5), U16(0x0A86, 19)},
       {16384 * kEng, 8192 * kEng, 4096 * kEng, 65535 * kEng, 500.25, 1906 * kTemp, -3.5,
        19 * kTemp}},
      {"client bit 64: output 2 is the 32-bit value at 0x0908, unscaled", "fsEngines34",
       {U8(0x0609, 3), U32(0x0908, 0xFFFFFFFF), U16(0x0A60, 8192)},
       {0, 4294967295.0, 0, 0, 0, 0, 0, 0}, 0, 513 | 64},
      {"regional-jet values, outputs 4 and 8 from the engine-detail group", "fsEnginesRJ",
       {F64(0x08E8, 1), F64(0x2038, 2), F64(0x2028, 3), F64(0x37E8, 4), F64(0x0980, 5),
        F64(0x2138, 6), F64(0x2128, 7), F64(0x3728, 8)},
       {1, 2, 3, 4, 5, 6, 7, 8}, 0, 513, {}, {"fsEngines34"}},
      {"engines 3 and 4 with both groups it needs demanded", "fsEnginesRJ34",
       {F64(0x0A18, 1), F64(0x2238, 2), F64(0x2228, 3), F64(0x37E8, 4), F64(0x0AB0, 5),
        F64(0x2338, 6), F64(0x2328, 7), F64(0x3728, 8)},
       {1, 2, 3, 4, 5, 6, 7, 8}, 0, 513, {}, {"fsEnginesRJ", "fsEngines34"}},
      {"alone it fetches nothing", "fsEnginesRJ34",
       {F64(0x0A18, 1), F64(0x2228, 3), F64(0x37E8, 4)}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"all words 0, no lever forward: 3840", "fsEnginesFlags", {}, {3840.0, 0, 0.0}},
      {"levers above 16384 (reverse too), running and starter flags", "fsEnginesFlags",
       {U16(0x088C, 16385), U16(0x0924, 16384), U16(0x09BC, 0xF000), U16(0x08B2, 1),
        U16(0x09E2, 5), U16(0x0890, 1), U16(0x09C0, 2), U32(0x0BCC, 0x00010000)},
       {1 + 4 + 16 + 64 + 512 + 2048, 2, 1.0}},
      {"bits only for words equal to 1 in outputs 2 and 3", "fsStarterFlags",
       {Bytes(0x0890, {1, 0, 1, 0, 1, 0}), Bytes(0x0928, {0, 0, 2, 0, 1, 0}),
        Bytes(0x09C0, {7, 0, 0, 0, 0, 0}), Bytes(0x0A58, {0, 0, 1, 0, 5, 0})},
       {1 + 4, 1 + 8, 1 + 2}},
      {"weight per gallon and low capacity words", "fsFuelTanks",
       {U16(0x0AF4, 1715), U32(0x0B80, 0x00010000 + 400), U32(0x0B98, 500), U32(0x0B78, 0xFFFF)},
       {6.69921875, 400, 500, 65535}},
      {"outer tanks paired; the second centre tank with its whole capacity", "fsFuelEx", kTanks,
       {W(7.0, 100, kFull) + W(7.0, 50, 4194304), P(kFull), W(7.0, 200, 838861) + W(7.0, 10, 0),
        P(838861), W(7.0, 1000, kFull) + W(7.0, 66536, kFull), P(kFull)}},
      {"each tank alone", "fsFuelExEx", kTanks,
       {W(7.0, 100, kFull), W(7.0, 50, 4194304), W(7.0, 200, 838861), W(7.0, 10, 0),
        W(7.0, 1000, kFull), W(7.0, 66536, kFull)}},
      {"engine words, four of them folded to signed", "fsOils",
       {U16(0x08B8, 32768), U16(0x08BA, 40000), U16(0x0950, 32769), U16(0x0952, 65535),
        U16(0x09E8, 65535), U16(0x09EA, 7), U16(0x0A80, 100), U16(0x0A82, 0xFFFF)},
       {32768, 40000, -32767, 65535, -1, 7, 100, 65535}},
      {"the family's replacement words, where they are not 0", "fsOils",
       {U16(0x08B8, 32768), U16(0x08BA, 40000), U16(0x0950, 32769), U16(0x0952, 65535),
        U16(0x5854, 50000), U16(0x5852, 0), U16(0x5858, 10), U16(0x5856, 12)},
       {50000 - 65536, 40000, 10, 12, 0, 0, 0, 0}, 0, 513, {}, {"fsOverrides"}},
      {"client bit 64: engines 3 and 4 from the every-poll group", "fsOils",
       {U16(0x08B8, 5), U16(0x09E8, 9), U16(0x08C0, 1024), U16(0x0958, 512), F64(0x37F0, 80.5),
        F64(0x3730, -1.5)},
       {5, 0, 0, 0, 1.0, 0.5, 80.5, -1.5}, 0, 513 | 64},
      {"32-bit and 16-bit engine values", "fsOilsExtra",
       {U32(0x08D4, 0xFFFFFFFF), U32(0x096C, 2), U32(0x0A04, 3), U32(0x0A9C, 4), U16(0x08D0, 5),
        U16(0x0968, 6), U16(0x0A00, 7), U16(0x0A98, 0xFFFF)},
       {4294967295.0, 2, 3, 4, 5, 6, 7, 65535}},
      {"engine pressures while the family's four words are 0", "fsHydraulics",
       {U16(0x08D8, 1), U16(0x0970, 2), U16(0x0A08, 3), U16(0x0AA0, 4), U16(0x08DC, 5),
        U16(0x0974, 6), U16(0x0A0C, 7), U16(0x0AA4, 8)},
       {1, 2, 3, 4, 5, 6, 7, 8}},
      {"one family word not 0 switches all four", "fsHydraulics",
       {U16(0x08D8, 1), U16(0x0970, 2), U16(0x0A08, 3), U16(0x0AA0, 4), U16(0x08DC, 5),
        U16(0x0974, 6), U16(0x0A0C, 7), U16(0x0AA4, 8), U16(0x55E6, 9)},
       {0, 0, 0, 9, 5, 6, 7, 8}},
      {"pressure ratios", "fsEPR",
       {U16(0x08BC, 16384), U16(0x09EC, 32768), U16(0x0A84, 0xFFFF)},
       {1.600000023841858, 0, 3.200000047683716, 65535 * 6.103515625e-05 * 1.600000023841858}},
      {"propeller speeds", "fsPropRpm",
       {F64(0x2400, 2400.0), F64(0x2600, -1.0), F64(0x2700, 2700.5)}, {2400.0, 0, -1.0, 2700.5}},
      {"propeller percentages", "fsPropRpmPct",
       {F64(0x2408, 0.95), F64(0x2508, 1.0), F64(0x2708, 0.5)}, {0.95, 1.0, 0, 0.5}},
      {"every field with client bit 64 and the 0x2028 group", "fsGAStuff", kGA,
       {kAllSwitchBits, 258, 77, 65535, 5, 6, 7.5, 8.25, 9, 2 * 256 + 3, 11, 1 + 2 + 8 + 16,
        13.5, 14, -1, 77, 17.5, 18.5, 19.5},
       0, kMaskGA, {}, {"fsEnginesRJ"}},
      {"the main program's mask: only the always-read fields", "fsGAStuff", kGA,
       {1 + 4 + 8192, 258, 77, 0, 0, 0, 0, 0, 0, 0, 0, 27, 0, 0, 0, 0, 0, 18.5, 19.5}},
      {"three Doubles", "fsGAStuffEx", kGA, {17.5, 18.5, 19.5}, 0, kMaskGA},
      {"with the trim group", "fsGAStuffEx2", kGA, {-0.1, 19.5, 17.5}, 0, kMaskGA, {},
       {"fsTrimEx"}},
  };
  // clang-format on
  RunRows(rows);
}

}  // namespace
