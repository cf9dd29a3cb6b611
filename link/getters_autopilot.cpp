// Getters of the autopilot block and of the words through which the product
// family's cockpit programs share their mode-control panel, CDU, panel,
// key-input, version and stand-alone states. Most read the panel block at
// 0x04E0 (row 93) and the family block at 0x5400 (row 22), which every poll
// fetches. Numbers in U16(row, offset) name the poll row whose read fills the slot.
#include "link/getters_table.h"
#include "link/zq_exports.h"

namespace zq::getters {
namespace {

// ---- Conversions ---------------------------------------------------------------

template <int Row, uint32_t Offset>
bool On() {
  // Any nonzero value across the full 32 bits counts as on, so a slot holding 2 or 0x100 passes
  // just as 1 does.
  return CacheValue<uint32_t, Row, Offset>() != 0;
}

// Engaged holds, each a bit value added to 0.0 in this order.
double Holds(double) {
  // The argument is ignored: the row names no slot for this output, and the flags are collected
  // straight from the cache. Each test adds a different power of two, so the sum can be read as a
  // bit mask. Slots 0x07C8 and 0x0800 on and the rest off give 1 + 16 = 17.
  double s = 0.0;
  if (On<30, 0x07C8>()) s += 1;
  if (On<30, 0x07D0>()) s += 2;
  if (On<30, 0x07C4>()) s += 4;
  if (On<30, 0x07FC>()) s += 8;
  if (On<30, 0x0800>()) s += 16;
  if (On<30, 0x0808>()) s += 32;
  if (CacheValue<uint16_t, 29, 0x0366>() != 0) s += 64;
  if (On<63, 0x2EE0>()) s += 128;
  return s;
}
// Works as Holds does, on four slots: 0x07DC and 0x080C on give 2 + 8 = 10.
double SpeedModes(double) {
  double s = 0.0;
  if (On<30, 0x0810>()) s += 1;
  if (On<30, 0x07DC>()) s += 2;
  if (On<30, 0x07E4>()) s += 4;
  if (On<30, 0x080C>()) s += 8;
  return s;
}
double SelectedHeading(double w) {
  // With kAngleWord bringing 65536 to 1, a full circle comes out as 360.088 and a raw 16384 as
  // 90.022. The result is neither rounded nor wrapped.
  return w * kAngleWord * 360.088;
}
// Metres x 65536 to whole feet, truncated.
double SelectedAltitude(double w) {
  // Truncation comes after the change to feet, so only part of a foot is lost: 1000 m is stored as
  // 65536000, becomes about 3280.83 and is returned as 3280.
  return std::trunc(w * kAngleWord * double(3.280834f));
}
// The slot is read as an unsigned word, so a descent arrives as a large number and is brought back
// by taking off 65536: 64736 gives -800. The cut is at 32000, which itself stays positive.
double SelectedVs(double w) {
  return w > 32000 ? w - 65536 : w;
}

double InHg(double w) {
  return InchesOfMercury(w);
}

// Supplies the return value of zqVersions in place of the usual 0. The word is unsigned, so the
// result is at least 100 and stays apart from the 2 that means no link.
int32_t VersionResult() {
  return CacheValue<uint16_t, 63, 0x3308>() + 100;
}
int32_t AlwaysOne() {
  return 1;
}

// clang-format off
// ---- Rows ---------------------------------------------------------------------------

constexpr auto kAutoPilotRead = Getter(kNoLinkTest, Raise{kDemand07BC},
    D(S32(30, 0x07BC)), D(Holds), D(U32(30, 0x07CC), SelectedHeading),
    D(U32(30, 0x07D4), SelectedAltitude), D(U16(30, 0x07F2), SelectedVs), D(SpeedModes),
    D(U16(30, 0x07E2)), D(U32(30, 0x07E8)));

constexpr auto kAPModesRead = Getter(kLinkTest, Raise{}, D(U16(93, 0x0500)), D(U16(93, 0x0502)), D(U16(93, 0x0504)));
constexpr auto kModesRead = Getter(kNoLinkTest, Raise{}, D(U16(93, 0x0506)), D(U16(93, 0x0508)), D(U16(93, 0x050A)));
// Reads the same three slots as kModesRead but delivers int32_t instead of double, so the two
// getters agree unless one row is edited alone.
constexpr auto kEnginesWarn = Getter(kNoLinkTest, Raise{}, L(U16(93, 0x0506)), L(U16(93, 0x0508)), L(U16(93, 0x050A)));

// Entries follow the caller's arguments, not the addresses: the word at 0x04E4 goes to the first
// output and the one at 0x04E0 to the third. Sorting the list would swap values without a compile
// error, since the outputs share one type.
constexpr auto kMCPModes = Getter(kNoLinkTest, Raise{},
    D(U16(93, 0x04E4)), D(U16(93, 0x04E6)), D(U16(93, 0x04E0)), D(U16(93, 0x04E8)), D(U16(93, 0x04E2)));

constexpr auto kThrust = Getter(kNoLinkTest, Raise{}, L(U16(93, 0x04EA)), L(U16(93, 0x04EC)), L(U16(93, 0x04EE)));
constexpr auto kMCPFlags = Getter(kNoLinkTest, Raise{}, L(U16(93, 0x051C)));
constexpr auto kMCPSwitch = Getter(kLinkTest, Raise{}, D(U16(93, 0x050A)));

constexpr auto kCDUModes = Getter(kNoLinkTest, Raise{},
    L(U16(93, 0x0520)), L(U16(93, 0x0522)), L(U16(93, 0x0524)), L(U16(93, 0x0526)),
    L(U16(93, 0x0528)), L(U16(93, 0x052A)));
constexpr auto kCDUData = Getter(kNoLinkTest, Raise{}, L(U16(93, 0x0514)), L(U16(93, 0x0512)));
constexpr auto kCDUExtras = Getter(kNoLinkTest, Raise{},
    L(U16(93, 0x0516)), L(U16(93, 0x0518)), L(U16(93, 0x051A)), L(U16(93, 0x052C)));
constexpr auto kCDUPath = Getter(kNoLinkTest, Raise{}, L(U16(93, 0x052E)));

constexpr auto kPanelRead = Getter(kLinkTest, Raise{},
    D(U16(93, 0x04F0)), D(U16(93, 0x04F2)), D(U16(93, 0x04F4)), D(U16(93, 0x04F6)),
    D(U16(93, 0x04F8)), D(U16(93, 0x04FA)), D(U16(93, 0x04FC)), D(U16(93, 0x04FE)));
constexpr auto kPanelReadEx = Getter(kLinkTest, Raise{},
    D(U16(71, 0x5520)), D(U16(71, 0x5522)), D(U16(71, 0x5524)), D(U16(71, 0x5526)),
    D(U16(71, 0x5528)), D(U16(71, 0x552A)), D(U16(71, 0x552C)), D(U16(71, 0x552E)));

constexpr auto kCheckMessage = Getter(kNoLinkTest, Raise{}, L(U32(71, 0x3380)));
constexpr auto kTick = Getter(kNoLinkTest, Raise{}, D(U16(23, 0x337E)));
// The first output is the slot that kTick returns, so both getters show the same tick between two
// polls.
constexpr auto kTickMenu = Getter(kNoLinkTest, Raise{}, D(U16(23, 0x337E)), D(U16(23, 0x3364)));

constexpr auto kMCPFlips = Getter(kLinkTest, Raise{},
    L(U32(22, 0x5410)), L(U32(22, 0x5414)), L(U32(22, 0x5418)), L(U32(22, 0x541C)));
constexpr auto kMCPInputs = Getter(kLinkTest, Raise{},
    L(U16(22, 0x5406)), L(U16(22, 0x5408)), L(U16(22, 0x540A)), L(U16(22, 0x540C)), L(U16(22, 0x540E)));
constexpr auto kKeyIn = Getter(kLinkTest, Raise{}, D(U16(22, 0x542A)), D(U16(22, 0x542C)), D(U16(22, 0x542E)));
constexpr auto kVersions = Returning(Getter(kLinkTest, Raise{},
    D(U16(22, 0x5400)), D(U16(22, 0x5402)), D(U16(22, 0x5404))), VersionResult);

// Outputs 1 to 7 are fetched only for a client mask with bit 4 or 32.
constexpr auto kRemoteCDU = Getter(kLinkTest, Raise{},
    D(U16(72, 0x5430)), D(U16(72, 0x5432)), D(F64(72, 0x5434)), D(F64(72, 0x543D)),
    D(F64(72, 0x5446)), D(F64(72, 0x544E)), D(F64(72, 0x5456)), D(U16(22, 0x5428)));

// The demand asks for the group to be fetched, while the call itself only reads the cache, so the
// first values after a demand can still be older ones. kCDUValues raises the same demand and reads
// the same row, so a call of either getter asks for the data of both.
constexpr auto kZQSpeeds = Getter(kLinkTest, Raise{kDemand5508},
    L(U16(75, 0x5510)), L(U16(75, 0x5512)), L(U16(75, 0x5514)), L(U16(75, 0x5516)),
    L(U16(75, 0x5518)), L(U16(75, 0x551A)));
constexpr auto kCDUValues = Getter(kLinkTest, Raise{kDemand5508},
    L(U16(75, 0x550A)), L(U16(75, 0x550C)), L(U16(75, 0x5508)), L(U16(75, 0x550E)),
    L(U16(75, 0x551C)), L(U16(75, 0x551E)));

constexpr auto kStandAlone = Getter(kLinkTest, Raise{},
    D(U16(67, 0x5550)), D(U16(67, 0x5552)), D(U16(67, 0x5554)), D(U16(67, 0x5556)));

// Both outputs convert the same word, so the caller gets one value twice. AlwaysOne replaces the
// usual 0, so a result of 1 is no error here.
constexpr auto kStbyGauges = Returning(Getter(kNoLinkTest, Raise{kDemand553E},
    D(U16(28, 0x553E), InHg), D(U16(28, 0x553E), InHg)), AlwaysOne);

constexpr auto kMCPFlowRead = Getter(kLinkTest, Raise{kDemand5480}, D(F64(39, 0x5480)), D(F64(39, 0x5488)));
// clang-format on

}  // namespace
}  // namespace zq::getters

using namespace zq;
using namespace zq::getters;

// Run takes its row as a template argument, and the pointers must follow that row in number, order
// and type: D entries pair with double*, L entries with int32_t*. A row and its export therefore
// have to be changed together.
ZQ_EXPORT int32_t fsAutoPilotRead(double* o1, double* o2, double* o3, double* o4, double* o5,
                                  double* o6, double* o7, double* o8) {
  return Run<kAutoPilotRead>(o1, o2, o3, o4, o5, o6, o7, o8);
}
ZQ_EXPORT int32_t fsAPModesRead(double* a, double* b, double* c) {
  return Run<kAPModesRead>(a, b, c);
}
ZQ_EXPORT int32_t fsModesRead(double* a, double* b, double* c) {
  return Run<kModesRead>(a, b, c);
}
ZQ_EXPORT int32_t fsEnginesWarn(int32_t* a, int32_t* b, int32_t* c) {
  return Run<kEnginesWarn>(a, b, c);
}
ZQ_EXPORT int32_t fsMCPModes(double* a, double* b, double* c, double* d, double* e) {
  return Run<kMCPModes>(a, b, c, d, e);
}
ZQ_EXPORT int32_t fsThrust(int32_t* a, int32_t* b, int32_t* c) {
  return Run<kThrust>(a, b, c);
}
ZQ_EXPORT int32_t fsMCPFlags(int32_t* a) {
  return Run<kMCPFlags>(a);
}
ZQ_EXPORT int32_t fsMCPSwitch(double* a) {
  return Run<kMCPSwitch>(a);
}
ZQ_EXPORT int32_t fsCDUModes(int32_t* a, int32_t* b, int32_t* c, int32_t* d, int32_t* e,
                             int32_t* f) {
  return Run<kCDUModes>(a, b, c, d, e, f);
}
ZQ_EXPORT int32_t fsCDUData(int32_t* a, int32_t* b) {
  return Run<kCDUData>(a, b);
}
ZQ_EXPORT int32_t fsCDUExtras(int32_t* a, int32_t* b, int32_t* c, int32_t* d) {
  return Run<kCDUExtras>(a, b, c, d);
}
ZQ_EXPORT int32_t fsCDUPath(int32_t* a) {
  return Run<kCDUPath>(a);
}
ZQ_EXPORT int32_t fsPanelRead(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6, double* o7, double* o8) {
  return Run<kPanelRead>(o1, o2, o3, o4, o5, o6, o7, o8);
}
ZQ_EXPORT int32_t fsPanelReadEx(double* o1, double* o2, double* o3, double* o4, double* o5,
                                double* o6, double* o7, double* o8) {
  return Run<kPanelReadEx>(o1, o2, o3, o4, o5, o6, o7, o8);
}
ZQ_EXPORT int32_t fsCheckMessage(int32_t* a) {
  return Run<kCheckMessage>(a);
}
ZQ_EXPORT int32_t fsTick(double* a) {
  return Run<kTick>(a);
}
ZQ_EXPORT int32_t fsTickMenu(double* a, double* b) {
  return Run<kTickMenu>(a, b);
}
ZQ_EXPORT int32_t fsMCPFlips(int32_t* a, int32_t* b, int32_t* c, int32_t* d) {
  return Run<kMCPFlips>(a, b, c, d);
}
ZQ_EXPORT int32_t fsMCPInputs(int32_t* a, int32_t* b, int32_t* c, int32_t* d, int32_t* e) {
  return Run<kMCPInputs>(a, b, c, d, e);
}
ZQ_EXPORT int32_t zqKeyIn(double* a, double* b, double* c) {
  return Run<kKeyIn>(a, b, c);
}
ZQ_EXPORT int32_t zqVersions(double* a, double* b, double* c) {
  return Run<kVersions>(a, b, c);
}
// The eighth output comes from row 22, which every poll fetches, so it is kept up to date even
// when the client mask leaves the first seven unfetched.
ZQ_EXPORT int32_t fsRemoteCDU(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6, double* o7, double* o8) {
  return Run<kRemoteCDU>(o1, o2, o3, o4, o5, o6, o7, o8);
}
ZQ_EXPORT int32_t fsZQSpeeds(int32_t* a, int32_t* b, int32_t* c, int32_t* d, int32_t* e,
                             int32_t* f) {
  return Run<kZQSpeeds>(a, b, c, d, e, f);
}
ZQ_EXPORT int32_t zqCDUValues(int32_t* a, int32_t* b, int32_t* c, int32_t* d, int32_t* e,
                              int32_t* f) {
  return Run<kCDUValues>(a, b, c, d, e, f);
}
ZQ_EXPORT int32_t fsStandAlone(double* a, double* b, double* c, double* d) {
  return Run<kStandAlone>(a, b, c, d);
}
ZQ_EXPORT int32_t fsStbyGauges(double* a, double* b) {
  return Run<kStbyGauges>(a, b);
}
ZQ_EXPORT int32_t MCPFlowRead(double* a, double* b) {
  return Run<kMCPFlowRead>(a, b);
}
// Needs no row because it delivers no data. It reads fsLinked directly and answers with the codes
// of the link-testing getters, 0 for up and 2 for down.
ZQ_EXPORT int32_t MCPFlow(const void*, const void*) {
  return fsLinked ? 0 : 2;
}
