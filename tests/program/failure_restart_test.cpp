// A failure applied from the FAIL pages, the simulator restarted (or only
// the link lost), and the failure taken back on the simulator found after
// the reconnect: the take-back gives a new simulator back its own words,
// bits and bytes as they were before the failure reached it, never the
// first simulator's nor the failure's own; the same simulator, found still
// holding the failure, gets the take-back it would have had without the
// loss.
// Driven with the mouse from MAIN against the in-process stand-in; the
// value cache is cold after every connection, as the program has it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/core/setters_state.h"
#include "app/instructor/page_grid.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::EndHandler;
using vt_test::UserWalk;

constexpr uint32_t kAtaCode = 0x574A;  // 32-bit
constexpr uint32_t kAtaMode = 0x574E;  // 16-bit; 999 while a message is raised
constexpr uint32_t kTrUnit = 0x563B;   // bit 1 TR unit 1 fault, bit 3 ELEC fault
constexpr uint32_t kCaptPfdDim = 0x55F0;  // byte; the failure writes 1, its restore value 0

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
Words TrUnitByte(uint8_t byte) { return Byte(kTrUnit, byte); }
Words PfdDimByte(uint8_t byte) { return Byte(kCaptPfdDim, byte); }

enum class Restart {
  NewSimulator,  // stopped, and a new one started with words of its own
  LinkLost,      // the same simulator drops its connections and keeps its words
};
// How the failure is taken back.
enum class TakeBack {
  Item,            // its item pressed once the link is back
  ResetWhileDown,  // RESET FAIL pressed while the link is down: refused, nothing changes
};
enum class When {
  AtOnce,        // as the new simulator starts, before the station reads it
  AfterApplied,  // once the failure is back on it, before the take-back
};

struct Row {
  const char* name;
  std::vector<const char*> pages;  // presses from MAIN to the item's page
  const char* item;
  Words first;        // the first simulator's own words
  Words firstFailed;  // the failure on it
  Restart restart;
  Words fresh;  // a new simulator's words when it starts
  Words own;    // the words it then sets itself
  When when;
  Words applied;                       // the failure on the simulator after the reconnect
  std::vector<std::string> restoring;  // the take-back's writes
  Words after;                         // the simulator after the take-back
  TakeBack takeBack = TakeBack::Item;
};

void RunRow(const Row& r) {
  SCOPED_TRACE(r.name);
  EndHandler end;
  UserWalk walk;
  r.first.set(walk);
  for (const char* page : r.pages) ASSERT_TRUE(walk.PressPageItem(page));
  ASSERT_TRUE(walk.PressPageItem("FAIL NOW"));
  ASSERT_TRUE(walk.PressPageItem(r.item));
  walk.Ticks(5);
  ASSERT_TRUE(r.firstFailed.holds(walk)) << "applied to the first simulator";

  if (r.restart == Restart::NewSimulator) {
    walk.sim().Stop();
    WaitConnected(walk, false);
    ASSERT_FALSE(FsConnected);
    if (r.takeBack == TakeBack::ResetWhileDown) {
      // A press with no simulator is refused at the press and changes
      // nothing: the failure stays armed and lit, and its take-back is
      // not kept for whatever simulator connects next.
      ASSERT_TRUE(walk.PressPageItem("RESET FAIL"));
      EXPECT_EQ(StatusText, "RESET FAIL: NO SIMULATOR");
      EXPECT_TRUE(Lit(r.item)) << "the failure no longer shown armed";
      return;
    }
    r.fresh.set(walk);
    ASSERT_TRUE(walk.sim().Start());
    if (r.when == When::AtOnce) r.own.set(walk);
  } else {
    walk.sim().DropConnections();
    walk.Ticks(3);
    ASSERT_FALSE(FsConnected);
  }
  WaitConnected(walk, true);
  ASSERT_TRUE(FsConnected);
  walk.Ticks(10);
  EXPECT_TRUE(r.applied.holds(walk)) << "the simulator after the reconnect";
  if (r.takeBack == TakeBack::ResetWhileDown) {
    EXPECT_FALSE(Lit(r.item)) << "taken back on the new link";
    walk.Ticks(5);
    EXPECT_TRUE(r.after.holds(walk)) << "the simulator after the take-back";
    return;
  }
  EXPECT_TRUE(Lit(r.item));
  if (r.when == When::AfterApplied) {
    r.own.set(walk);
    walk.Ticks(20);  // every subscribed page fetched again
  }

  walk.sim().ClearLog();
  ASSERT_TRUE(walk.PressPageItem(r.item));  // taken back
  EXPECT_TRUE(WroteAll(walk, r.restoring));
  EXPECT_TRUE(r.after.holds(walk)) << "the simulator after the take-back";
  EXPECT_FALSE(Lit(r.item));
  walk.Ticks(5);
  EXPECT_TRUE(r.after.holds(walk)) << "no longer applied";
}

const std::vector<const char*> kAtaPage = {"FAIL", "21 AIR COND PRESS=/"};
const std::vector<const char*> kBitPage = {"FAIL", "DEMO BIT LINES=/"};
const std::vector<const char*> kBytePage = {"FAIL", "DEMO BYTE LINES=/"};
constexpr const char* kBitItem = "TR 1 FAULT/";     // bits 1 and 3 of 563B, restored by clearing
constexpr const char* kByteItem = "CAPT PFD DIM/";  // 55F0 := 1, restore value 0
constexpr const char* kAtaItem = "ON|2110030/";

TEST(FailureRestart, ATakeBackGivesTheSimulatorAfterTheReconnectItsOwnWords) {
  const Words message = AtaWords(2110030, 999);
  const Words none = {[](UserWalk&) {}, [](UserWalk&) { return ::testing::AssertionSuccess(); }};
  const std::vector<Row> rows = {
      {.name = "ATA message, a new simulator, its words set at once",
       .pages = kAtaPage,
       .item = kAtaItem,
       .first = AtaWords(77, 5),
       .firstFailed = message,
       .restart = Restart::NewSimulator,
       .fresh = AtaWords(0, 0),
       .own = AtaWords(0x33333333, 3),
       .when = When::AtOnce,
       .applied = message,
       .restoring = {Write(kAtaCode, 4, 0x33333333), Write(kAtaMode, 2, 3)},
       .after = AtaWords(0x33333333, 3)},
      // The code the simulator writes over the failure is written over
      // again on the next cycle, before any read can see it: the code goes
      // back to the simulator's words from before the failure reached it,
      // and the message word it set itself is left as it is.
      {.name = "ATA message, a new simulator, its words set once the failure is back on it",
       .pages = kAtaPage,
       .item = kAtaItem,
       .first = AtaWords(77, 5),
       .firstFailed = message,
       .restart = Restart::NewSimulator,
       .fresh = AtaWords(0, 0),
       .own = AtaWords(0x33333333, 3),
       .when = When::AfterApplied,
       .applied = message,
       .restoring = {Write(kAtaCode, 4, 0)},
       .after = AtaWords(0, 3)},
      {.name = "ATA message, the link lost, the simulator keeps the failure",
       .pages = kAtaPage,
       .item = kAtaItem,
       .first = AtaWords(77, 5),
       .firstFailed = message,
       .restart = Restart::LinkLost,
       .fresh = none,
       .own = none,
       .when = When::AtOnce,
       .applied = message,
       .restoring = {Write(kAtaCode, 4, 77), Write(kAtaMode, 2, 5)},
       .after = AtaWords(77, 5)},
      // Bits 1 and 3 of the byte are the item's, the others the simulator's.
      {.name = "bit line, a new simulator, its byte set at once",
       .pages = kBitPage,
       .item = kBitItem,
       .first = TrUnitByte(0x80),
       .firstFailed = TrUnitByte(0x8A),
       .restart = Restart::NewSimulator,
       .fresh = TrUnitByte(0),
       .own = TrUnitByte(0x41),
       .when = When::AtOnce,
       .applied = TrUnitByte(0x4B),
       .restoring = {Write(kTrUnit, 1, 0x41)},
       .after = TrUnitByte(0x41)},
      // The new simulator holds bit 3 of the failure's own two bits: it
      // keeps it, and bit 6.
      {.name = "bit line, a new simulator holding one of the failure's bits",
       .pages = kBitPage,
       .item = kBitItem,
       .first = TrUnitByte(0),
       .firstFailed = TrUnitByte(0x0A),
       .restart = Restart::NewSimulator,
       .fresh = TrUnitByte(0x48),
       .own = none,
       .when = When::AtOnce,
       .applied = TrUnitByte(0x4A),
       .restoring = {Write(kTrUnit, 1, 0x48)},
       .after = TrUnitByte(0x48)},
      {.name = "byte line, a new simulator holding a value of its own",
       .pages = kBytePage,
       .item = kByteItem,
       .first = PfdDimByte(0),
       .firstFailed = PfdDimByte(1),
       .restart = Restart::NewSimulator,
       .fresh = PfdDimByte(5),
       .own = none,
       .when = When::AtOnce,
       .applied = PfdDimByte(1),
       .restoring = {Write(kCaptPfdDim, 1, 5)},
       .after = PfdDimByte(5)},
      // A value the simulator writes over the failure is written over again
      // on the next cycle: the take-back gives back what it held before the
      // failure reached it.
      {.name = "byte line, a new simulator, its value set once the failure is back on it",
       .pages = kBytePage,
       .item = kByteItem,
       .first = PfdDimByte(0),
       .firstFailed = PfdDimByte(1),
       .restart = Restart::NewSimulator,
       .fresh = PfdDimByte(2),
       .own = PfdDimByte(5),
       .when = When::AfterApplied,
       .applied = PfdDimByte(1),
       .restoring = {Write(kCaptPfdDim, 1, 2)},
       .after = PfdDimByte(2)},
      // RESET FAIL pressed while the link is down is refused at the press:
      // the failure stays armed and lit (the row ends there).
      {.name = "bit line, RESET FAIL while the link is down",
       .pages = kBitPage,
       .item = kBitItem,
       .first = TrUnitByte(0),
       .firstFailed = TrUnitByte(0x0A),
       .restart = Restart::NewSimulator,
       .fresh = TrUnitByte(0x48),
       .own = none,
       .when = When::AtOnce,
       .applied = TrUnitByte(0x48),
       .restoring = {},
       .after = TrUnitByte(0x48),
       .takeBack = TakeBack::ResetWhileDown},
      // The same simulator keeps the failure file's take-back: the
      // failure's bits cleared (its own bit 3 from before with them), the
      // restore value written.
      {.name = "bit line, the link lost, the simulator keeps the failure",
       .pages = kBitPage,
       .item = kBitItem,
       .first = TrUnitByte(0x48),
       .firstFailed = TrUnitByte(0x4A),
       .restart = Restart::LinkLost,
       .fresh = none,
       .own = none,
       .when = When::AtOnce,
       .applied = TrUnitByte(0x4A),
       .restoring = {Write(kTrUnit, 1, 0x40)},
       .after = TrUnitByte(0x40)},
      {.name = "byte line, the link lost, the simulator keeps the failure",
       .pages = kBytePage,
       .item = kByteItem,
       .first = PfdDimByte(5),
       .firstFailed = PfdDimByte(1),
       .restart = Restart::LinkLost,
       .fresh = none,
       .own = none,
       .when = When::AtOnce,
       .applied = PfdDimByte(1),
       .restoring = {Write(kCaptPfdDim, 1, 0)},
       .after = PfdDimByte(0)},
  };
  for (const Row& r : rows) RunRow(r);
}

}  // namespace
