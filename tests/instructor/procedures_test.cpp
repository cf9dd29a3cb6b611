// The start-up procedures: what each request writes at the stand-in, the
// procedure table's rules, the CONTROL page buttons that request them, and
// the main cycle's systems tick that goes on until a failure is undone.
#include <gtest/gtest.h>

#include "app/core/cycle_callbacks.h"
#include "app/core/action_callbacks.h"
#include "app/program/housekeeping.h"
#include "app/core/housekeeping_state.h"
#include "app/core/remote_requests_state.h"
#include "app/core/startup_state.h"
#include "app/program/install_callbacks.h"
#include "app/instructor/item_selection.h"
#include "app/instructor/systems/procedures.h"
#include "app/instructor/systems/systems_state.h"
#include "platform/clock.h"
#include "tests/instructor/systems_fixture.h"

namespace instest {
namespace {

using Names = std::vector<std::string>;
using States = std::vector<int16_t>;

TEST_F(SystemsTest, ColdAndDarkCutsFuelAndStartersOfFourEngines) {
  AddProtocolCommand("COLDDARK");
  ProtocolProc();
  EXPECT_EQ(Sent(), (Writes_{Wr(0x0890, 2, 0), Wr(0x0892, 2, 0), Wr(0x0928, 2, 0), Wr(0x092A, 2, 0),
                             Wr(0x09C0, 2, 0), Wr(0x09C2, 2, 0), Wr(0x0A58, 2, 0), Wr(0x0A5A, 2, 0)}));
  ProtocolProc();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(ProtocolStates, (States{0, 0}));
}

TEST_F(SystemsTest, ApuStartAndStopGoThroughTheSystemsProgram) {
  AddProtocolCommand("APUSTRT");
  ProtocolProc();
  EXPECT_EQ(Sent(), (Writes_{Wr(0x5574, 2, 1001), Wr(0x560E, 1, 2), Wr(0x560F, 1, 1)}));
  EXPECT_TRUE(SystemsCommandSent);
  AddProtocolCommand("APUSTOP");
  ProtocolProc();
  EXPECT_EQ(Sent(), (Writes_{Wr(0x5574, 2, 1001), Wr(0x560E, 1, 4), Wr(0x560F, 1, 0)}));
}

TEST_F(SystemsTest, EngineStartOpensTheFuelOnceTheEngineLights) {
  AddProtocolCommand("ENGSTRT2");
  ProtocolProc();
  EXPECT_EQ(Sent(), (Writes_{Wr(0x0928, 2, 0), Wr(0x092A, 2, 1)}));
  EXPECT_EQ(ProtocolStates[1], 2);
  ProtocolProc();  // not lit: start flag 0, N2 0
  EXPECT_TRUE(Sent().empty());
  Cache(0x092C, 1);  // engine 2's start flag
  ProtocolProc();
  EXPECT_EQ(Sent(), Writes_{Wr(0x0928, 2, 16383)});
  EXPECT_EQ(ProtocolStates[1], 0);
  EXPECT_FALSE(SystemsCommandSent);
}

TEST_F(SystemsTest, EngineStartWithTheSystemsProgramSendsItsCommandFirstAndWaits) {
  SysData1 = 1;
  AddProtocolCommand("ENGSTRT1");
  const uint32_t t0 = plat::TickMs();
  ProtocolProc();
  // A second of virtual time, give or take the single-precision clock of the wait.
  EXPECT_GE(plat::TickMs() - t0, 990u);
  LinkRequest();
  std::vector<Exchange> x = WriteExchanges();
  ASSERT_GE(x.size(), 2u);
  EXPECT_EQ(x.front(), Exchange{Wr(0x5574, 2, 1001)});  // sent at once, alone
  EXPECT_EQ(x.back(), (Exchange{Wr(0x0890, 2, 0), Wr(0x0892, 2, 1)}));
  EXPECT_TRUE(SystemsCommandSent);
}

TEST_F(SystemsTest, ProcedureTableKeepsOneEntryPerNameInRequestOrder) {
  AddProtocolCommand("ENGSTRT3");
  AddProtocolCommand("engstrt1");  // kept, never acted on
  AddProtocolCommand("ENGSTRT1");
  AddProtocolCommand("ENGSTRT3");
  EXPECT_EQ(ProtocolNames, (Names{"", "ENGSTRT3", "engstrt1", "ENGSTRT1"}));
  ProtocolProc();
  // Both starts in one call, in table order.
  EXPECT_EQ(Sent(), (Writes_{Wr(0x09C0, 2, 0), Wr(0x09C2, 2, 1), Wr(0x0890, 2, 0), Wr(0x0892, 2, 1)}));
  EXPECT_EQ(ProtocolStates, (States{0, 2, 1, 2}));
  // Requested again while waiting for light-off: the start step repeats.
  AddProtocolCommand("ENGSTRT3");
  ProtocolProc();
  EXPECT_EQ(Sent(), (Writes_{Wr(0x09C0, 2, 0), Wr(0x09C2, 2, 1)}));
}

TEST_F(SystemsTest, ControlPageButtonsRequestTheirProcedures) {
  struct Case {
    const char* page;
    const char* item;
    const char* requested;  // nullptr: nothing
  };
  const Case cases[] = {
      {"CONTROL", "COLD/DARK", "COLDDARK"}, {"CONTROL", "APU/START", "APUSTRT"},
      {"CONTROL", "APU/STOP", "APUSTOP"},   {"CONTROL", "ENG4/START", "ENGSTRT4"},
      {"CONTROL", "ENG5/START", nullptr},   {"CONTROL", "ENG1/STOP", "ENGSTOP1"},
      {"CONTROL", "ENG5/STOP", nullptr},
      {"SESSIONS", "COLD/DARK", nullptr},
  };
  for (const Case& c : cases) {
    ProtocolNames.assign(1, "");
    ProtocolStates.assign(1, 0);
    CurrentPage = c.page;
    std::string item;
    IMenuSel(item, 0, c.item);
    if (c.requested == nullptr) {
      EXPECT_EQ(ProtocolNames.size(), 1u) << c.page << " " << c.item;
    } else {
      EXPECT_EQ(ProtocolNames, (Names{"", c.requested})) << c.item;
    }
  }
}

class SystemsTickHooks : public SystemsTest {
 protected:
  void SetUp() override {
    SystemsTest::SetUp();
    InstallInstructorCallbacks();
    AtaType = "320";
  }
  void TearDown() override {
    CycleCallbacks() = {};
    ActionCallbacks() = {};
    SystemsTest::TearDown();
  }
};

TEST_F(SystemsTickHooks, TickGoesOnPastItsRunOnUntilTheFailureIsUndone) {
  Code(2900032);
  SystemsWanted = true;
  SystemsTickStep();
  EXPECT_EQ(LastAtaCode320, 2900032);
  SystemsWanted = false;
  SystemsTickStep();
  plat::AdvanceVirtualMs(3100);
  SystemsTickStep();  // the 3 s run-on is over; the cache still shows the code
  SystemsTickStep();
  EXPECT_EQ(LastAtaCode320, 2900032);
  Sent();
  Code(0);  // the page holding the code finally fetched
  SystemsTickStep();
  EXPECT_EQ(LastAtaCode320, 0);
  EXPECT_EQ(Sent().back(), Wr(0x56D0, 1, 0));  // the reset ran: hydraulic fault released
  SystemsTickStep();  // nothing more to undo: no pass, not even "ataset"
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SystemsTickHooks, MainCycleRunsTheProcedures) {
  AddProtocolCommand("APUSTRT");
  ProtocolProc();
  EXPECT_EQ(ProtocolStates[1], 0);
}

}  // namespace
}  // namespace instest
