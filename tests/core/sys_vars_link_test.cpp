// Named variables end to end: values read through the value cache from the
// stand-in's offset space, writes by size and bit, and the fault slots as
// the stand-in receives them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/core/fault_slots.h"
#include "app/core/link_wrappers.h"
#include "app/core/sys_vars.h"
#include "tests/program/main_cycle_env.h"
#include "tests/core/named_vars_env.h"

namespace {

using vt_test::MainCycle;
using vt_test::Wr;
using Records = std::vector<std::string>;

constexpr const char* kSysVar =
    "// variables of the tests\r\n"
    "3100 1 Byte1\r\n"
    "3102 2 Word2 .1\r\n"
    "3104 4 Long4\r\n"
    "3108 8 Double8\r\n"
    "3110 .3 Bit3\r\n"
    "3111 .0 BitScaled 2\r\n"
    "3112  2 Gap\r\n"
    "XXXX 2 NoAddress\r\n"
    "56B0 .0 Fwd1PumpFault\r\n"
    "8000 .1 HighBit\r\n";

class NamedVarsLinked : public MainCycle {
 protected:
  void SetUp() override {
    vt_test::ResetNamedVarsAndPages();
    MainCycle::SetUp();
    VT_REQUIRE_EXPORTS("fsReadData", "fsRead256", "fsWriteB", "fsWriteI", "fsWriteL", "fsWriteD",
                       "fsRequest");
    folder_.write("sysvar.txt", kSysVar);
    auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * 4294967296.0)); };
    sim_.SeedValue<int64_t>(0x0560, fixed(51.5 * 10001750.0 / 90.0));  // an aircraft somewhere
    // On the ground with no pushback, so that the cycles queue no pushback
    // command of their own (in the air one goes out every cycle).
    sim_.SeedValue<uint16_t>(0x0366, 1);
    sim_.SeedValue<int32_t>(0x31F0, 3);
    ASSERT_TRUE(RunUntilConnected(1, 12000));
    GpsTimer().SetEnabled(false);  // cycles run one by one from here
  }
  void TearDown() override {
    MainCycle::TearDown();
    vt_test::ResetNamedVarsAndPages();
  }
  // Cycles enough for every subscribed page to arrive in the cache.
  void Settle() {
    size_t pages = PageList.size();
    for (size_t i = 0; i < 2 * pages + 1; ++i) GPS_Timer();
  }
  // The records of the exchanges since the last ClearLog, in order; writes
  // with their bytes, reads without.
  Records Sent() const {
    Records out;
    for (const auto& x : Exchanges(true)) {
      for (const auto& r : x) out.push_back(r[0] == 'R' ? r.substr(0, r.find('=')) : r);
    }
    return out;
  }
  static Records SlotWrites(const std::array<uint32_t, 16>& slots) {
    Records out;
    for (int i = 0; i < 16; ++i) out.push_back(Wr(0x5F00 + 4 * i, 4, slots[i]));
    out.push_back("R 02C8/2");
    return out;
  }
};

#define REQUIRE_LINK() \
  VT_REQUIRE_EXPORTS("fsReadData", "fsRead256", "fsWriteB", "fsWriteI", "fsWriteL", "fsWriteD", "fsRequest")

TEST_F(NamedVarsLinked, ValuesComeFromTheCacheScaledAndBitsAsOneOrZero) {
  REQUIRE_LINK();
  sim_.SeedValue<uint8_t>(0x3100, 200);
  sim_.SeedValue<int16_t>(0x3102, -5);
  sim_.SeedValue<int32_t>(0x3104, -70000);
  sim_.SeedValue<double>(0x3108, 2.25);
  sim_.SeedValue<uint8_t>(0x3110, 0xA8);
  // The first lookup subscribes the page and reads the empty cache.
  VarValue first = FindVar("Byte1");
  EXPECT_FALSE(first.Empty());
  EXPECT_EQ(double(first), 0);
  Settle();
  struct Row {
    const char* name;
    double value;
    double lastValue;
  } rows[] = {{"byte1", 200, 200},   {"WORD2", -0.5, -0.5},     {"Long4", -70000, -70000},
              {"Double8", 2.25, 2.25}, {"Bit3", 1, 0xA8}};
  for (int pass = 0; pass < 2; ++pass) {  // the first search and the indexed lookup agree
    for (const Row& r : rows) {
      EXPECT_DOUBLE_EQ(GetVar(r.name), r.value) << r.name << " pass " << pass;
      EXPECT_DOUBLE_EQ(LastVarValue, r.lastValue) << r.name;
    }
  }
  sim_.SeedValue<uint8_t>(0x3110, 0xA0);
  Settle();
  EXPECT_EQ(GetVar("Bit3"), 0);
}

TEST_F(NamedVarsLinked, WholeValueWritesBySize) {
  REQUIRE_LINK();
  double d = -3.5;
  uint8_t bytes[8];
  std::memcpy(bytes, &d, 8);
  struct Row {
    const char* name;
    double value;
    Records writes;
  } rows[] = {
      {"Byte1", 300, {Wr(0x3100, 1, 0x2C)}},  // the low byte of the 16-bit value
      {"Byte1", -1, {Wr(0x3100, 1, 0xFF)}},
      {"Word2", 50, {Wr(0x3102, 2, 50)}},     // no factor on writing
      {"Word2", 2.5, {Wr(0x3102, 2, 2)}},     // halves to even
      {"Word2", 70000, {}},                   // does not fit 16 bits
      {"Long4", -70000, {Wr(0x3104, 4, -70000)}},
      {"Double8", -3.5, {"W 3108/8=" + standin::HexBytes(bytes, 8)}},
      {"Gap", 5, {}},        // size code 0
      {"NoAddress", 5, {}},  // offset 0
      {"Unknown", 5, {}},
  };
  for (const Row& r : rows) {
    sim_.ClearLog();
    SetVar(r.name, r.value);
    ASSERT_EQ(LinkRequest(), 0);
    Records expected = r.writes;
    expected.push_back("R 02C8/2");
    EXPECT_EQ(Sent(), expected) << r.name << " " << r.value;
  }
}

TEST_F(NamedVarsLinked, BitWritesSetClearAndFlipOnTheCachedByte) {
  REQUIRE_LINK();
  struct Row {
    uint8_t byte;
    double value;
    Records writes;
  } rows[] = {
      {0xA8, 1, {}},                       // already set: nothing
      {0xA8, 0, {Wr(0x3110, 1, 0xA0)}},    // cleared, other bits kept
      {0xA8, 2, {Wr(0x3110, 1, 0xA0)}},    // 2 is neither state: flipped
      {0xA0, 1, {Wr(0x3110, 1, 0xA8)}},
      {0xA0, 0, {}},
      {0xA0, 2, {Wr(0x3110, 1, 0xA8)}},
  };
  FindVar("Bit3");
  for (const Row& r : rows) {
    sim_.SeedValue<uint8_t>(0x3110, r.byte);
    Settle();
    sim_.ClearLog();
    SetVar("Bit3", r.value);
    ASSERT_EQ(LinkRequest(), 0);
    Records expected = r.writes;
    expected.push_back("R 02C8/2");
    EXPECT_EQ(Sent(), expected) << int(r.byte) << " " << r.value;
  }
}

TEST_F(NamedVarsLinked, ABitWithAFactorFlipsTheRawByte) {
  REQUIRE_LINK();
  sim_.SeedValue<uint8_t>(0x3111, 0x05);  // bit 0 set; scaled by 2 it would read 10
  FindVar("BitScaled");
  Settle();
  sim_.ClearLog();
  SetVar("BitScaled", 1);  // already set: nothing
  SetVar("BitScaled", 0);
  ASSERT_EQ(LinkRequest(), 0);
  EXPECT_EQ(Sent(), (Records{Wr(0x3111, 1, 0x04), "R 02C8/2"}));
}

TEST_F(NamedVarsLinked, SetFaultSendsAllSlotsAtOnceThenWritesTheVariable) {
  REQUIRE_LINK();
  FindVar("Fwd1PumpFault");
  Settle();
  sim_.ClearLog();
  SetFault("Fwd1PumpFault", 1, 1);
  std::array<uint32_t, 16> slots{};
  slots[0] = 0x56B06401;
  // One exchange at once with the 16 slots; the bit write waits for the next.
  ASSERT_EQ(sim_.Log().size(), 1u);
  EXPECT_EQ(Sent(), SlotWrites(slots));
  EXPECT_EQ(sim_.ReadValue<uint32_t>(0x5F00), 0x56B06401u);
  sim_.ClearLog();
  ASSERT_EQ(LinkRequest(), 0);
  EXPECT_EQ(Sent(), (Records{Wr(0x56B0, 1, 0x01), "R 02C8/2"}));

  // A whole value: the slot's value byte is 0 and 0 is written.
  sim_.ClearLog();
  SetFault("Word2", 7, 1);
  slots[1] = 0x31020200;
  EXPECT_EQ(Sent(), SlotWrites(slots));
  sim_.ClearLog();
  ASSERT_EQ(LinkRequest(), 0);
  EXPECT_EQ(Sent(), (Records{Wr(0x3102, 2, 0), "R 02C8/2"}));

  // Failing it again keeps its slot; clearing frees it.
  sim_.ClearLog();
  SetFault("Fwd1PumpFault", 1, 1);
  EXPECT_EQ(Sent(), SlotWrites(slots));
  SetFault("Fwd1PumpFault", 0, 0);
  slots[0] = 0;
  sim_.ClearLog();
  SetFault("Fwd1PumpFault", 0, 0);  // not failed: nothing changes, still sent
  // The release before it cleared the bit that the first SetFault set,
  // although the cache had not fetched the page again: its write rides along.
  Records released = SlotWrites(slots);
  released.insert(released.begin(), Wr(0x56B0, 1, 0x00));
  EXPECT_EQ(Sent(), released);
  EXPECT_EQ(FaultBlock[0], 0u);
  EXPECT_EQ(FaultBlock[1], 0x31020200u);
}

TEST_F(NamedVarsLinked, FaultSlotsAreUnsignedAndFull) {
  REQUIRE_LINK();
  // An offset from 0x8000 up fills the slot's top bit.
  SetFault("HighBit", 1, 1);
  EXPECT_EQ(FaultBlock[0], 0x80006501u);
  EXPECT_EQ(sim_.ReadValue<uint32_t>(0x5F00), 0x80006501u);
  // A new value for a failed bit replaces the value byte in its slot.
  double v = 0x42;
  FaultBits(1, 0x8000, 101, v);
  EXPECT_EQ(FaultBlock[0], 0x80006542u);
  // Fifteen more fill the block; the seventeenth is not recorded but the
  // block is still sent.
  for (int i = 1; i < 16; ++i) {
    double w = 1;
    FaultBits(1, 0x4000 + i, 100, w);
  }
  const std::array<uint32_t, 16> before = FaultBlock;
  sim_.ClearLog();
  double w = 9;
  FaultBits(1, 0x5000, 2, w);
  EXPECT_EQ(w, 0);  // a whole value's fault carries no value
  EXPECT_EQ(Sent(), SlotWrites(before));
  EXPECT_EQ(FaultBlock[15], 0x400F6401u);
}

TEST_F(NamedVarsLinked, FaultSlotsThatCannotBeEncodedAreRefused) {
  REQUIRE_LINK();
  sim_.ClearLog();
  double v = 1;
  FaultBits(1, 0x10000, 100, v);
  FaultBits(1, 0x10000, 100, v);
  FaultBits(1, -4, 100, v);
  FaultBits(1, 0x1000, 300, v);
  EXPECT_EQ(sim_.Log().size(), 0u);
  EXPECT_EQ(FaultBlock, (std::array<uint32_t, 16>{}));
  EXPECT_EQ(LogLinesEnding("fault slot refused: offset 10000 size 100").size(), 1u);
  EXPECT_EQ(LogLinesEnding("fault slot refused: offset FFFFFFFC size 100").size(), 1u);
  EXPECT_EQ(LogLinesEnding("fault slot refused: offset 1000 size 300").size(), 1u);
}

TEST_F(NamedVarsLinked, WhileTheLinkIsDownTheBlockIsKeptButNothingIsSent) {
  REQUIRE_LINK();
  FsConnected = false;
  sim_.ClearLog();
  SetFault("Fwd1PumpFault", 1, 1);
  SetVar("Word2", 3);
  EXPECT_EQ(FaultBlock[0], 0x56B06401u);
  EXPECT_EQ(sim_.Log().size(), 0u);
  // Unknown names and entries without address change nothing at all.
  SetFault("Unknown", 1, 1);
  SetFault("NoAddress", 1, 1);
  EXPECT_EQ(FaultBlock[1], 0u);
}

}  // namespace
