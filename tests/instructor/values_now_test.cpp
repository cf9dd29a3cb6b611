// Every action that decides a write from a simulator value, from a cold
// value cache as after connecting: the stand-in holds the values, the cache
// has fetched nothing, and the writes the stand-in receives must follow the
// simulator's values, never the 0s of a page that was never read.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/core_action_seams.h"
#include "app/program/housekeeping.h"
#include "app/core/link_wrappers.h"
#include "app/core/page_lines_state.h"
#include "app/program/remote_requests.h"
#include "app/core/setters_state.h"
#include "app/core/sim_control.h"
#include "app/core/sim_control_state.h"
#include "app/core/sys_vars.h"
#include "app/program/core_hooks.h"
#include "app/instructor/failures/failure_engine.h"
#include "app/instructor/failures/failure_items_state.h"
#include "app/instructor/failures/item_states.h"
#include "app/instructor/fuel/fuel_fill.h"
#include "app/instructor/fuel/fuel_fill_state.h"
#include "app/instructor/menu_ops/menu_op.h"
#include "app/instructor/selection/item_steps.h"
#include "app/instructor/systems/ata_rules.h"
#include "app/ui/map_pick.h"
#include "tests/instructor/instructor_fixture.h"

namespace {

using instest::Wr;

constexpr int32_t kFull = 8388608;  // level word of a full tank

class ValuesNow : public instest::InstructorTest {
 protected:
  void SetUp() override {
    InstructorTest::SetUp();
    // Each line gives an offset, a bit and a name: PackValve is bit 1 of 56D0, so setting it over
    // a seeded 0x01 must write 0x03.
    folder_.write("sysvar.txt",
                  "56D0 .1 PackValve\r\n"
                  "56B1 .0 FwdPump\r\n"
                  "56B2 .2 AftPump\r\n");
    InstallInstructorCoreHooks();
  }
  void TearDown() override {
    // The seams outlive the fixture object, so they are emptied here lest hooks stay in place for
    // the next row or test.
    ActionSeams() = {};
    InstructorTest::TearDown();
  }
};

// One case: seed runs first, then act, and the resulting writes are checked against sent and
// notSent.
struct Row {
  const char* name;
  std::function<void(vt_test::StandinFixture&)> seed;  // the simulator's values
  std::function<void()> act;
  // Other writes may come before, between or after these; only their relative order counts.
  std::vector<std::string> sent;     // written, in this order among the writes
  // Prefixes that stop before the size, so a write of any size or value at the offset fails the
  // row.
  std::vector<std::string> notSent;  // offsets never written ("W 31F4/")
};

TEST_F(ValuesNow, ActionsWriteFromTheSimulatorsValuesNotFromAColdCache) {
  // The table is built once, but its lambdas run later, after the row's own SetUp, so each must
  // set all the state it relies on.
  const Row rows[] = {
      {"taking back a failure of a byte line restores the byte",
       [](auto& sim) { sim.template SeedValue<uint8_t>(0x55F0, 1); },
       [] {
         // The line holds item, offset, size, failed value and restored value. The item is already
         // in ItemStates, so BuildPageLines takes it back and the seeded 1 must become 0. A cold 0
         // would look restored already and send nothing.
         FailLines = {"", "CAPT PFD/,55F0,1,1,0"};
         ItemStates = "CAPT PFD/#";
         std::string item = "CAPT PFD/";
         BuildPageLines(item);
       },
       {Wr(0x55F0, 1, 0)},
       {}},
      {"RESET FAIL restores the byte of an armed line",
       [](auto& sim) { sim.template SeedValue<uint8_t>(0x55F0, 1); },
       [] {
         FailLines = {"", "CAPT PFD/,55F0,1,1,0"};
         ItemStates = "CAPT PFD/#";
         // The same restore as in the row above, but reached through the pending reset and its
         // step instead of the page.
         FailResetPending = true;
         FailureResetStep();
       },
       {Wr(0x55F0, 1, 0)},
       {}},
      {"a word line applied and taken back before its page is fetched again",
       [](auto&) {},
       [] {
         FailLines = {"", "TRIM/,5702,2,300,0"};
         std::string item = "TRIM/";
         BuildPageLines(item);  // nothing to take back; the page is read now
         // No main cycle runs between the two writes, so the take-back must know of the 300 just
         // sent and not rely on the 0 read before it.
         SetItemState("TRIM/");
         RunPageAction();
         item = "TRIM/";
         BuildPageLines(item);
       },
       {Wr(0x5702, 2, 300), Wr(0x5702, 2, 0)},
       {}},
      {"arming a bit line keeps the byte's other bits",
       [](auto& sim) { sim.template SeedValue<uint8_t>(0x56D6, 0x40); },
       [] {
         // Here the size field names a bit: 0x40 with bit 0 added gives 0x41, while a cold 0 would
         // give 0x01 and wipe the other bit.
         FailLines = {"", "HYD/,56D6,.0,1,0"};
         ItemStates = "HYD/#";
         RunPageAction();
       },
       {Wr(0x56D6, 1, 0x41)},
       {}},
      {"a VOR pick moves the active NAV1 frequency to NAV2",
       [](auto& sim) { sim.template SeedValue<uint16_t>(0x0350, 0x1090); },
       [] { TuneRadiosTo(113.45); },
       {Wr(0x0352, 2, 0x1090), Wr(0x0350, 2, 0x1345)},
       {}},
      {"an NDB pick moves the active ADF1 frequency to ADF2",
       [](auto& sim) {
         // The frequency lies in two words, and both must be moved; the different values show up a
         // swap or a missed half.
         sim.template SeedValue<uint16_t>(0x034C, 0x0321);
         sim.template SeedValue<uint16_t>(0x0356, 0x0004);
       },
       [] { TuneRadiosTo(382.5); },
       {Wr(0x02D4, 2, 0x0321), Wr(0x02D6, 2, 0x0004)},
       {}},
      {"a DISPLAYS toggle keeps the other displays",
       [](auto& sim) { sim.template SeedValue<uint16_t>(0x0510, 8 | 4); },
       [] { DisplaysItems("CAPT/PFD@"); },
       {Wr(0x0510, 2, 8 | 4 | 2)},
       {}},
      {"two DISPLAYS toggles before a fetch both stay",
       [](auto& sim) { sim.template SeedValue<uint16_t>(0x0510, 8); },
       [] {
         // The first toggle makes 8 into 10, the second 10 into 14. Working again from the fetched
         // 8, the second would send 12 and lose the first.
         DisplaysItems("CAPT/PFD@");
         DisplaysItems("CAPT/ND@");
       },
       {Wr(0x0510, 2, 8 | 2), Wr(0x0510, 2, 8 | 4 | 2)},
       {}},
      {"setting a named bit keeps the byte's other bits",
       [](auto& sim) { sim.template SeedValue<uint8_t>(0x56D0, 0x01); },
       [] { SetVar("PackValve", 1); },
       {Wr(0x56D0, 1, 0x03)},
       {}},
      {"a systems rule's bit on keeps the byte's other bits",
       [](auto& sim) { sim.template SeedValue<uint8_t>(0x56B0, 0x10); },
       [] { RunAtaAction({AtaOp::ByteBitOn, nullptr, nullptr, nullptr, 0x01, 0x56B0}); },
       {Wr(0x56B0, 1, 0x11)},
       {}},
      {"a systems rule's bit off clears a bit the simulator has set",
       [](auto& sim) { sim.template SeedValue<uint8_t>(0x56B0, 0x11); },
       [] { RunAtaAction({AtaOp::ByteBitOff, nullptr, nullptr, nullptr, 0x01, 0x56B0}); },
       {Wr(0x56B0, 1, 0x10)},
       {}},
      {"a systems rule writes nothing while its condition is set in the simulator",
       [](auto& sim) { sim.template SeedValue<uint8_t>(0x56B1, 0x01); },
       [] { RunAtaAction({AtaOp::SetWhenClear, "AftPump", "FwdPump", nullptr, 1, 0}); },
       {},
       {"W 56B2/"}},
      {"a fuel total is filled from the tanks' capacities at once",
       [](auto& sim) {
         sim.template SeedValue<int16_t>(0x0AF4, 5 * 256);  // 5 lb per gallon
         sim.template SeedValue<uint32_t>(0x0B74 + 4, 1000);  // centre: 5000 lb
       },
       [] {
         // The capacity of 1000 at 5 lb each makes 5000 lb, so a total of 2500 is half full: kFull
         // / 2, or 4194304.
         RequestFuelTotal(2500);
         FillTanks();
       },
       {Wr(0x0B74, 4, kFull / 2)},
       {}},
      {"FUEL/FREEZE holds the levels the simulator has",
       [](auto& sim) { sim.template SeedValue<int32_t>(0x0B74, kFull / 2); },
       [] {
         // The freeze must take up the seeded half level before the step writes it back as 50
         // percent; a level taken from a cold page would be 0.
         FuelFreezeItem();
         TankLevelsStep();
       },
       {Wr(0x0B74, 4, TankLevelWord(50))},
       {}},
      {"no pushback asked for writes no pushback command",
       [](auto& sim) { sim.template SeedValue<int32_t>(0x31F0, 0); },  // one runs in the simulator
       [] {
         // With TurnCount at 0 no pushback is wanted. The seeded 0 means one is running and is
         // also what an unread page shows, so it must not by itself cause a write to 31F4.
         OnGround = true;
         TurnCount = 0;
         PushbackStep();
       },
       {},
       {"W 31F4/"}},
      {"a brake failure in the simulator releases the brakes",
       [](auto& sim) {
         // Both values matter: the failure bit calls for the release, and the brake word starts at
         // 100 so that there is something to release.
         sim.template SeedValue<uint8_t>(0x575F, 0x01);
         sim.template SeedValue<uint16_t>(0x0BCA, 100);
       },
       [] { RemoteRequestsStep(); },
       {Wr(0x0BCA, 2, 0)},
       {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The framework has already called SetUp once, so tearing down first keeps the calls paired;
    // the last row's SetUp is matched by the framework's own TearDown.
    TearDown();
    SetUp();
    r.seed(sim_);
    sim_.ClearLog();
    r.act();
    // Sends writes still queued, which would otherwise be missing from the log.
    LinkRequest();
    const std::vector<std::string> w = Writes();
    // The search resumes just past the last match, which enforces the order and makes a record
    // listed twice need two writes.
    auto from = w.begin();
    for (const std::string& s : r.sent) {
      from = std::find(from, w.end(), s);
      EXPECT_NE(from, w.end()) << "not sent in order: " << s;
      // Stops at the first missing record, since stepping past end() would be undefined.
      if (from == w.end()) break;
      ++from;
    }
    for (const std::string& s : r.notSent) {
      for (const std::string& x : w) EXPECT_FALSE(x.starts_with(s)) << "sent: " << x;
    }
  }
}

}  // namespace
