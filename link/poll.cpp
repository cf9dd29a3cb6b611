// The poll: fsReadData builds one request out of everything pending (staged
// writes, pipelined reads, demanded and fixed read groups), runs one exchange
// and turns the cache into the thirteen flight values; fsReadDataMin is the
// lighter variant with a fixed read set.
//
// Index: record helpers; undo of what a poll clears; the record table in
// poll order; the thirteen outputs; the two exports.
#include <array>
#include <cmath>
#include <cstring>

#include "link/zq_exports.h"
#include "link/link_state.h"
#include "link/poll_state.h"
#include "link/state_cache.h"
#include "platform/clock.h"

namespace zq {
namespace {

// ---- Record helpers ------------------------------------------------------

// First and end slot of each row (rows are contiguous in the slot table).
struct RowRange {
  uint16_t first = 0, end = 0;
};
constexpr int kRows = 146;
constexpr std::array<RowRange, kRows> MakeRowRanges() {
  std::array<RowRange, kRows> r{};
  for (uint16_t i = 0; i < kSlotCount; ++i) {
    RowRange& rr = r[kSlotDefs[i].row];
    if (rr.end == 0) rr.first = i;
    rr.end = uint16_t(i + 1);
  }
  return r;
}
constexpr auto kRowRange = MakeRowRanges();
constexpr bool RowsAreContiguous() {
  for (uint16_t i = 0; i < kSlotCount; ++i) {
    const RowRange& rr = kRowRange[kSlotDefs[i].row];
    for (uint16_t k = rr.first; k < rr.end; ++k)
      if (kSlotDefs[k].row != kSlotDefs[i].row) return false;
  }
  return true;
}
static_assert(RowsAreContiguous(), "each row's records must stand together in the slot table");

// Appends the read of a slot at its own offset, or at another offset (page
// slots; the mask-chosen record of row 68).
void Read(Slot s) { fsIpc.AddRead(kSlotDefs[s].offset, kSlotDefs[s].size, s); }
void ReadAt(Slot s, uint32_t offset) { fsIpc.AddRead(offset, kSlotDefs[s].size, s); }
template <int Row>
void Group() {
  for (uint16_t i = kRowRange[Row].first; i < kRowRange[Row].end; ++i) Read(i);
}
void Write(uint32_t offset, uint32_t size, const void* data) { fsIpc.AddWrite(offset, size, data); }

bool Sticky(Demand d) { return demand[d] != 0; }
// A one-shot demand: true when raised, and cleared.
bool Take(Demand d) {
  if (demand[d] == 0) return false;
  demand[d] = 0;
  return true;
}

// ---- Undo ------------------------------------------------------------------
// A poll whose exchange fails puts back every demand and pending write it
// cleared: the demands go with the next successful poll, whatever the
// connection; the writes only on this one (the connection closed or made
// anew drops them: ForgetStagedWrites).

struct Undo {
  int32_t demand[kDemandCount];
  StagedGeneral general;
  int16_t remote, netDir, override_;
  int16_t command[kLastCommandRow - kFirstCommandRow + 1];
  PageSlot pages[5];

  Undo() {
    std::memcpy(demand, zq::demand, sizeof demand);
    general = stagedGeneral;
    remote = stagedRemote.pending;
    netDir = stagedNetDir.pending;
    override_ = stagedOverride.pending;
    for (int i = 0; i <= kLastCommandRow - kFirstCommandRow; ++i) command[i] = stagedCommand[i].pending;
    std::memcpy(pages, pageSlot, sizeof pages);
  }
  void Restore() const {
    std::memcpy(zq::demand, demand, sizeof demand);
    stagedGeneral = general;
    stagedRemote.pending = remote;
    stagedNetDir.pending = netDir;
    stagedOverride.pending = override_;
    for (int i = 0; i <= kLastCommandRow - kFirstCommandRow; ++i) stagedCommand[i].pending = command[i];
    std::memcpy(pageSlot, pages, sizeof pages);
  }
};

}  // namespace

void ForgetStagedWrites() {
  stagedGeneral.offset = 0;
  stagedRemote.pending = 0;
  stagedNetDir.pending = 0;
  stagedOverride.pending = 0;
  for (StagedCommand& c : stagedCommand) c.pending = 0;
}

namespace {

// ---- The request, in poll order --------------------------------------------

// Low 1, 2 or 4 bytes of the Double truncated towards zero (out-of-range
// values give 0 rather than an undefined conversion); size 8: its own bytes.
void AppendGeneralWrite() {
  if (stagedGeneral.offset == 0) return;
  uint32_t size = stagedGeneral.size;
  uint8_t bytes[8];
  if (size == 8) {
    std::memcpy(bytes, &stagedGeneral.value, 8);
    Write(stagedGeneral.offset, 8, bytes);
  } else if (size == 1 || size == 2 || size == 4) {
    double t = std::trunc(stagedGeneral.value);
    int64_t whole = std::isfinite(t) && std::fabs(t) < 9.2e18 ? int64_t(t) : 0;
    uint32_t low = uint32_t(whole);
    std::memcpy(bytes, &low, 4);
    Write(stagedGeneral.offset, size, bytes);
  }
  stagedGeneral.offset = 0;
}

template <unsigned N>
void AppendStagedBlock(StagedBlock<N>& block, uint32_t offset) {
  if (!block.pending) return;
  if (fsIpc.AddWrite(offset, N, block.bytes)) block.pending = 0;  // else it goes with the next poll
}

// Table 1. False when the link flag is found clear before the network-folder write.
bool AppendStagedAndPipelined() {
  AppendGeneralWrite();
  if (Take(kDemand5F00)) Group<2>();
  AppendStagedBlock(stagedRemote, 0x5C00);
  if (Take(kDemand5C00)) Group<4>();
  static constexpr Slot kPages[5] = {SlotOf(5, 0), SlotOf(6, 0), SlotOf(7, 0), SlotOf(8, 0), SlotOf(9, 0)};
  for (int i = 0; i < 5; ++i) {
    PageSlot& p = pageSlot[i];
    p.fetched = 0;
    if (p.staged == 0) continue;
    ReadAt(kPages[i], p.staged);
    p.fetched = p.staged;
    p.staged = 0;
  }
  if (Take(kDemand5B00)) Group<10>();  // the flag holds the caller's request value
  if (!fsLinked) return false;
  AppendStagedBlock(stagedNetDir, 0x5B00);
  if (Take(kDemand5460)) Group<12>();
  if (Take(kDemand58FC)) Group<13>();
  if (Take(kDemand58B0)) Group<14>();
  if (Take(kDemand55D0)) {
    Read(SlotOf(15, 0x55D0));
    Read(SlotOf(15, 0x3308));
    Read(SlotOf(15, 0x3306));
    Read(SlotOf(15, 0x3322));
    Read(SlotOf(15, 0x6FFE));
    Group<17>();  // 0x5860, 0x5880, 0x58A0 into the slots of row 17
    Read(SlotOf(15, 0x5749));
    Read(SlotOf(15, 0x574A));
    Read(SlotOf(15, 0x574E));
  }
  AppendStagedBlock(stagedOverride, 0x11000);
  if (Take(kDemand5860)) Group<17>();
  if (Take(kDemand55B0)) Group<18>();
  if (Take(kDemand5570)) Group<19>();
  if (Take(kDemand5580)) Group<20>();
  if (Take(kDemand55F0)) Group<21>();
  Group<22>();
  return true;
}

void AppendCoreValues() {  // table 2
  Group<23>();
  if (Sticky(kDemand30C0)) Group<24>();
  if (Sticky(kDemand48F0)) Group<25>();
  if (Take(kDemand5536)) Group<26>();
  if (Take(kDemand5530)) Group<27>();
  if (Take(kDemand553E)) Group<28>();
  Group<29>();
}

// Row 68's seventh record: 0x3330 with client bit 128, else 0x332E, one slot.
void ReadRow68Choice() { ReadAt(SlotOf(68, 0x332E), (clientMask & 128) ? 0x3330 : 0x332E); }

void AppendClientBit1Block() {  // row 45
  if (Sticky(kDemand2028)) {
    Read(SlotOf(45, 0x2028));
    Read(SlotOf(45, 0x2128));
    Read(SlotOf(45, 0x08E8));
    Read(SlotOf(45, 0x0980));
    if (Sticky(kDemand2228)) {
      Read(SlotOf(45, 0x2228));
      Read(SlotOf(45, 0x2328));
    }
  }
  if (demand[kDemand55E0] == 1) {
    Read(SlotOf(43, 0x08B8));
    Read(SlotOf(45, 0x0950));
    if (Sticky(kDemand2228)) {
      Read(SlotOf(45, 0x0A18));
      Read(SlotOf(45, 0x0AB0));
      Read(SlotOf(45, 0x37E8));
      Read(SlotOf(45, 0x3728));
    }
    Read(SlotOf(145, 0x37E8));
    Read(SlotOf(145, 0x3728));
  }
  if (demand[kDemand55E0] == 1) {
    demand[kDemand55E0] = 0;
    for (Slot s : {SlotOf(45, 0x09E8), SlotOf(45, 0x0A80), SlotOf(45, 0x09C6), SlotOf(45, 0x09C8),
                   SlotOf(45, 0x0A5E), SlotOf(45, 0x0A60), SlotOf(45, 0x0918), SlotOf(45, 0x09B0),
                   SlotOf(45, 0x0A48), SlotOf(45, 0x0AE0)})
      Read(s);
  }
}

void AppendFurtherGroups() {  // table 4
  const uint16_t m = clientMask;
  if (Take(kDemand07BC)) Group<30>();
  Group<31>();
  if (Take(kDemand0924)) Group<32>();
  if (Sticky(kDemand0898)) Group<33>();
  if (Sticky(kDemand55E0)) Group<34>();  // cleared only by row 45
  if (Take(kDemand5800)) Group<35>();
  if (Take(kDemand0890)) Group<36>();
  if (Take(kDemand3330)) Group<37>();
  if (Take(kDemand0BEC)) Group<38>();
  if (Take(kDemand5480)) Group<39>();
  if (Take(kDemand2834)) Group<40>();
  if (Take(kDemand30E8)) Group<41>();
  if (Take(kDemand6004)) Group<42>();
  if (m & (512 | 1)) Group<43>();
  if (Sticky(kDemand2400)) Group<44>();
  if (m & 1) AppendClientBit1Block();
  if (CacheValue<uint8_t, 23, 0x0609>() == 3) Group<46>();  // as an earlier poll left it
  if (Sticky(kDemand0AF4)) Group<47>();
  if (!(m & 4) && Sticky(kDemand0BB2)) Group<48>();
  if (!(m & 4)) Group<49>();
  Group<50>();
  if (Sticky(kDemand0BC4)) Group<51>();
  Group<52>();
  if (demand[kDemand0C59] == 1) Group<53>();
  if (demand[kDemand547A] == 1) Group<54>();
  if (m & 64) Group<55>();
  if (Sticky(kDemand0C59)) Group<56>();
  if (Sticky(kDemand0B50)) Group<57>();
  if (Sticky(kDemand311E)) Group<58>();
  if (Sticky(kDemand3300)) Group<59>();
  Group<60>();
  if (Sticky(kDemand0E90)) Group<61>();
  if (Take(kDemand11BA)) Group<62>();
  Group<63>();
  if (Sticky(kDemand3060)) Group<64>();
  Group<65>();
  if (Sticky(kDemand5BA0)) Group<66>();
  Group<67>();
  if (Sticky(kDemand3328)) {
    for (Slot s : {SlotOf(68, 0x3328), SlotOf(68, 0x332A), SlotOf(68, 0x332C), SlotOf(68, 0x584A),
                   SlotOf(68, 0x584C), SlotOf(68, 0x5280)})
      Read(s);
    ReadRow68Choice();
    Read(SlotOf(68, 0x310A));
  }
  if (demand[kDemand2EC0] == 1) Group<69>();
  if (m & (2 | 64 | 1)) Group<70>();
  Group<71>();
  if (m & 4) Group<72>();
}

// Table 6, only while the client mask lacks bit 32 (else they stay pending).
// A row's pending flag is lowered only when all its records went into the
// block; one that found no room goes whole with the next poll.
void AppendStagedCommands() {
  struct Rec {
    uint32_t offset, size;
    const void* data = nullptr;  // nullptr: the row's staged bytes, in record order
  };
  static constexpr uint32_t kOne = 1, kZero = 0;
  auto send = [](int row, std::initializer_list<Rec> records) {
    StagedCommand& c = Command(row);
    if (!c.pending) return;
    uint32_t at = 0;
    bool all = true;
    for (const Rec& r : records) {
      if (r.data) {
        all = fsIpc.AddWrite(r.offset, r.size, r.data) && all;
      } else {
        all = fsIpc.AddWrite(r.offset, r.size, c.bytes + at) && all;
        at += r.size;
      }
    }
    if (all) c.pending = 0;
  };
  send(77, {{0x07CC, 4}});
  send(78, {{0x0718, 24}});
  send(79, {{0x0700, 24}});
  if (Command(80).pending == 1) send(80, {{0x04EC, 2}, {0x04EE, 2}});
  send(81, {{0x5860, 32}});
  send(82, {{0x5460, 24}});
  // One lever word to all four engines.
  const uint8_t* lever = Command(83).bytes;
  send(83, {{0x0A54, 2, lever}, {0x09BC, 2, lever}, {0x0924, 2, lever}, {0x088C, 2, lever}});
  send(84, {{0x310A, 1}});
  send(85, {{0x07EC, 4, &kOne}, {0x07F2, 2}});
  send(86, {{0x07E2, 4}});
  send(87, {{0x07E8, 4}});
  send(88, {{0x07D8, 4, &kZero}, {0x07D4, 4}});
  send(89, {{0x0BB6, 2}, {0x0BBA, 2}});
  send(90, {{0x0BC0, 2}, {0x0BB2, 2}});
  send(91, {{0x0BB2, 2}});
  send(92, {{0x0500, 2}, {0x0502, 2}, {0x0504, 2}});
}

// ---- The thirteen outputs ----------------------------------------------------

constexpr double kTwoTo32 = 4294967296.0;
constexpr double kSingle3281 = 3.2809998989105225;       // single-precision 3.281
constexpr double kPressureFeet = -1.8450000286102295;    // feet per millibar x 16 step
constexpr double kKnots128 = 0.00390625;                 // 1/256 before the two factors below
constexpr double kSingle36 = 3.5999999046325684;         // single-precision 3.6
constexpr double kSingleFiveNinths = 0.5555555702727522; // single-precision 5/9

template <class T, int Row, uint32_t Offset>
double V() {
  return double(CacheValue<T, Row, Offset>());
}

// Trunc towards zero into 16 bits; values beyond any integer give 0.
uint16_t Low16(double v) {
  double t = std::trunc(v);
  return uint16_t(std::isfinite(t) && std::fabs(t) < 9.2e18 ? int64_t(t) : 0);
}

struct Outputs {
  double v[13];
};

// Computes the outputs and the layer reference altitude from the cache.
// `minimal` gives fsReadDataMin's variant of outputs 7, 9 and 10.
Outputs Compute(bool minimal) {
  Outputs o{};
  double* out = o.v;
  // 13 magnetic variation, first: the heading uses it.
  double m = V<uint16_t, 23, 0x02A0>() * -0.005493298172950745;
  if (m < 180) m += 360;
  if (m > 180) m -= 360;
  out[12] = m;
  out[0] = (V<int32_t, 93, 0x0564>() + V<uint32_t, 93, 0x0560>() / kTwoTo32) * 8.998425275576774e-06;
  out[1] = (V<int32_t, 93, 0x056C>() + V<uint32_t, 93, 0x0568>() / kTwoTo32) * 8.381903171539307e-08;

  // 3 altitude, and the true altitude T for the layer reference.
  double A = (V<uint32_t, 93, 0x0574>() + V<uint32_t, 93, 0x0570>() / kTwoTo32) * kSingle3281;
  if (A >= 100000) A = V<uint32_t, 93, 0x0574>() * kSingle3281;
  uint16_t slp = CacheValue<uint16_t, 60, 0x0EC6>();
  double d = double(int32_t(slp) - int32_t(CacheValue<uint16_t, 23, 0x0330>()));
  double A2 = slp != 0 ? A + d * kPressureFeet : A;
  double T;
  if (A2 < 100000) {
    out[2] = A2;
    T = A;
  } else {
    double feet = V<int32_t, 65, 0x3324>();
    out[2] = feet;
    T = slp != 0 ? feet - d * kPressureFeet : feet;
  }

  out[3] = V<uint32_t, 93, 0x0580>() / 268435456.0 * 22.5 + out[12];
  double p = V<uint32_t, 93, 0x0578>() / 268435456.0 * -22.5;
  out[4] = p < -180 ? p + 360 : p;
  double b = V<uint32_t, 93, 0x057C>() / 268435456.0 * -22.5;
  out[5] = b < -180 ? b + 360 : b;
  double ias = V<uint32_t, 23, 0x02BC>() * kKnots128 * kSingle36 * kSingleFiveNinths;
  out[6] = !minimal && ias > 10000 ? 0.0 : ias;
  out[7] = V<uint32_t, 23, 0x02B8>() * kKnots128 * kSingle36 * kSingleFiveNinths;
  if (minimal) {
    double w = V<uint16_t, 23, 0x02C8>();
    if (w > 32000) w -= 65536;
    out[8] = w * 0.00390625 * 196.85999393463135;
  } else {
    double vs = CacheValue<double, 23, 0x31A0>() * 60;
    out[8] = vs < -15000 ? -15000 : vs > 15000 ? 15000 : vs;
  }
  double ra = double(CacheValue<uint32_t, 23, 0x31E4>() >> 16) * kSingle3281;
  out[9] = !minimal && ra > 150000 ? 0.0 : ra;
  out[10] = V<uint16_t, 63, 0x11C6>() * 4.88328938372888e-05;
  out[11] = V<uint16_t, 31, 0x088C>() * 0.0061038881767686015;

  // Layer reference altitude.
  double h;
  if (CacheValue<uint16_t, 66, 0x5BC2>() != 0) {
    h = double(CacheValue<uint32_t, 66, 0x5BCC>() / 10);
  } else {
    h = T - V<int32_t, 23, 0x0020>() * 0.00390625 * kSingle3281;
    if (h == A2) h = 0;
  }
  layerRefAltitude = Low16(h * 0.00390625 * kSingle3281);
  return o;
}

void Store(const Outputs& o, double* const* out) {
  for (int i = 0; i < 13; ++i) *out[i] = o.v[i];
}

// Steps 9 to 12 of both polls.
int32_t Exchange(bool minimal, double* const* out, const Undo* undo) {
  plat::SleepMs(5);
  if (!fsIpc.Process()) {
    fsLinked = 0;
    if (undo) undo->Restore();
    return 1;
  }
  fsLinked = 1;
  plat::SleepMs(5);
  fsIpc.Begin();
  Store(Compute(minimal), out);
  return 0;
}

int32_t ReadData(double* const* out) {
  if (!fsLinked) return 44;
  const Undo undo;
  const bool bit32 = clientMask & 32;
  if (!AppendStagedAndPipelined()) {
    undo.Restore();
    return 2;
  }
  if (!bit32) AppendCoreValues();
  Group<93>();
  if (!bit32) AppendFurtherGroups();
  if (bit32) Group<72>();
  if (CacheValue<uint16_t, 66, 0x5BC2>() != 0) Group<73>();
  Group<74>();
  if (!fsLinked) {
    undo.Restore();
    return 33;
  }
  if (Sticky(kDemand5508)) Group<75>();
  if (clientMask & 1) Group<76>();
  if (!bit32) AppendStagedCommands();
  if (clientMask & 2) {
    Read(SlotOf(68, 0x332C));
    ReadRow68Choice();
    Read(SlotOf(68, 0x310A));
  }
  return Exchange(false, out, &undo);
}

int32_t ReadDataMin(double* const* out) {
  if (!fsLinked) return 44;
  for (Slot s : {SlotOf(23, 0x0020), SlotOf(23, 0x31E4), SlotOf(23, 0x029C), SlotOf(23, 0x02A0),
                 SlotOf(23, 0x02B4), SlotOf(23, 0x02C8), SlotOf(23, 0x0330), SlotOf(93, 0x04E0),
                 SlotOf(93, 0x0560), SlotOf(23, 0x337E), SlotOf(23, 0x3364)})
    Read(s);
  if (CacheValue<uint8_t, 23, 0x0609>() == 3) Group<46>();
  if (Sticky(kDemand0AF4)) Group<47>();
  for (Slot s : {SlotOf(63, 0x11C6), SlotOf(63, 0x11D0), SlotOf(65, 0x3324), SlotOf(22, 0x5400),
                 SlotOf(71, 0x5520)})
    Read(s);
  return Exchange(true, out, nullptr);
}

}  // namespace
}  // namespace zq

ZQ_EXPORT int32_t fsReadData(double* lat, double* lon, double* alt, double* hdg, double* pitch,
                             double* bank, double* ias, double* tas, double* vs, double* ra,
                             double* mach, double* throttle, double* magvar) {
  double* const out[13] = {lat, lon, alt, hdg, pitch, bank, ias, tas, vs, ra, mach, throttle, magvar};
  return zq::ReadData(out);
}

ZQ_EXPORT int32_t fsReadDataMin(double* lat, double* lon, double* alt, double* hdg, double* pitch,
                                double* bank, double* ias, double* tas, double* vs, double* ra,
                                double* mach, double* throttle, double* magvar) {
  double* const out[13] = {lat, lon, alt, hdg, pitch, bank, ias, tas, vs, ra, mach, throttle, magvar};
  return zq::ReadDataMin(out);
}
