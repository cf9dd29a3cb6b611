// Getters of the radio stack, navigation receivers, ILS stations, wind and
// cloud layers and the simulator clock. Frequencies stay in the simulator's
// BCD words, except the ADF frequencies, which are composed here. Numbers in
// U16(row, offset) name the poll row whose read fills the slot.
#include <cstring>

#include "link/getters_table.h"
#include "link/zq_exports.h"

namespace zq::getters {
namespace {

// ---- Conversions ---------------------------------------------------------------

// ADF frequency from the main BCD word and its extension word: the extension's
// low byte is the last digit, its bit 8 the leading 1 (kHz above 999).
double Adf(uint16_t main, uint16_t extension) {
  const uint16_t f = uint16_t((extension & 255) + main * 16);
  return f + ((extension & 256) ? 65536.0 : 0.0);
}
double Adf1(double) {
  return Adf(CacheValue<uint16_t, 59, 0x034C>(), CacheValue<uint16_t, 59, 0x0356>());
}
double Adf2(double) {
  return Adf(CacheValue<uint16_t, 59, 0x02D4>(), CacheValue<uint16_t, 59, 0x02D6>());
}

double Radial(double w) {
  return w * kRadial;
}
double InHg(double w) {
  return InchesOfMercury(w);
}

// The radio status word at 0x3300: receiver flags of NAV 1 and NAV 2.
double Nav1Status(double s) {
  const uint16_t w = uint16_t(s);
  return ((w & 2) ? 128.0 : 0.0) + ((w & 64) ? 1.0 : 0.0);
}
double Nav2Status(double s) {
  const uint16_t w = uint16_t(s);
  return ((w & 4) ? 128.0 : 0.0) + ((w & 4096) ? 1.0 : 0.0);
}
// Marker beacons: outer 1, middle 2, inner 3; the last one lit wins.
double Marker(double) {
  double m = 0.0;
  if (u16<59, 0x0BAC>() != 0) m = 1.0;
  if (u16<59, 0x0BAE>() != 0) m = 2.0;
  if (u16<59, 0x0BB0>() != 0) m = 3.0;
  return m;
}
double Localiser2Frequency(double) {
  return u8<59, 0x0C6E>() * 256 + u8<59, 0x0C59>();
}

// Station positions: a signed latitude word and an unsigned longitude word.
double Latitude(double w) {
  return w * 0.5 * 1.7996850691729345e-05;
}
double Longitude(double w) {
  const double lon = w * 0.00390625 * 2.1457671599556263e-05;
  return lon > 180.0 ? lon - 360.0 : lon;
}
double StationFeet(double metres) {
  return metres * 3.281;
}
double Course(double w) {
  return w * kAngleWord * 360 + 180;
}
double GlideSlope(double w) {
  return 360 - w * kAngleWord * 360;
}

// A speed word above 60000 is a small negative number.
double WindSpeed(double w) {
  return w > 60000 ? 65535 - w : w;
}
double LayerFeet(double w) {
  return w * kFeetPerMetre;
}

// Identifier texts: their first 8 bytes, handed over as a Double's bit pattern.
template <uint32_t Offset>
void Ident(double* out) {
  std::memcpy(out, SlotData(kSlotOf<59, Offset>), 8);
}

// Cloud layers in the order the weather getters test them.
struct Layer {
  uint32_t top, a, b;  // offsets of the upper altitude and the two value words
};
constexpr Layer kLayers[4] = {{0x0EEE, 0x0EF2, 0x0EF0},
                              {0x0EE2, 0x0EE8, 0x0EE6},
                              {0x0ED6, 0x0EDC, 0x0EDA},
                              {0x0ECA, 0x0ED0, 0x0ECE}};
uint16_t WeatherWord(uint32_t offset) {
  constexpr Slot kBlock = SlotOf(61, 0x0ECA);
  uint16_t w;
  std::memcpy(&w, SlotData(kBlock) + (offset - kSlotDefs[kBlock].offset), 2);
  return w;
}
// The first layer whose upper altitude lies above the layer reference altitude, or -1.
int CurrentLayer() {
  for (int n = 0; n < 4; ++n)
    if (WeatherWord(kLayers[n].top) > layerRefAltitude) return n;
  return -1;
}

// clang-format off
// ---- Rows ---------------------------------------------------------------------------

constexpr auto kComXpdr = Getter(kNoLinkTest, Raise{kDemand3300}, D(U16(59, 0x034E)), D(U16(59, 0x0354)));

constexpr auto kComXpdrEx = Getter(kNoLinkTest, Raise{kDemand3300, kDemand311E},
    D(U16(59, 0x034E)), D(U16(59, 0x0354)), D(U16(58, 0x3118)), D(Adf2));

constexpr auto kAdf2 = Getter(kNoLinkTest, Raise{kDemand3300}, D(Adf2), D(U16(59, 0x02D8), Radial));

constexpr auto kNavs = Getter(kLinkTest, Raise{kDemand3300},
    D(U16(59, 0x3300), Nav1Status), D(U16(59, 0x0350)), L(U8(59, 0x0C4B)), L(U16(59, 0x0C4E)),
    D(U32(59, 0x0C29)), D(U16(59, 0x0C50), Radial), D(U16(59, 0x0C48)), D(U8(59, 0x0C4C)),
    D(U16(59, 0x3300), Nav2Status), D(U16(59, 0x0352)), L(U8(59, 0x0C5B)), L(U16(59, 0x0C5E)),
    D(U32(59, 0x0C33)), D(U16(59, 0x0C60), Radial), D(Adf1), D(U16(59, 0x0C6A), Radial),
    D(Marker), D(U16(23, 0x0330), InHg));

// No demand of its own: fetched while the group 0x3300 is demanded.
constexpr auto kLoc2 = Getter(kNoLinkTest, Raise{},
    D(Localiser2Frequency), D(U8(59, 0x0C6F)), D(U16(59, 0x0C48)), D(U16(59, 0x3300)));

constexpr auto kStandby = Getter(kLinkTest, Raise{kDemand311E},
    L(U16(58, 0x3118)), L(U16(58, 0x311A)), L(U16(58, 0x311C)), L(U16(58, 0x311E)),
    L(U16(58, 0x3120)), L(U16(58, 0x311E)), L(U8(58, 0x3122)), L(kComputed));

constexpr auto kILS = Getter(kLinkTest, Raise{},
    D(S32(31, 0x085C), Latitude), D(U32(31, 0x0864), Longitude), D(U32(31, 0x086C), StationFeet),
    D(U16(31, 0x0870), Course), D(U16(31, 0x0872), GlideSlope));

constexpr auto kILSEx = Getter(kNoLinkTest, Raise{},
    D(S32(31, 0x085C), Latitude), D(U32(31, 0x0864), Longitude), D(U32(31, 0x086C), StationFeet),
    D(U16(31, 0x0870), Course), D(U16(31, 0x0872), GlideSlope), D(S32(31, 0x0874), Latitude),
    D(U32(31, 0x0878), Longitude));

constexpr auto kILS2Ex = Getter(kNoLinkTest, Raise{},
    D(S32(31, 0x0858), Latitude), D(U32(31, 0x0860), Longitude), D(U32(31, 0x0854), StationFeet),
    D(U16(31, 0x0844), Course), D(U16(31, 0x0846), GlideSlope), D(S32(31, 0x084C), Latitude),
    D(U32(31, 0x0850), Longitude));

constexpr auto kWind = Getter(kNoLinkTest, Raise{kDemand0E90}, D(U16(61, 0x0E92)), D(U16(61, 0x0E90), WindSpeed));

constexpr auto kLayerTop = Getter(kNoLinkTest, Raise{kDemand0E90}, D(U16(61, 0x0EEE), LayerFeet));

constexpr auto kReadTime = Getter(kNoLinkTest, Raise{}, L(U16(23, 0x023B)));

constexpr auto kTime = Getter(kNoLinkTest, Raise{},
    D(U16(23, 0x023B)), D(U8(23, 0x023A)), D(U16(23, 0x0238)), D(U16(23, 0x0246)));
// clang-format on

}  // namespace
}  // namespace zq::getters

using namespace zq;
using namespace zq::getters;

ZQ_EXPORT int32_t fsComXpdr(double* a, double* b) {
  return Run<kComXpdr>(a, b);
}
ZQ_EXPORT int32_t fsComXpdrEx(double* a, double* b, double* c, double* d) {
  return Run<kComXpdrEx>(a, b, c, d);
}
ZQ_EXPORT int32_t fsAdf2(double* a, double* b) {
  return Run<kAdf2>(a, b);
}

ZQ_EXPORT int32_t fsNavs(double* o1, double* o2, int32_t* o3, int32_t* o4, double* o5, double* o6,
                         double* o7, double* o8, double* o9, double* o10, int32_t* o11,
                         int32_t* o12, double* o13, double* o14, double* o15, double* o16,
                         double* o17, double* o18) {
  return Run<kNavs>(o1, o2, o3, o4, o5, o6, o7, o8, o9, o10, o11, o12, o13, o14, o15, o16, o17,
                    o18);
}

ZQ_EXPORT int32_t fsLoc2(double* a, double* b, double* c, double* d) {
  return Run<kLoc2>(a, b, c, d);
}

ZQ_EXPORT int32_t fsNavIDs(double* id1, double* id2, double* id3) {
  demand[kDemand3300] = 1;
  Ident<0x3000>(id1);
  Ident<0x301F>(id2);
  Ident<0x303E>(id3);
  return 0;
}

ZQ_EXPORT int32_t fsStandby(int32_t* o1, int32_t* o2, int32_t* o3, int32_t* o4, int32_t* o5,
                            int32_t* o6, int32_t* o7, int32_t* o8) {
  return Run<kStandby>(o1, o2, o3, o4, o5, o6, o7, o8);
}

ZQ_EXPORT int32_t fsILS(double* a, double* b, double* c, double* d, double* e) {
  return Run<kILS>(a, b, c, d, e);
}
ZQ_EXPORT int32_t fsILSEx(double* a, double* b, double* c, double* d, double* e, double* f,
                          double* g) {
  return Run<kILSEx>(a, b, c, d, e, f, g);
}
ZQ_EXPORT int32_t fsILS2Ex(double* a, double* b, double* c, double* d, double* e, double* f,
                           double* g) {
  return Run<kILS2Ex>(a, b, c, d, e, f, g);
}

ZQ_EXPORT int32_t fsWind(double* a, double* b) {
  return Run<kWind>(a, b);
}
ZQ_EXPORT int32_t LayerTop(double* a) {
  return Run<kLayerTop>(a);
}

// The current cloud layer's two value words, or 0.0 and 0.0 when the
// aircraft is above every layer.
ZQ_EXPORT int32_t fsWX(double* a, double* b) {
  demand[kDemand0E90] = 1;
  *a = 0.0;
  *b = 0.0;
  if (int n = CurrentLayer(); n >= 0) {
    *a = WeatherWord(kLayers[n].a);
    *b = WeatherWord(kLayers[n].b);
  }
  return 0;
}

// Layer `*layer` (0 to 3) by number, and the next number back; any other
// number writes nothing.
ZQ_EXPORT int32_t fsWXCheck(double* a, double* b, double* top, int32_t* layer) {
  demand[kDemand0E90] = 1;
  const int32_t n = *layer;
  if (n < 0 || n > 3) return 0;
  *a = WeatherWord(kLayers[n].a);
  *b = WeatherWord(kLayers[n].b);
  *top = WeatherWord(kLayers[n].top);
  *layer = n + 1;
  return 0;
}

// As fsWX, with the word at 0x0E8A and the current layer's number (left as
// the caller had it when there is none).
ZQ_EXPORT int32_t fsWXLayer(double* a, double* b, double* o3, int32_t* layer) {
  demand[kDemand0E90] = 1;
  *a = 0.0;
  *b = 0.0;
  *o3 = CacheValue<uint16_t, 60, 0x0E8A>();
  if (int n = CurrentLayer(); n >= 0) {
    *a = WeatherWord(kLayers[n].a);
    *b = WeatherWord(kLayers[n].b);
    *layer = n;
  }
  return 0;
}

ZQ_EXPORT int32_t fsReadTime(int32_t* a) {
  return Run<kReadTime>(a);
}
ZQ_EXPORT int32_t fsTime(double* a, double* b, double* c, double* d) {
  return Run<kTime>(a, b, c, d);
}
