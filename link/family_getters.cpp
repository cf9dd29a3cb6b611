// Getters of the product family's blocks (fix, fly-by-wire, panel, sound,
// systems, instructor, dimmer, override, brake, failure and guidance blocks
// between 0x5460 and 0x6DCE) and of blocks some simulators or their
// extensions publish (0x0B50, 0x5BA0, 0x7010). Rows of link/getters_table.h;
// U16(row, offset) names the poll row whose read fills the slot.
#include "link/getters_table.h"
#include "link/zq_exports.h"

namespace zq::getters {
namespace {

// Collapses a non-zero value to 1.0, so a byte of 1 and a byte of 128 look the same to the caller;
// zqSoundsData uses it for its second output.
double Flag(double v) { return v != 0 ? 1.0 : 0.0; }
// This and the three functions below ignore their argument: a column built on one gives a fixed
// number whatever the poll has read.
double Zero(double) { return 0.0; }
double Two(double) { return 2.0; }
double Four(double) { return 4.0; }
double Sixteen(double) { return 16.0; }
// Singles of the extension block at 0x0B50.
double Single0B54(double) { return CacheValue<float, 57, 0x0B54>(); }
// Like the function above, it ignores its argument and takes the single from row 57's cache
// itself; widening it to double loses nothing.
double Single0B58(double) { return CacheValue<float, 57, 0x0B58>(); }

// The three values fill the 24 bytes from 0x5460, the same slot zqSetFix copies its block into, so
// a fix just set can be read back before the next poll has sent it.
constexpr auto kGetFix = Getter(kLinkTest, Raise{kDemand5460},
    D(F64(12, 0x5460)), D(F64(12, 0x5468)), D(F64(12, 0x5470)));

constexpr auto kFBW = Getter(kLinkTest, Raise{kDemand58FC}, D(U16(13, 0x58FC)));

// One row, 27, supplies all four words although their offsets lie far apart, and two demands are
// raised for it.
constexpr auto kMip = Getter(kNoLinkTest, Raise{kDemand5530, kDemand58FC},
    D(U16(27, 0x5530)), D(U16(27, 0x56F7)), D(U16(27, 0x6DCE)), D(U16(27, 0x5544)));

// Differs from kMip only in the third output, which comes from 0x5718 instead of 0x6DCE.
constexpr auto kMipFBW = Getter(kNoLinkTest, Raise{kDemand5530, kDemand58FC},
    D(U16(27, 0x5530)), D(U16(27, 0x56F7)), D(U16(27, 0x5718)), D(U16(27, 0x5544)));

constexpr auto kTempQNH = Getter(kNoLinkTest, Raise{kDemand5536},
    L(U16(26, 0x5536)), L(U16(26, 0x5538)));

// Shares row 18 and its demand with kBrakes. The outputs do not follow offset order: 0x5562 comes
// first and 0x5560 third, and the last is a byte from 0x3122, well outside the block.
constexpr auto kSoundsData = Getter(kNoLinkTest, Raise{kDemand55B0},
    D(U16(18, 0x5562)), D(U8(18, 0x556D), Flag), D(U16(18, 0x5560)), D(U16(18, 0x5564)),
    D(U8(18, 0x5568)), D(U8(18, 0x3122)));

constexpr auto kSystemsData = Getter(kNoLinkTest, Raise{kDemand5570},
    D(U16(19, 0x5570)), D(U16(19, 0x5572)), D(U16(19, 0x5574)));

// Requests of the family's instructor programs.
constexpr auto kInstData = Getter(kNoLinkTest, Raise{kDemand5580},
    D(U16(20, 0x5580)), D(U16(20, 0x5582)), D(U16(20, 0x5584)));

// Six neighbouring bytes, each widened to a 32-bit integer. kDimmer2 continues at 0x55F6 from the
// same row under the same demand.
constexpr auto kDimmer = Getter(kNoLinkTest, Raise{kDemand55F0},
    L(U8(21, 0x55F0)), L(U8(21, 0x55F1)), L(U8(21, 0x55F2)), L(U8(21, 0x55F3)),
    L(U8(21, 0x55F4)), L(U8(21, 0x55F5)));

// The sixth output repeats zqDimmer's sixth byte.
constexpr auto kDimmer2 = Getter(kNoLinkTest, Raise{kDemand55F0},
    L(U8(21, 0x55F6)), L(U8(21, 0x55F7)), L(U8(21, 0x55F8)), L(U8(21, 0x55F9)),
    L(U8(21, 0x55FA)), L(U8(21, 0x55F5)));

// The offsets are not evenly spaced: from 0x5804 on they advance by 6 and 2 in turn (0x580A,
// 0x580C, 0x5812, 0x5814), so the words between, such as 0x5806 and 0x5808, are not handed out.
constexpr auto kOverrides = Getter(kNoLinkTest, Raise{kDemand5800},
    D(U16(35, 0x5800)), D(U16(35, 0x5802)), D(U16(35, 0x5804)), D(U16(35, 0x580A)),
    D(U16(35, 0x580C)), D(U16(35, 0x5812)), D(U16(35, 0x5814)), D(U16(35, 0x581A)),
    D(U16(35, 0x581C)), D(U16(35, 0x5822)), D(U16(35, 0x5824)));

// All three outputs carry the same 32-bit value.
constexpr auto kSelex = Getter(kLinkTest, Raise{kDemand547A},
    D(U32(54, 0x547A)), D(U32(54, 0x547A)), D(U32(54, 0x547A)));

// The brake record covers 0x55B0 to 0x55BB.
constexpr auto kBrakes = Getter(kLinkTest, Raise{kDemand55B0},
    D(U8(18, 0x55B0)), D(U8(18, 0x55B1)), D(U16(18, 0x55B2)), D(U16(18, 0x55B4)),
    D(U16(18, 0x55B6)), D(U16(18, 0x55B8)), D(U16(18, 0x55BA)));

// From the record at 0x58A0, which holds 0x58B0 and 0x58B8 too.
constexpr auto kAutopilot = Getter(kLinkTest, Raise{kDemand5860},
    D(F64(17, 0x58B0)), D(F64(17, 0x58B8)), D(F64(17, 0x58B0)), D(F64(17, 0x58B8)));

// kAutopilot reads these offsets too, but from row 17 under another demand. The slots are
// separate, so the two getters can differ when their rows were last read at different times.
constexpr auto kFDValues = Getter(kLinkTest, Raise{kDemand58B0},
    D(F64(14, 0x58B0)), D(F64(14, 0x58B8)), D(F64(14, 0x58B8)));

// The third and fourth outputs are the constants 2 and 4. The other three cover the seven bytes
// 0x5749 to 0x574F: a byte, a 32-bit value and a word.
constexpr auto kFailures = Getter(kLinkTest, Raise{kDemand55D0},
    D(U32(15, 0x574A)), D(U16(15, 0x574E)), D(Two), D(Four), D(U8(15, 0x5749)));

// Read as signed, so a stored 0xFFFFFFFF arrives as -1.0. Row 15 and its demand also serve
// kFailures and kSimulator.
constexpr auto kFailFlags = Getter(kLinkTest, Raise{kDemand55D0},
    D(S32(15, 0x55D0)), D(S32(15, 0x55D4)), D(S32(15, 0x55D8)), D(S32(15, 0x55DC)));

// The words the group 0x55D0 reads with the failure flags (its own records,
// apart from the every-poll read of 0x3308).
constexpr auto kSimulator = Getter(kLinkTest, Raise{kDemand55D0},
    D(U16(15, 0x3308)), D(U16(15, 0x3306)), D(U16(15, 0x3322)), D(U16(15, 0x6FFE)), D(Zero),
    D(Zero));

// setQVTRWaypoint copies its 32 bytes into this same slot, so a waypoint just set shows here at
// once. The row and demand are shared with kSettings, kFlags and kAutopilot.
constexpr auto kWaypoint = Getter(kLinkTest, Raise{kDemand5860},
    D(F64(17, 0x5860)), D(F64(17, 0x5868)), D(F64(17, 0x5870)), D(F64(17, 0x5878)));

// Starts right behind the waypoint's four doubles: 0x5860 + 32 = 0x5880.
constexpr auto kSettings = Getter(kLinkTest, Raise{kDemand5860},
    D(F64(17, 0x5880)), D(F64(17, 0x5888)), D(F64(17, 0x5890)), D(F64(17, 0x5898)));

constexpr auto kFlags = Getter(kLinkTest, Raise{kDemand5860},
    L(U32(17, 0x58A0)), L(U32(17, 0x58A4)), L(U32(17, 0x58A8)), L(U32(17, 0x58AC)));

// The two singles come through functions that read the cache themselves, so their offsets appear
// in the function names rather than in this row.
constexpr auto kFsxNew = Getter(kLinkTest, Raise{kDemand0B50},
    L(U8(57, 0x0B51)), D(Single0B54), D(Single0B58));

// The second output is the value at 0x5BCC and the third the one before it, at 0x5BC8. This is the
// one row here that raises kDemand5BA0, on which kXpAutopilot relies.
constexpr auto kExtendXP = Getter(kLinkTest, Raise{kDemand5BA0},
    D(U16(66, 0x5BC2)), D(U32(66, 0x5BCC)), D(U32(66, 0x5BC8)));

// No demand of its own: the extension block's group, once fsExtendXP asked for it.
constexpr auto kXpAutopilot = Getter(kLinkTest, Raise{}, D(U32(66, 0x5BA0)), D(U16(66, 0x5BB8)));

// Eight 16-byte entries of other aircraft; the first three values of each.
// The poll fetches the block while the extension block's word 0x5BC2 is not 0.
#define ZQ_AI_ENTRY(i) \
  D(S32(73, 0x7010 + 16 * (i))), D(S32(73, 0x7014 + 16 * (i))), D(S32(73, 0x7018 + 16 * (i)))
// Entry i starts at 0x7010 + 16 x i, so entry 7 gives 0x7080, 0x7084 and 0x7088; the last four
// bytes of each entry are left out. The values are signed.
constexpr auto kXpAI = Getter(kLinkTest, Raise{},
    ZQ_AI_ENTRY(0), ZQ_AI_ENTRY(1), ZQ_AI_ENTRY(2), ZQ_AI_ENTRY(3), ZQ_AI_ENTRY(4), ZQ_AI_ENTRY(5),
    ZQ_AI_ENTRY(6), ZQ_AI_ENTRY(7));
#undef ZQ_AI_ENTRY

// Takes nothing from the cache: the output is the constant 16, though the link test still applies.
constexpr auto kGaTest = Getter(kLinkTest, Raise{}, L(Sixteen));

}  // namespace
}  // namespace zq::getters

using namespace zq::getters;

// Each export hands its row to Run as a template argument, which is why the rows are constexpr.
// The addresses must follow the row's column order, with double for a D column and int32_t for an
// L column.
ZQ_EXPORT int32_t zqGetFix(double* lat, double* lon, double* alt) { return Run<kGetFix>(lat, lon, alt); }
ZQ_EXPORT int32_t zqFBW(double* a) { return Run<kFBW>(a); }
ZQ_EXPORT int32_t zqMip(double* a, double* b, double* c, double* d) { return Run<kMip>(a, b, c, d); }
ZQ_EXPORT int32_t zqMipFBW(double* a, double* b, double* c, double* d) { return Run<kMipFBW>(a, b, c, d); }
ZQ_EXPORT int32_t zqTempQNH(int32_t* a, int32_t* b) { return Run<kTempQNH>(a, b); }
ZQ_EXPORT int32_t zqSoundsData(double* a, double* b, double* c, double* d, double* e, double* f) {
  return Run<kSoundsData>(a, b, c, d, e, f);
}
ZQ_EXPORT int32_t zqSystemsData(double* a, double* b, double* c) { return Run<kSystemsData>(a, b, c); }
ZQ_EXPORT int32_t zqInstData(double* a, double* b, double* c) { return Run<kInstData>(a, b, c); }
ZQ_EXPORT int32_t zqDimmer(int32_t* a, int32_t* b, int32_t* c, int32_t* d, int32_t* e, int32_t* f) {
  return Run<kDimmer>(a, b, c, d, e, f);
}
ZQ_EXPORT int32_t zqDimmer2(int32_t* a, int32_t* b, int32_t* c, int32_t* d, int32_t* e, int32_t* f) {
  return Run<kDimmer2>(a, b, c, d, e, f);
}
ZQ_EXPORT int32_t fsOverrides(double* o1, double* o2, double* o3, double* o4, double* o5,
                              double* o6, double* o7, double* o8, double* o9, double* o10,
                              double* o11) {
  return Run<kOverrides>(o1, o2, o3, o4, o5, o6, o7, o8, o9, o10, o11);
}
ZQ_EXPORT int32_t zqSelex(double* a, double* b, double* c) { return Run<kSelex>(a, b, c); }
ZQ_EXPORT int32_t zqBrakes(double* a, double* b, double* c, double* d, double* e, double* f,
                           double* g) {
  return Run<kBrakes>(a, b, c, d, e, f, g);
}
// Only two distinct values come back: a and c receive the one at 0x58B0, b and d the one at
// 0x58B8.
ZQ_EXPORT int32_t zqAutopilot(double* a, double* b, double* c, double* d) {
  return Run<kAutopilot>(a, b, c, d);
}
ZQ_EXPORT int32_t zqFDValues(double* a, double* b, double* c) { return Run<kFDValues>(a, b, c); }
ZQ_EXPORT int32_t zqFailures(double* a, double* b, double* c, double* d, double* e) {
  return Run<kFailures>(a, b, c, d, e);
}
ZQ_EXPORT int32_t zqFailFlags(double* a, double* b, double* c, double* d) {
  return Run<kFailFlags>(a, b, c, d);
}
// The last two outputs, e and f, are filled with 0 and not with anything the poll read.
ZQ_EXPORT int32_t getSimulator(double* a, double* b, double* c, double* d, double* e, double* f) {
  return Run<kSimulator>(a, b, c, d, e, f);
}
ZQ_EXPORT int32_t getQVTRWaypoint(double* a, double* b, double* c, double* d) {
  return Run<kWaypoint>(a, b, c, d);
}
ZQ_EXPORT int32_t getQVTRSettings(double* a, double* b, double* c, double* d) {
  return Run<kSettings>(a, b, c, d);
}
ZQ_EXPORT int32_t getQVTRFlags(int32_t* a, int32_t* b, int32_t* c, int32_t* d) {
  return Run<kFlags>(a, b, c, d);
}
// The widths are mixed: the first address is a 4-byte integer, the other two are doubles.
ZQ_EXPORT int32_t fsxNew(int32_t* a, double* b, double* c) { return Run<kFsxNew>(a, b, c); }
ZQ_EXPORT int32_t fsExtendXP(double* a, double* b, double* c) { return Run<kExtendXP>(a, b, c); }
ZQ_EXPORT int32_t xpAutopilot(double* a, double* b) { return Run<kXpAutopilot>(a, b); }
ZQ_EXPORT int32_t xpAI(double* v1, double* v2, double* v3, double* v4, double* v5, double* v6,
                       double* v7, double* v8, double* v9, double* v10, double* v11, double* v12,
                       double* v13, double* v14, double* v15, double* v16, double* v17,
                       double* v18, double* v19, double* v20, double* v21, double* v22,
                       double* v23, double* v24) {
  // The order carries the meaning: v1 to v3 belong to entry 0 and v22 to v24 to entry 7. For
  // example, v5 is the second value of entry 1, at 0x7024.
  return Run<kXpAI>(v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, v13, v14, v15, v16, v17,
                    v18, v19, v20, v21, v22, v23, v24);
}
ZQ_EXPORT int32_t gaTest(int32_t* a) { return Run<kGaTest>(a); }
