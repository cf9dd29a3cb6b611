// A failure applied from the FAIL pages, then the simulator restarted, or
// only the link lost (the simulator dropped its connections, or stalled
// past the exchange time-out): the station keeps its failures while no
// simulator answers ("FAILURES: WAITING FOR SIMULATOR") and reads the next
// one back. A new simulator holds none of them: the station resets them
// ("FAILURES RESET: NOT IN SIMULATOR", nothing lit, no malfunction) and
// writes nothing of them to it; it keeps its own words, bits and bytes, and
// a failure pressed anew there is its own: its take-back gives back the
// words it held before. The same simulator still holds the failure: it
// stays shown, and its take-back gives back what it held before it. Two
// failures, one of them reset by the crew during a stall (its fault slot
// emptied, the others perhaps moved down): each is read back by itself,
// wherever its slot lies now; the one gone is reset at the station alone
// and named on the status line, the other stays and is taken back as
// before, and the read-back writes nothing.
// Driven with the mouse from MAIN against the in-process stand-in; the
// value cache is cold after every connection, as the program has it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/core/setters_state.h"
#include "app/gfx/gfx_state.h"
#include "app/instructor/failures/failure_items_state.h"
#include "app/instructor/page_grid.h"
#include "tests/program/startup_harness.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::EndHandler;
using vt_test::UserWalk;

constexpr uint32_t kAtaCode = 0x574A;  // 32-bit
constexpr uint32_t kAtaMode = 0x574E;  // 16-bit; 999 while a message is raised
constexpr uint32_t kTrUnit = 0x563B;   // bit 1 TR unit 1 fault, bit 3 ELEC fault
constexpr uint32_t kCaptPfdDim = 0x55F0;  // byte; the failure writes 1, its restore value 0
constexpr uint32_t kFoPfdDim = 0x55F1;    // likewise
constexpr uint32_t kGreenPump = 0x56D6;   // bit 0 green engine pump low pressure

// "W 574A/4=4D000000" as the stand-in's exchange log shows a write.
std::string Write(uint32_t offset, int bytes, uint64_t value) {
  char text[40];
  int n = std::snprintf(text, sizeof text, "W %04X/%d=", offset, bytes);
  for (int i = 0; i < bytes; ++i)
    n += std::snprintf(text + n, sizeof text - n, "%02X",
                       static_cast<unsigned>((value >> (8 * i)) & 0xFF));
  return text;
}

// Every record of want is among the writes since the log was cleared.
::testing::AssertionResult WroteAll(const UserWalk& walk, const std::vector<std::string>& want) {
  const std::vector<std::string> writes = walk.Writes();
  for (const std::string& w : want) {
    bool found = false;
    for (const std::string& x : writes) found = found || x == w;
    if (!found) {
      auto failure = ::testing::AssertionFailure() << "no " << w << " among:";
      for (const std::string& x : writes)
        if (x.rfind("W 5F", 0) != 0) failure << " " << x;  // the fault slots aside
      return failure;
    }
  }
  return ::testing::AssertionSuccess();
}

bool Lit(const char* item) {
  const int slot = UserWalk::SlotOf(item);
  return slot >= 0 && CellLit(slot);
}

void WaitConnected(UserWalk& walk, bool connected) {
  for (int i = 0; i < 400 && FsConnected != connected; ++i) walk.Ticks(1);
}

// The simulator's words the rows care about.
struct Words {
  std::function<void(UserWalk&)> set;  // the simulator sets them itself
  // It holds them; what it holds when not.
  std::function<::testing::AssertionResult(UserWalk&)> holds;
};

Words AtaWords(uint32_t code, uint16_t mode) {
  return {[=](UserWalk& w) {
            w.sim().SeedValue<uint32_t>(kAtaCode, code);
            w.sim().SeedValue<uint16_t>(kAtaMode, mode);
          },
          [=](UserWalk& w) -> ::testing::AssertionResult {
            const uint32_t c = w.sim().ReadValue<uint32_t>(kAtaCode);
            const uint16_t m = w.sim().ReadValue<uint16_t>(kAtaMode);
            if (c == code && m == mode) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "ATACode " << c << " ATAMode " << m;
          }};
}
Words Byte(uint32_t offset, uint8_t byte) {
  return {[=](UserWalk& w) { w.sim().SeedValue<uint8_t>(offset, byte); },
          [=](UserWalk& w) -> ::testing::AssertionResult {
            const unsigned b = w.sim().ReadValue<uint8_t>(offset);
            if (b == byte) return ::testing::AssertionSuccess();
            char text[40];
            std::snprintf(text, sizeof text, "%04X=%02X, not %02X", offset, b, unsigned{byte});
            return ::testing::AssertionFailure() << text;
          }};
}
// Every one of them.
Words All(std::vector<Words> all) {
  return {[=](UserWalk& w) {
            for (const Words& x : all) x.set(w);
          },
          [=](UserWalk& w) -> ::testing::AssertionResult {
            for (const Words& x : all)
              if (auto r = x.holds(w); !r) return r;
            return ::testing::AssertionSuccess();
          }};
}
// The simulator's 16 fault slots at 0x5F00 (holds only).
Words Slots(std::vector<uint32_t> want) {
  want.resize(16);
  return {[](UserWalk&) {},
          [=](UserWalk& w) -> ::testing::AssertionResult {
            std::vector<uint32_t> got;
            for (uint32_t i = 0; i < 16; ++i)
              got.push_back(w.sim().ReadValue<uint32_t>(0x5F00 + 4 * i));
            if (got == want) return ::testing::AssertionSuccess();
            auto failure = ::testing::AssertionFailure() << "fault slots";
            for (uint32_t v : got) failure << " " << std::hex << v << std::dec;
            return failure;
          }};
}
// ATACode alone (a failure of the ATA tables' code lines leaves ATAMode).
Words AtaCodeIs(uint32_t code) {
  return {[=](UserWalk& w) { w.sim().SeedValue<uint32_t>(kAtaCode, code); },
          [=](UserWalk& w) -> ::testing::AssertionResult {
            const uint32_t c = w.sim().ReadValue<uint32_t>(kAtaCode);
            if (c == code) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "ATACode " << c;
          }};
}
// ATACode holds code over a second of main cycles: every write there in
// that second is of that code (holds only).
Words AtaCodeSteady(uint32_t code) {
  return {[](UserWalk&) {},
          [=](UserWalk& w) -> ::testing::AssertionResult {
            w.sim().ClearLog();
            w.Ticks(10);
            const std::string want = Write(kAtaCode, 4, code);
            int same = 0, other = 0;
            auto failure = ::testing::AssertionFailure() << "ATACode written over a second:";
            for (const std::string& x : w.Writes()) {
              if (x.rfind("W 574A/", 0) != 0) continue;
              failure << " " << x;
              (x == want ? same : other) += 1;
            }
            if (other != 0 || same == 0) return failure;
            return AtaCodeIs(code).holds(w);
          }};
}
Words TrUnitByte(uint8_t byte) { return Byte(kTrUnit, byte); }
Words PfdDimByte(uint8_t byte) { return Byte(kCaptPfdDim, byte); }

enum class Restart {
  NewSimulator,  // stopped, and a new one started with words of its own
  LinkLost,      // the same simulator drops its connections and keeps its words
  Stalled,       // the same simulator answers nothing for 2 s, then goes on
};

struct Row {
  const char* name;
  std::vector<const char*> pages;  // presses from MAIN to the item's page
  const char* item;
  Words first;        // the first simulator's own words
  Words firstFailed;  // the failure on it
  Restart restart;
  Words fresh;                         // a new simulator's words when it starts
  Words kept;                          // the simulator after the reconnect
  std::vector<uint32_t> places;        // the failure's places, never written after the loss
  // The take-back of the failure: on a new simulator, of the one pressed
  // anew there; on the same one, of the failure it still holds.
  std::vector<std::string> restoring;
  Words after;  // the simulator after that take-back
  // A second failure: of the item's page, applied before it, or of a page
  // of its own (presses from MAIN), applied after it; the simulator still
  // holds it unless meanwhile resets it.
  const char* other = nullptr;
  std::vector<const char*> otherPages = {};
  // Done at the stalled simulator (the crew resets a failure in the
  // cockpit, its housekeeping moves the fault slots).
  std::function<void(UserWalk&)> meanwhile = nullptr;
  // The other failure gone: the status line and the run log's line (as it
  // ends) that name it, and its places and fault slots (keys: offset and
  // size code), never written after the loss.
  const char* said = nullptr;
  const char* logged = nullptr;
  std::vector<uint32_t> otherPlaces = {};
  std::vector<uint32_t> otherSlots = {};
  // Items of the item's page armed before it, all applied together by
  // FAIL NOW pressed after the item; each stays shown after the restart.
  std::vector<const char*> with = {};
};

// The stalled simulator's crew resets a failure: its fault slots (by key)
// are emptied; with compact, its housekeeping then moves the used slots
// down, keeping their order.
std::function<void(UserWalk&)> CrewResets(std::vector<uint32_t> keys, bool compact) {
  return [=](UserWalk& w) {
    std::vector<uint32_t> slots;
    for (uint32_t i = 0; i < 16; ++i) slots.push_back(w.sim().ReadValue<uint32_t>(0x5F00 + 4 * i));
    for (uint32_t& v : slots)
      for (uint32_t k : keys)
        if (v != 0 && (v & 0xFFFFFF00u) == k) v = 0;
    if (compact) {
      std::vector<uint32_t> used;
      for (uint32_t v : slots)
        if (v != 0) used.push_back(v);
      used.resize(16);
      slots = used;
    }
    for (uint32_t i = 0; i < 16; ++i) w.sim().SeedValue<uint32_t>(0x5F00 + 4 * i, slots[i]);
  };
}

// A write to one of the places, or to the fault slots 0x5F00 to 0x5F3F,
// on any connection but skipClient: an exchange the station sent before a
// stall was seen is served to that connection when the simulator goes on,
// and is the link's of before the loss.
// With slotKeys, a write to the fault slots counts only when it puts an
// entry of one of those keys (offset and size code) there.
::testing::AssertionResult NoneWritten(UserWalk& walk, const std::vector<uint32_t>& places,
                                       uint32_t skipClient = 0,
                                       const std::vector<uint32_t>* slotKeys = nullptr) {
  for (const standin::LoggedExchange& x : walk.sim().Log()) {
    if (skipClient != 0 && x.client == skipClient) continue;
    for (const standin::LoggedRecord& rec : x.records) {
      if (rec.id != 2) continue;  // not a write
      bool theirs = rec.offset >= 0x5F00 && rec.offset < 0x5F40;
      if (theirs && slotKeys) {
        uint32_t entry = 0;
        for (size_t i = 0; i < rec.bytes.size() && i < 4; ++i)
          entry |= uint32_t{rec.bytes[i]} << (8 * i);
        theirs = false;
        for (uint32_t k : *slotKeys) theirs = theirs || (entry != 0 && (entry & 0xFFFFFF00u) == k);
      }
      for (uint32_t p : places) theirs = theirs || rec.offset == p;
      if (theirs)
        return ::testing::AssertionFailure()
               << "0x" << std::hex << rec.offset << std::dec << " (" << rec.size
               << " bytes) written on connection " << x.client;
    }
  }
  return ::testing::AssertionSuccess();
}

void RunRow(const Row& r) {
  SCOPED_TRACE(r.name);
  EndHandler end;
  UserWalk walk;
  // At the first-run size, where the status line is checked.
  walk.Resize(1024, 768);
  r.first.set(walk);
  // Back to MAIN, then to another of the FAIL pages: FAIL comes back to
  // the sub-page last shown, PREV PAGE leads to the index.
  const auto goTo = [&](const std::vector<const char*>& pages) {
    ASSERT_TRUE(walk.PressPageItem("MAIN"));
    ASSERT_TRUE(walk.PressPageItem(pages[0]));
    for (int i = 0; i < 30 && UserWalk::SlotOf(pages[1]) < 0; ++i)
      ASSERT_TRUE(walk.PressPageItem("PREV PAGE"));
    for (size_t i = 1; i < pages.size(); ++i) ASSERT_TRUE(walk.PressPageItem(pages[i]));
  };
  for (const char* page : r.pages) ASSERT_TRUE(walk.PressPageItem(page));
  // Items armed together are applied by FAIL NOW after them; otherwise
  // each applies as it is pressed.
  const bool together = !r.with.empty();
  for (const char* item : r.with) ASSERT_TRUE(walk.PressPageItem(item));
  if (!together) {
    ASSERT_TRUE(walk.PressPageItem("FAIL NOW"));
  }
  // The other failure first; one of another page last, so that the ATA
  // message it may raise over the page hides no button pressed after it.
  const auto pressOther = [&] {
    ASSERT_TRUE(walk.PressPageItem(r.other));
    walk.Ticks(5);
    ASSERT_TRUE(Lit(r.other));
  };
  if (r.other && r.otherPages.empty()) pressOther();
  ASSERT_TRUE(walk.PressPageItem(r.item));
  if (together) {
    ASSERT_TRUE(walk.PressPageItem("FAIL NOW"));
  }
  walk.Ticks(5);
  if (r.other && !r.otherPages.empty()) {
    goTo(r.otherPages);
    pressOther();
  }
  ASSERT_TRUE(r.firstFailed.holds(walk)) << "applied to the first simulator";

  const bool same = r.restart != Restart::NewSimulator;
  // The connection of before the loss, on a simulator that goes on.
  const uint32_t before = same ? walk.sim().server().LastExchange().client : 0;
  bool waiting = false, said = false;
  const std::string line = r.said ? r.said
                           : same ? "FAILURES: HELD BY SIMULATOR"
                                  : "FAILURES RESET: NOT IN SIMULATOR";
  walk.afterTick = [&] {
    waiting = waiting || StatusText == "FAILURES: WAITING FOR SIMULATOR";
    said = said || StatusText == line;
  };
  TextTraceLog.clear();
  TextTraceOn = true;
  switch (r.restart) {
    case Restart::NewSimulator:
      walk.sim().Stop();
      WaitConnected(walk, false);
      ASSERT_FALSE(FsConnected);
      walk.sim().server().ForgetSpace();  // a simulator started afresh
      r.fresh.set(walk);
      walk.sim().ClearLog();
      ASSERT_TRUE(walk.sim().Start());
      break;
    case Restart::LinkLost:
      walk.sim().ClearLog();
      walk.sim().DropConnections();
      walk.Ticks(3);
      ASSERT_FALSE(FsConnected);
      break;
    case Restart::Stalled:
      walk.sim().ClearLog();
      walk.sim().server().Stall();
      walk.Ticks(20);  // 2 s
      ASSERT_FALSE(FsConnected);
      if (r.meanwhile) r.meanwhile(walk);
      walk.sim().server().Continue();
      break;
  }
  // Shown as applied while no simulator answers (on the page last pressed).
  const char* shown = r.other && !r.otherPages.empty() ? r.other : r.item;
  EXPECT_TRUE(Lit(shown)) << "reset before the simulator was read";
  EXPECT_TRUE(NoneWritten(walk, r.places, before));
  WaitConnected(walk, true);
  ASSERT_TRUE(FsConnected);
  walk.Ticks(20);
  walk.afterTick = nullptr;
  TextTraceOn = false;
  EXPECT_TRUE(waiting) << "no line at the loss";
  EXPECT_TRUE(said) << "no \"" << line << "\"";
  // Drawn whole at the status line's own size (centred as it places a
  // line that fits; one made smaller is placed by its width), inside the
  // window.
  const TextTraceEntry* drawn = nullptr;
  for (const TextTraceEntry& t : TextTraceLog)
    if (t.text == line) drawn = &t;
  EXPECT_NE(drawn, nullptr) << "\"" << line << "\" not drawn whole";
  if (drawn) {
    EXPECT_EQ(drawn->proc, "glTextCenter") << "made smaller to fit";
    EXPECT_GE(drawn->winX, 0);
    EXPECT_LE(drawn->winX + drawn->winWidth, ClientWidth);
    std::printf("%s: x %.0f to %.0f of %d, %.1f px\n", line.c_str(), drawn->winX,
                drawn->winX + drawn->winWidth, ClientWidth, drawn->winEm);
  }
  TextTraceLog.clear();
  if (r.logged) {
    int lines = 0;
    for (const std::string& l : startup_test::LogMessages(walk.folder().read("zqInst.log")))
      lines += l.ends_with(r.logged);
    EXPECT_EQ(lines, 1) << "no run log line ending \"" << r.logged << "\"";
  }
  EXPECT_TRUE(r.kept.holds(walk)) << "the simulator after the reconnect";
  if (r.other) {
    // Shown while the simulator holds it; the one the crew reset is not,
    // and nothing of it is written (the other's writes go on with the
    // malfunction).
    EXPECT_EQ(Lit(r.other), r.said == nullptr) << r.other;
    if (r.said) {
      EXPECT_FALSE(AtaItems[1].Active) << "its ATA item left on the screen";
      EXPECT_TRUE(NoneWritten(walk, r.otherPlaces, before, &r.otherSlots));
    }
    if (!r.otherPages.empty()) goTo(r.pages);
  }
  for (const char* item : r.with) EXPECT_TRUE(Lit(item)) << item << " reset at the station";
  if (same) {
    // Still the failure of this simulator: shown, and taken back as it
    // would have been with no loss.
    EXPECT_TRUE(Lit(r.item)) << "not shown active";
    walk.sim().ClearLog();
    ASSERT_TRUE(walk.PressPageItem(r.item));
    EXPECT_TRUE(WroteAll(walk, r.restoring));
    EXPECT_FALSE(Lit(r.item));
    walk.Ticks(5);
    EXPECT_TRUE(r.after.holds(walk)) << "after the take-back";
    return;
  }
  EXPECT_FALSE(Lit(r.item)) << "shown active";
  EXPECT_GE(UserWalk::SlotOf("CONDITIONS"), 0) << "a malfunction shown active";
  EXPECT_FALSE(AtaItems[1].Active) << "the ATA item left on the screen";
  EXPECT_TRUE(NoneWritten(walk, r.places, before));

  // Failed anew and taken back on this simulator: the take-back it would
  // have had with no loss before.
  ASSERT_TRUE(walk.PressPageItem("FAIL NOW"));
  ASSERT_TRUE(walk.PressPageItem(r.item));
  walk.Ticks(5);
  EXPECT_TRUE(r.firstFailed.holds(walk)) << "failed anew";
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.PressPageItem(r.item));
  EXPECT_TRUE(WroteAll(walk, r.restoring));
  EXPECT_FALSE(Lit(r.item));
  walk.Ticks(5);
  EXPECT_TRUE(r.after.holds(walk)) << "after the take-back";
}

const std::vector<const char*> kAtaPage = {"FAIL", "21 AIR COND PRESS=/"};
const std::vector<const char*> kBitPage = {"FAIL", "DEMO BIT LINES=/"};
const std::vector<const char*> kBytePage = {"FAIL", "DEMO BYTE LINES=/"};
constexpr const char* kBitItem = "TR 1 FAULT/";     // bits 1 and 3 of 563B, restored by clearing
constexpr const char* kByteItem = "CAPT PFD DIM/";  // 55F0 := 1, restore value 0
constexpr const char* kAtaItem = "ON|2110030/";
constexpr const char* kOtherByteItem = "FO PFD DIM/";  // 55F1 := 1
constexpr const char* kLowPressureItem = "LO PR/";     // bit 0 of 56D6, caution pulse
// Fault slot keys (offset x 65536 + size code x 256) of the failures the
// crew resets: a byte, and bits 1 and 3 (size codes 101, 103).
constexpr uint32_t kFoPfdDimSlot = 0x55F10100;
constexpr uint32_t kAtaSlot = 0x574A0400;  // ATACode, 4 bytes
const std::vector<uint32_t> kTrUnitSlots = {0x563B6500, 0x563B6700};

TEST(FailureRestart, AFailureIsKeptOverALossAndReadBackFromTheNextSimulator) {
  const Words message = AtaWords(2110030, 999);
  const Words none = {[](UserWalk&) {}, [](UserWalk&) { return ::testing::AssertionSuccess(); }};
  const std::vector<Row> rows = {
      {.name = "ATA message, a new simulator",
       .pages = kAtaPage,
       .item = kAtaItem,
       .first = AtaWords(77, 5),
       .firstFailed = message,
       .restart = Restart::NewSimulator,
       .fresh = AtaWords(0x33333333, 3),
       .kept = AtaWords(0x33333333, 3),
       .places = {kAtaCode, kAtaMode, 0x56F7},
       .restoring = {Write(kAtaCode, 4, 0x33333333), Write(kAtaMode, 2, 3)},
       .after = AtaWords(0x33333333, 3)},
      // The same simulator keeps what it was given: the take-back gives it
      // back the words of before the failure.
      {.name = "ATA message, the link lost, the simulator keeps the failure",
       .pages = kAtaPage,
       .item = kAtaItem,
       .first = AtaWords(77, 5),
       .firstFailed = message,
       .restart = Restart::LinkLost,
       .fresh = none,
       .kept = message,
       .places = {kAtaCode, kAtaMode, 0x56F7},
       .restoring = {Write(kAtaCode, 4, 77), Write(kAtaMode, 2, 5)},
       .after = AtaWords(77, 5)},
      // Bits 1 and 3 of the byte are the item's, the others the simulator's.
      {.name = "bit line, a new simulator",
       .pages = kBitPage,
       .item = kBitItem,
       .first = TrUnitByte(0x80),
       .firstFailed = TrUnitByte(0x8A),
       .restart = Restart::NewSimulator,
       .fresh = TrUnitByte(0x80),
       .kept = TrUnitByte(0x80),
       .places = {kTrUnit, 0x0B6B, 0x56F7},
       .restoring = {Write(kTrUnit, 1, 0x80)},
       .after = TrUnitByte(0x80)},
      {.name = "bit line, the link lost, the simulator keeps the failure",
       .pages = kBitPage,
       .item = kBitItem,
       .first = TrUnitByte(0x40),
       .firstFailed = TrUnitByte(0x4A),
       .restart = Restart::LinkLost,
       .fresh = none,
       .kept = TrUnitByte(0x4A),
       .places = {kTrUnit, 0x0B6B, 0x56F7},
       .restoring = {Write(kTrUnit, 1, 0x40)},
       .after = TrUnitByte(0x40)},
      {.name = "bit line, the simulator stalled 2 s, it keeps the failure",
       .pages = kBitPage,
       .item = kBitItem,
       .first = TrUnitByte(0x40),
       .firstFailed = TrUnitByte(0x4A),
       .restart = Restart::Stalled,
       .fresh = none,
       .kept = TrUnitByte(0x4A),
       .places = {kTrUnit, 0x0B6B, 0x56F7},
       .restoring = {Write(kTrUnit, 1, 0x40)},
       .after = TrUnitByte(0x40)},
      {.name = "byte line, a new simulator holding a value of its own",
       .pages = kBytePage,
       .item = kByteItem,
       .first = PfdDimByte(0),
       .firstFailed = PfdDimByte(1),
       .restart = Restart::NewSimulator,
       .fresh = PfdDimByte(5),
       .kept = PfdDimByte(5),
       .places = {kCaptPfdDim, 0x0B6B},
       .restoring = {Write(kCaptPfdDim, 1, 0)},  // the failure file's restore value
       .after = PfdDimByte(0)},
      // FO PFD DIM went first into slot 0, CAPT PFD DIM into slot 1; the
      // crew empties slot 0 and leaves the byte.
      {.name = "a stall with two failures, one cleared at the stand-in meanwhile",
       .pages = kBytePage,
       .item = kByteItem,
       .first = All({PfdDimByte(0), Byte(kFoPfdDim, 0)}),
       .firstFailed = All({PfdDimByte(1), Byte(kFoPfdDim, 1)}),
       .restart = Restart::Stalled,
       .fresh = none,
       .kept = All({PfdDimByte(1), Byte(kFoPfdDim, 1)}),
       .places = {kCaptPfdDim, kFoPfdDim, 0x0B6B},
       .restoring = {Write(kCaptPfdDim, 1, 0)},
       .after = All({PfdDimByte(0), Byte(kFoPfdDim, 1), Slots({})}),
       .other = kOtherByteItem,
       .meanwhile = CrewResets({kFoPfdDimSlot}, false),
       .said = "FO PFD DIM RESET: NOT IN SIMULATOR",
       .logged = "failures reset: the simulator connected does not hold FO PFD DIM; it holds "
                 "CAPT PFD DIM: kept active",
       .otherPlaces = {kFoPfdDim},
       .otherSlots = {kFoPfdDimSlot}},
      // TR 1 FAULT in slots 0 and 1, LO PR in slot 2; the crew empties
      // TR 1 FAULT's and the housekeeping moves LO PR's down to slot 0.
      {.name = "a stall with two failures, one cleared and the remaining slot moved down",
       .pages = kBitPage,
       .item = kLowPressureItem,
       .first = All({TrUnitByte(0x40), Byte(kGreenPump, 0x20)}),
       .firstFailed = All({TrUnitByte(0x4A), Byte(kGreenPump, 0x21)}),
       .restart = Restart::Stalled,
       .fresh = none,
       .kept = All({TrUnitByte(0x4A), Byte(kGreenPump, 0x21)}),
       .places = {kTrUnit, kGreenPump, 0x0B6B, 0x56F7},
       .restoring = {Write(kGreenPump, 1, 0x20)},
       .after = All({Byte(kGreenPump, 0x20), TrUnitByte(0x4A), Slots({})}),
       .other = kBitItem,
       .meanwhile = CrewResets(kTrUnitSlots, true),
       .said = "TR 1 FAULT RESET: NOT IN SIMULATOR",
       .logged = "failures reset: the simulator connected does not hold TR 1 FAULT; it holds "
                 "LO PR: kept active",
       .otherPlaces = {kTrUnit},
       .otherSlots = kTrUnitSlots},
      // An ATA message and a bit line; the crew resets the ATA failure (its
      // slot emptied; the code the station wrote last is still served):
      // its message goes from the screen with it.
      {.name = "a stall with an ATA failure and a bit line, the ATA one cleared meanwhile",
       .pages = kBitPage,
       .item = kBitItem,
       .first = All({TrUnitByte(0x40), AtaWords(77, 5)}),
       .firstFailed = All({TrUnitByte(0x4A), message}),
       .restart = Restart::Stalled,
       .fresh = none,
       .kept = All({TrUnitByte(0x4A), message}),
       .places = {kTrUnit, kAtaCode, kAtaMode, 0x0B6B, 0x56F7},
       .restoring = {Write(kTrUnit, 1, 0x40)},
       .after = All({TrUnitByte(0x40), message, Slots({})}),
       .other = kAtaItem,
       .otherPages = kAtaPage,
       .meanwhile = CrewResets({kAtaSlot}, true),
       .said = "CABIN ALTITUDE ON RESET: NOT IN SIMULATOR",
       .logged = "failures reset: the simulator connected does not hold CABIN ALTITUDE ON; it "
                 "holds TR 1 FAULT: kept active",
       .otherPlaces = {kAtaCode, kAtaMode},
       .otherSlots = {kAtaSlot}},
      // Four failures of the ATA tables' chapter 31 applied together: the
      // one ATA place holds the code of the one armed last, steadily; the
      // stalled simulator holds them all, and taking that one back puts
      // the one armed before it there.
      {.name = "four ATA failures applied together, the simulator stalled 2 s",
       .pages = {"FAIL", "31 INDICATING RECORDING=/"},
       .item = "ON|3100020/",  // CLOCK ON
       .first = AtaWords(77, 5),
       .firstFailed = AtaCodeSteady(3100020),
       .restart = Restart::Stalled,
       .fresh = none,
       .kept = AtaCodeSteady(3100020),
       .places = {kAtaCode, 0x0B6B},
       .restoring = {Write(kAtaCode, 4, 3100016)},
       .after = AtaCodeSteady(3100016),
       .with = {"CAPT PFD|3100011/", "FO ND|3100014/", "LOWER ECAM|3100016/"}},
  };
  for (const Row& r : rows) RunRow(r);
}

}  // namespace
