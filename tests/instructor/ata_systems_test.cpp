// The simulated systems of the aircraft types "320" and "737": the failure
// rows and the reset rows as the stand-in receives them, the dispatcher's
// type test, the fire delay and the APU start failure on virtual time.
#include <gtest/gtest.h>

#include "app/core/flight_logger_state.h"
#include "app/core/fault_slots_state.h"
#include "app/instructor/systems/ata_systems.h"
#include "app/instructor/systems/systems_state.h"
#include "platform/clock.h"
#include "tests/instructor/systems_fixture.h"

namespace instest {
namespace {

struct CacheByte {
  int32_t offset;
  uint8_t byte;
};

struct RowCase {
  const char* name;
  const char* type;
  int32_t code;
  std::vector<CacheByte> cache;
  double eng1N2;
  Writes_ expected;  // one pass
};

class AtaRows : public SystemsTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(AtaRows, OnePassWritesTheRowsOfItsCode) {
  const RowCase& c = GetParam();
  AtaType = c.type;
  for (const CacheByte& b : c.cache) Cache(b.offset, b.byte);
  Code(c.code);
  EngOut2 = c.eng1N2;
  AtaSystemsTick();
  EXPECT_EQ(Sent(), c.expected);
  EXPECT_EQ(ActiveAtaCode, c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Types, AtaRows,
    ::testing::Values(
        RowCase{"EngineOneFailsAndTheByteIsWrittenWhole", "320", 7000011, {{0x0B6B, 0x02}}, 90,
                {Wr(0x5749, 1, 1), Wr(0x0B6B, 1, 1)}},
        RowCase{"BothEnginesFail", "320", 7000013, {}, 90, {Wr(0x5749, 1, 11), Wr(0x0B6B, 1, 3)}},
        RowCase{"PumpFaultHeldAtThePumpsValue", "320", 2800011, {{0x56B1, 0x01}}, 90,
                {"slots{56B06401}", Wr(0x56B0, 1, 0x01)}},
        // Three bits of two bytes in one pass: the second bit of 0x56D0
        // starts from the first one's write.
        RowCase{"HydraulicRowHoldsThreeBits", "320", 2900031, {}, 90,
                {"slots{56D06401}", Wr(0x56D0, 1, 0x01), "slots{56D06401,56D06701}",
                 Wr(0x56D0, 1, 0x09), "slots{56D06401,56D06701,56D26401}", Wr(0x56D2, 1, 0x01)}},
        RowCase{"GeneratorFaultFollowsTheGenerator", "320", 2400011, {{0x5620, 0x01}}, 90,
                {"slots{561F6401}", Wr(0x561F, 1, 0x01)}},
        // A whole value is held and recorded as 0 whatever the row says.
        RowCase{"CutOffHeldBelow40PercentN2", "320", 7000131, {{0x0890, 0xFF}, {0x0891, 0x3F}}, 39.9,
                {"slots{08900200}", Wr(0x0890, 2, 0)}},
        RowCase{"CutOffNotHeldAt45PercentN2", "320", 7000131, {}, 45, {}},
        RowCase{"FlagsByteBit10SetFrom35", "320", 2700190, {{0x48FD, 0x35}}, 90, {Wr(0x48FD, 1, 0x15)}},
        RowCase{"FlagsByteBit10SetFrom00", "320", 2700190, {{0x48FD, 0x00}}, 90, {Wr(0x48FD, 1, 0x10)}},
        RowCase{"FlagsByteAlreadyRight", "320", 2700190, {{0x48FD, 0x10}}, 90, {}},
        // Both changes land: the second starts from the first write.
        RowCase{"FlagsByteBothBitsChange", "320", 2700190, {{0x48FD, 0x20}}, 90,
                {Wr(0x48FD, 1, 0x30), Wr(0x48FD, 1, 0x10)}},
        RowCase{"FireWithBottleFullOnlyMarksTheFire", "320", 7000031, {}, 90, {Wr(0x5749, 1, 3)}},
        RowCase{"UnknownCodeActsOnNothing", "320", 1234567, {}, 90, {}},
        RowCase{"GeneratorOffWhileItsBusIsDead", "737", 2400021, {{0x5620, 0x01}}, 90,
                {"slots{56356801}", Wr(0x5635, 1, 0x10), Wr(0x5620, 1, 0)}},
        RowCase{"GeneratorKeptWhileItsBusIsLive", "737", 2400021, {{0x5620, 0x01}, {0x561D, 0x10}},
                90, {"slots{56356801}", Wr(0x5635, 1, 0x10)}},
        RowCase{"OverheatHeldWhilePumpRuns", "737", 2900021, {{0x56D1, 0x20}}, 90,
                {"slots{56D66901}", Wr(0x56D6, 1, 0x20)}},
        RowCase{"OverheatReleasedWhilePumpOff", "737", 2900021, {{0x56D6, 0x20}}, 90,
                {"slots{}", Wr(0x56D6, 1, 0x00)}},
        RowCase{"StandbyLowPressureHeld", "737", 2900060, {}, 90,
                {"slots{56E26A01}", Wr(0x56E2, 1, 0x40)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemsTest, OtherTypesRunNothingAndReadNothing) {
  Code(7000011);
  for (const char* type : {"CR2", "CR7", "a320", ""}) {
    AtaType = type;
    AtaSystemsTick();
    EXPECT_TRUE(Sent().empty()) << type;
    EXPECT_EQ(ActiveAtaCode, 0) << type;
  }
  EXPECT_EQ(LastAtaCode320, 0);
  EXPECT_FALSE(AtaSystemsResetPending());
}

class AtaReset : public SystemsTest {
 protected:
  // The first pass with code 0 after one pass of `code`, as sent.
  Writes_ ResetOf(const char* type, int32_t code) {
    AtaType = type;
    Code(code);
    AtaSystemsTick();
    Sent();
    Code(0);
    AtaSystemsTick();
    return Sent();
  }
  // The common steps: table cleared, "valvecomp" released, engines back.
  static Writes_ Common() { return {"slots{}", "slots{}", Wr(0x0B6B, 1, 0)}; }
  static Writes_ Join(Writes_ a, const Writes_& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

TEST_F(AtaReset, EngineFailureEndsWithFireStepsOnce) {
  Cache(0x5749, 1);
  Cache(0x564C, 0x06);  // both engine fire solenoids closed
  Cache(0x564B, 0x03);  // both fire lights on
  Cache(0x563C, 0x40);
  Cache(0x5638, 0x01);
  const Writes_ reset = ResetOf("320", 7000011);
  EXPECT_EQ(reset, Join({Wr(0x5749, 1, 0)},
                        Join(Common(), {Wr(0x563C, 1, 0x00), Wr(0x5638, 1, 0x00), "slots{}",
                                        Wr(0x564C, 1, 0x04), "slots{}", Wr(0x564B, 1, 0x02),
                                        "slots{}", Wr(0x564C, 1, 0x00), "slots{}",
                                        Wr(0x564B, 1, 0x00)})));
  // Later passes with code 0 reset nothing; "ataset" goes on being set to 0.
  AtaSystemsTick();
  EXPECT_EQ(Sent(), Writes_{Wr(0x5749, 1, 0)});
  EXPECT_FALSE(AtaSystemsResetPending());
}

TEST_F(AtaReset, ReleasingSeveralBitsOfOneByteLeavesNoneSet) {
  for (const char* type : {"320", "737"}) {
    Cache(0x56D0, 0x09);
    Cache(0x56D2, 0x01);
    ResetOf(type, 2900031);
    EXPECT_EQ(PageBuf[0x56D0], 0x00) << type;
    EXPECT_EQ(PageBuf[0x56D2], 0x00) << type;
  }
  Cache(0x56D0, 0x09);
  Cache(0x56D2, 0x01);
  EXPECT_EQ(ResetOf("737", 2900031),
            Join(Common(), {"slots{}", Wr(0x56D0, 1, 0x08), "slots{}", Wr(0x56D0, 1, 0x00),
                            "slots{}", Wr(0x56D2, 1, 0x00)}));
}

TEST_F(AtaReset, ResetRowsOfTheEndedCode) {
  struct Case {
    const char* name;
    const char* type;
    int32_t code;
    std::vector<CacheByte> cache;
    Writes_ afterCommon;
  };
  const Case cases[] = {
      {"320 aft pump", "320", 2800013, {{0x56B0, 0x04}, {0x56B1, 0x04}},
       {"slots{}", Wr(0x56B0, 1, 0x00)}},
      // 7000111 lies in the engine-fire range too: the fire releases come first.
      {"320 cut-off releases the starter", "320", 7000111, {{0x0892, 1}},
       {"slots{}", "slots{}", "slots{}", "slots{}", "slots{}", Wr(0x0892, 2, 0)}},
      {"320 unknown code", "320", 1234567, {}, {}},
      // The row cleared 0x10 (0x25); the reset clears 0x20.
      {"320 flags byte", "320", 2700200, {{0x48FD, 0x35}}, {Wr(0x48FD, 1, 0x05)}},
      {"737 drive", "737", 2400021, {{0x5635, 0x10}}, {"slots{}", Wr(0x5635, 1, 0x00)}},
      {"737 elec fault set to 0 though never held", "737", 2400040, {{0x563B, 0x08}},
       {"slots{}", Wr(0x563B, 1, 0x00)}},
      {"737 APU fire", "737", 4900010, {{0x564C, 0x20}}, {"slots{}", Wr(0x564C, 1, 0x00)}},
  };
  for (const Case& c : cases) {
    ResetProcessState();
    FsConnected = true;
    for (const CacheByte& b : c.cache) Cache(b.offset, b.byte);
    Writes_ expected = std::string(c.type) == "320" ? Join({Wr(0x5749, 1, 0)}, Common()) : Common();
    Writes_ got = ResetOf(c.type, c.code);
    EXPECT_EQ(got, Join(expected, c.afterCommon)) << c.name;
  }
}

TEST_F(AtaReset, CodeChangedStraightToAnotherResetsOnlyTheLast) {
  AtaType = "320";
  Cache(0x56B1, 0x03);  // both forward pumps running
  Code(2800011);
  AtaSystemsTick();
  Code(2800012);
  AtaSystemsTick();
  Sent();
  EXPECT_EQ(FaultBlock[0], 0x56B06401u);
  EXPECT_EQ(FaultBlock[1], 0x56B06501u);
  Code(0);
  AtaSystemsTick();
  // fwd1pumpfault keeps its bit; only fwd2's release runs.
  EXPECT_EQ(Sent(), (Writes_{Wr(0x5749, 1, 0), "slots{}", "slots{}", Wr(0x0B6B, 1, 0), "slots{}",
                             Wr(0x56B0, 1, 0x01)}));
  EXPECT_EQ(FaultBlock, (std::array<uint32_t, 16>{}));
}

TEST_F(AtaReset, EachTypeKeepsItsOwnLastCode) {
  AtaType = "737";
  Code(2400010);
  AtaSystemsTick();
  AtaType = "320";  // the failure file reloaded with another type
  Code(0);
  AtaSystemsTick();
  EXPECT_EQ(LastAtaCode737, 2400010);
  EXPECT_EQ(Sent().back(), Wr(0x5749, 1, 0));  // no 737 reset, only "ataset"
}

TEST_F(SystemsTest, FireGoesOutMoreThanSevenSecondsAfterTheBottle) {
  AtaType = "320";
  Code(7000031);
  AtaSystemsTick();
  plat::AdvanceVirtualMs(30000);
  AtaSystemsTick();  // bottle full: the delay has not started
  Sent();
  Cache(0x5647, 0x08);  // left bottle discharged
  AtaSystemsTick();
  plat::AdvanceVirtualMs(7000);
  AtaSystemsTick();
  EXPECT_EQ(Sent(), (Writes_{Wr(0x5749, 1, 3), Wr(0x5749, 1, 3)}));
  plat::AdvanceVirtualMs(100);
  Cache(0x564C, 0x02);
  Cache(0x564B, 0x01);
  AtaSystemsTick();
  EXPECT_EQ(Sent(), (Writes_{Wr(0x5749, 1, 3), "slots{564C6500}", Wr(0x564C, 1, 0x00),
                             "slots{564C6500,564B6400}", Wr(0x564B, 1, 0x00), Wr(0x563C, 1, 0x40),
                             Wr(0x5638, 1, 0x01)}));
}

TEST_F(SystemsTest, FireDelayIsMeasuredAcrossMidnight) {
  plat::SetVirtualClock({2026, 3, 2, 23, 59, 58, 0});
  AtaType = "320";
  Cache(0x5647, 0x04);  // APU bottle discharged
  Code(4900010);
  AtaSystemsTick();
  plat::AdvanceVirtualMs(3000);  // past midnight: 3 s, not a day
  AtaSystemsTick();
  Sent();
  EXPECT_NE(FireDelayStart, 0.0f);
  EXPECT_EQ(FaultBlock[0], 0u);
  plat::AdvanceVirtualMs(4100);
  AtaSystemsTick();
  EXPECT_EQ(FaultBlock[0], 0x564C6900u);
}

class ApuStartFailure : public SystemsTest {
 protected:
  void SetUp() override {
    SystemsTest::SetUp();
    AtaType = "320";
    Code(4900030);
  }
  void Pass(uint32_t afterMs) {
    plat::AdvanceVirtualMs(afterMs);
    AtaSystemsTick();
  }
  void ApuMode(uint8_t m) { Cache(0x560E, m); }
  void ApuN(double percent) {
    const auto raw = static_cast<int16_t>(percent * 10);
    Cache(0x5602, static_cast<uint8_t>(raw));
    Cache(0x5603, static_cast<uint8_t>(raw >> 8));
  }
};

TEST_F(ApuStartFailure, AnApuThatIsOffIsShutDownDuringItsNextStart) {
  Pass(0);
  Pass(2000);
  EXPECT_EQ(ApuFailState, 0);
  Pass(100);
  EXPECT_EQ(ApuFailState, 1);
  EXPECT_EQ(Sent(), Writes_{Wr(0x574E, 2, 1)});
  ApuMode(2);  // started
  ApuN(50);
  Pass(1000);  // first seen running
  Pass(6000);
  EXPECT_EQ(ApuFailState, 1);
  Pass(100);
  EXPECT_EQ(ApuFailState, 3);
  EXPECT_EQ(Sent(), (Writes_{Wr(0x574E, 2, 3), "slots{56006401}", Wr(0x5600, 1, 0x01),
                             "slots{56006401,560E0100}", Wr(0x560E, 1, 0)}));
}

TEST_F(ApuStartFailure, ARunningApuShowsItsFaultThenStops) {
  ApuMode(2);
  Pass(0);
  Pass(2100);
  EXPECT_EQ(ApuFailState, 2);
  EXPECT_EQ(Sent(), (Writes_{Wr(0x574E, 2, 2), "slots{56006401}", Wr(0x5600, 1, 0x01)}));
  Pass(2000);
  EXPECT_EQ(FaultBlock[1], 0u);
  Pass(100);
  EXPECT_EQ(FaultBlock[1], 0x560E0100u);
  // The failure ends: "atamode" back to 0 first, then the reset releases
  // the master fault and the APU mode.
  Cache(0x5600, 0x01);
  Sent();
  Code(0);
  Pass(15);
  EXPECT_EQ(ApuFailState, 0);
  const Writes_ w = Sent();
  ASSERT_GE(w.size(), 2u);
  EXPECT_EQ(w[0], Wr(0x574E, 2, 0));
  EXPECT_EQ(Writes_(w.end() - 4, w.end()),
            (Writes_{"slots{}", Wr(0x5600, 1, 0x00), "slots{}", Wr(0x560E, 1, 0)}));
}

TEST_F(SystemsTest, LinkDownPassesRunAndTheTableStillRecords) {
  AtaType = "737";
  Code(2900011);
  AtaSystemsTick();  // the code fetched while linked
  Sent();
  FaultBlock.fill(0);
  FsConnected = false;
  AtaSystemsTick();  // the last cached code
  FsConnected = true;
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(FaultBlock[0], 0x56D06401u);
  EXPECT_EQ(LastAtaCode737, 2900011);
}

}  // namespace
}  // namespace instest
