// Radio, navigation, ILS, weather and time getters end to end: BCD words
// passed on, ADF frequencies composed, station positions and angles
// converted, cloud layers chosen against the layer reference altitude.
#include "tests/link/getters_harness.h"

namespace {

using namespace getters_test;

// Angle words are scaled by this rather than by exactly 360/65536, so 32768 comes to about
// 180.0044 degrees and 65535 to about 360.0033. CheckOutputs compares Doubles to within a few
// units in the last place, so the rounder factor would fail here.
const double kRadial = 0.005493298176225006;  // 1/182.04

// The radio block with every field its own number.
const std::vector<Seed> kRadios = {
    U16(0x3300, 2 | 64 | 4 | 4096),
    U16(0x0350, 0x1030),
    U8(0x0C4B, 200),
    U16(0x0C4E, 0xFFFF),
    Bytes(0x0C29, {'1', '2', '.', '3'}),
    U16(0x0C50, 32768),
    U16(0x0C48, 0x0910),
    U8(0x0C4C, 1),
    U16(0x0352, 0x0850),
    U8(0x0C5B, 255),
    U16(0x0C5E, 2),
    Bytes(0x0C33, {' ', '5', '.', '0'}),
    U16(0x0C60, 0),
    U16(0x034C, 0x0123),
    U16(0x0356, 0x0105),
    U16(0x0C6A, 65535),
    U16(0x0BAC, 1),
    U16(0x0BAE, 1),
    U16(0x0BB0, 1),
    U16(0x0330, 16212),
};
// One value per fsNavs argument, in order. Flag 2 alone gives 128 in the first and 4096 alone
// gives 1 in the ninth, as later rows show; with 64 and 4 set as well, both are 129. The four text
// bytes read as a little-endian 32-bit number: '1', '2', '.', '3' are 31 32 2E 33, hence
// 0x332E3231. The ADF words give 0x0123 shifted left by 4, plus the low digit 5, which is 0x1235
// or 4661; the high byte 1 adds 65536, making 70197. With all three markers lit the result is 3,
// and 16212 sixteenths are 1013.25 mb, about 29.92 inches.
const std::vector<double> kRadiosExpected = {
    129.0,      0x1030, 200,     65535,           0x332E3231, 32768 * kRadial,
    0x0910,     1,      129.0,   0x0850,          255,        2,
    0x302E3520, 0,      70197.0, 65535 * kRadial, 3.0,        InHg(16212)};

// Aircraft at 1000 m over ground at 100 m, no pressure correction: the layer
// reference altitude is trunc((1000 - 100) x 3.281 x 3.281 / 256) = 37.
std::vector<Seed> Weather(uint16_t top0, uint16_t top1, uint16_t top2, uint16_t top3) {
  // Each layer's two values spell out their origin: the first digit is the layer number plus one,
  // the second the output position, so 31 and 32 can only come from layer 2. The ground word
  // counts 1/256 m, so 25600 is 100 m. It must stay the second seed, because
  // WeatherAtZeroReference replaces it by index.
  return {U32(0x0574, 1000), U32(0x0020, 25600), U16(0x0EEE, top0), U16(0x0EF2, 11),
          U16(0x0EF0, 12),   U16(0x0EE2, top1),  U16(0x0EE8, 21),   U16(0x0EE6, 22),
          U16(0x0ED6, top2), U16(0x0EDC, 31),    U16(0x0EDA, 32),   U16(0x0ECA, top3),
          U16(0x0ED0, 41),   U16(0x0ECE, 42),    U16(0x0E8A, 29)};
}
// Over ground at 0 the height equals the altitude shown, which counts as no
// height: the reference is 0.
std::vector<Seed> WeatherAtZeroReference() {
  // A layer is chosen only when its top is strictly above the reference: top 0 fails against 0,
  // and top 5 makes layer 1 the answer. Had the 1000 m been used as a height, the reference would
  // be 42, above every top here, and the row would expect 0.0 and 0.0 instead.
  auto s = Weather(0, 5, 9, 9);
  s[1] = U32(0x0020, 0);
  return s;
}

// Pure arithmetic with no library call, pinning the number on which the weather rows rest. The
// height is about 2952.9 feet; divided by 256 and multiplied by 3.281 again it is about 37.85.
TEST(GettersRadios, LayerReferenceOfTheWeatherRowsIsWorkedByHand) {
  const double kF = 3.2809998989105225;
  const double T = 1000 * kF;
  const double h = T - 25600 * 0.00390625 * kF;
  // The cast must truncate: rounding would give 38, and the layer whose top is 38 would no longer
  // count as above the reference.
  EXPECT_EQ(int(h * 0.00390625 * kF), 37);
}

TEST(GettersRadios, EveryConversionFromItsCachedValues) {
  // clang-format off
  const Row rows[] = {
      {"BCD words passed on", "fsComXpdr", {U16(0x034E, 0x2345), U16(0x0354, 0x7000)},
       {0x2345, 0x7000}},
      {"standby word and ADF 2 with the thousands bit", "fsComXpdrEx",
       {U16(0x034E, 0x2345), U16(0x0354, 0x7000), U16(0x3118, 0x2200), U16(0x02D4, 0x0123),
        U16(0x02D6, 0x0105)},
       {0x2345, 0x7000, 0x2200, 70197.0}},
      {"ADF 2 below 1000 kHz and its bearing", "fsAdf2",
       {U16(0x02D4, 0x0034), U16(0x02D6, 0x0002), U16(0x02D8, 16384)}, {834.0, 16384 * kRadial}},
      {"ADF composition kept to 16 bits before the thousands bit", "fsAdf2",
       {U16(0x02D4, 0x1234), U16(0x02D6, 0x0107)}, {0x2347 + 65536, 0}},
      {"the whole radio stack, all markers lit", "fsNavs", kRadios, kRadiosExpected},
      {"NAV 1 flags only; outer and middle marker", "fsNavs",
       {U16(0x3300, 2), U16(0x0BAC, 1), U16(0x0BAE, 1)},
       {128.0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0, 0, 0, 0, 0, 0, 0, 2.0, 0}},
      {"NAV 2 flag 4096 only; inner marker only", "fsNavs", {U16(0x3300, 4096), U16(0x0BB0, 1)},
       {0.0, 0, 0, 0, 0, 0, 0, 0, 1.0, 0, 0, 0, 0, 0, 0, 0, 3.0, 0}},
      {"second localiser, fetched with the radio group", "fsLoc2",
       {U8(0x0C6E, 1), U8(0x0C59, 16), U8(0x0C6F, 7), U16(0x0C48, 0x0910), U16(0x3300, 4166)},
       {272, 7, 0x0910, 4166}, 0, 513, {}, {"fsComXpdr"}},
      {"alone it fetches nothing", "fsLoc2", {U8(0x0C6E, 1), U16(0x3300, 4166)}, {0, 0, 0, 0}},
      {"identifier texts as the bytes of Doubles", "fsNavIDs",
       {Bytes(0x3000, {'A', 'B', 'C', 0, 0, 0, 0, 0}), Bytes(0x301F, {'K', 'J', 'F', 'K', '1', '2', '3', '4', '5'}),
        Bytes(0x303E, {'X'})},
       {Bits({'A', 'B', 'C', 0, 0, 0, 0, 0}), Bits({'K', 'J', 'F', 'K', '1', '2', '3', '4'}),
        Bits({'X', 0, 0, 0, 0, 0, 0, 0})}},
      {"standby words, the flag word twice, then 0", "fsStandby",
       {U16(0x3118, 0x2345), U16(0x311A, 0x1000), U16(0x311C, 0x0500), U16(0x311E, 0xFFFF),
        U16(0x3120, 7), U8(0x3122, 0x80)},
       {0x2345, 0x1000, 0x0500, 65535, 7, 65535, 128, 0}},
      {"station just south of the equator, longitude 0x80000000 not wrapped", "fsILS",
       {S32(0x085C, -1), U32(0x0864, 0x80000000), U32(0x086C, 100), U16(0x0870, 16384),
        U16(0x0872, 546)},
       {-8.998425345864672e-06, 179.99999564141046, 328.1, 270.0,
        360 - 546 * 1.52587890625e-05 * 360}},
      {"latitude 90, longitude wrapped past 180", "fsILS",
       {S32(0x085C, 10001750), U32(0x0864, 0xC0000000)},
       {90.00000070300199, -90.0000065378843, 0, 180.0, 360.0}},
      {"longitude word 0xFFFFFFFF just west of Greenwich", "fsILS", {U32(0x0864, 0xFFFFFFFF)},
       {0, -8.800998102742597e-06, 0, 180.0, 360.0}},
      {"and the glide-slope transmitter", "fsILSEx",
       {S32(0x085C, -1), U32(0x0864, 0x80000000), U32(0x086C, 100), U16(0x0870, 16384),
        U16(0x0872, 546), S32(0x0874, 10001750), U32(0x0878, 0xC0000000)},
       {-8.998425345864672e-06, 179.99999564141046, 328.1, 270.0,
        360 - 546 * 1.52587890625e-05 * 360, 90.00000070300199, -90.0000065378843}},
      {"the second receiver", "fsILS2Ex",
       {S32(0x0858, -10001750), U32(0x0860, 0x40000000), U32(0x0854, 1000),
        U16(0x0844, 0), U16(0x0846, 0), S32(0x084C, 0), U32(0x0850, 0x80000000)},
       {-90.00000070300199, 1073741824 * 0.00390625 * 2.1457671599556263e-05, 3281.0, 180.0,
        360.0, 0.0, 179.99999564141046}},
      {"speed word 60000 stays", "fsWind", {U16(0x0E92, 270), U16(0x0E90, 60000)}, {270, 60000.0}},
      {"speed word 60001 is 5534", "fsWind", {U16(0x0E90, 60001)}, {0, 5534.0}},
      {"speed word 65535 is 0", "fsWind", {U16(0x0E90, 65535)}, {0, 0.0}},
      {"first layer's upper altitude in feet", "LayerTop", {U16(0x0EEE, 1000)}, {1000 * kFeet}},
      {"the first layer above the reference (37): layer 2", "fsWX", Weather(37, 30, 38, 100),
       {31, 32}},
      {"reference 0: the first layer whose top is above 0", "fsWX", WeatherAtZeroReference(),
       {21, 22}},
      {"above every layer: 0.0 and 0.0", "fsWX", Weather(37, 30, 20, 10), {0.0, 0.0}},
      {"current layer with its number and the word at 0x0E8A", "fsWXLayer",
       Weather(37, 30, 38, 100), {31, 32, 29, 2}, 0, 513, {{4, 9}}},
      {"no current layer: the caller's number stays", "fsWXLayer", Weather(37, 30, 20, 10),
       {0.0, 0.0, 29, U}, 0, 513, {{4, 9}}},
      {"layer 0 by number", "fsWXCheck", Weather(37, 30, 38, 100), {11, 12, 37, 1}, 0, 513,
       {{4, 0}}},
      {"layer 3 by number", "fsWXCheck", Weather(37, 30, 38, 100), {41, 42, 100, 4}, 0, 513,
       {{4, 3}}},
      {"number 4 writes nothing", "fsWXCheck", Weather(37, 30, 38, 100), {U, U, U, U}, 0, 513,
       {{4, 4}}},
      {"a negative number writes nothing", "fsWXCheck", Weather(37, 30, 38, 100), {U, U, U, U},
       0, 513, {{4, -1}}},
      {"clock word into 32 bits", "fsReadTime", {U16(0x023B, 0x0102)}, {258}},
      {"clock fields", "fsTime",
       {U16(0x0238, 30), U8(0x023A, 14), U16(0x023B, 0x0102), U16(0x0246, 600)},
       {258, 14, 30, 600}},
  };
  // clang-format on
  RunRows(rows);
}

}  // namespace
