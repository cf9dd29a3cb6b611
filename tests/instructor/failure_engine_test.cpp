// The failure engine of the FAIL pages against the stand-in: item states,
// applying the armed items, taking them back, ATA failure items.
#include "app/instructor/failures/failure_engine.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

#include "app/core/fail_pages.h"
#include "app/core/housekeeping_state.h"
#include "app/core/fault_slots_state.h"
#include "app/core/link_wrappers.h"
#include "app/core/page_lines_state.h"
#include "app/core/run_log.h"
#include "app/core/sim_control.h"
#include "app/core/sim_control_state.h"
#include "app/core/value_cache.h"
#include "app/program/install_callbacks.h"
#include "app/instructor/failures/ata_items.h"
#include "app/instructor/failures/failure_items_state.h"
#include "app/instructor/failures/failure_read_back.h"
#include "app/instructor/failures/item_states.h"
#include "app/core/action_callbacks.h"
#include "app/ui/keys/key_callbacks.h"
#include "app/ui/pointer_state.h"
#include "tests/instructor/instructor_fixture.h"

namespace {

using instest::Wr;

// A failure file as an instructor writes it: a hydraulic bit with a caution
// pulse, a dimmed display with a continuation, the engines, a second bit of
// the hydraulic byte, and an ATA message line.
constexpr const char* kFailFile =
    "PAGE,ENGINES\r\n"
    "HYD ENG1/FAIL,56D6,.0,1,0,C\r\n"
    "HYD ELEC2/FAIL,56D6,.3,1,0\r\n"
    "PFD DIM,55F0,1,1\r\n"
    "=,55F1,1,1\r\n"
    "ENG1/FAIL,0,0,0\r\n"
    "ENG2/FAIL,0,0,0\r\n"
    "ATA/FIRE,?,2901,3|4|1.5|engine fire\r\n";

class FailureEngine : public instest::InstructorTest {
 protected:
  void SetUp() override {
    InstructorTest::SetUp();
    folder_.write("configs/fail.txt", kFailFile);
    folder_.write("sysvar.txt", "574E 2 AtaMode\r\n");
    LoadFail();
    InstallInstructorCallbacks();
  }
  void TearDown() override {
    ActionCallbacks() = {};
    KeyCallbacks() = {};
    InstructorTest::TearDown();
  }
  uint8_t Byte(uint32_t offset) { return sim_.ReadValue<uint8_t>(offset); }
  void Tick() {
    RunPageAction();
    LinkRequest();
  }
};

TEST_F(FailureEngine, ItemMembershipComparesWholeNames) {
  struct Row {
    const char* name;
    const char* states;
    const char* item;
    bool armed;
  };
  const Row rows[] = {
      {"empty string", "", "ENG1/FAIL", false},
      {"plain entry", "ENG1/FAIL#", "ENG1/FAIL", true},
      {"wide-button marker", "ENG1/FAIL@#", "ENG1/FAIL", true},
      {"percent marker", "ENG1/FAIL%#", "ENG1/FAIL", true},
      {"both markers", "ENG1/FAIL@%#", "ENG1/FAIL", true},
      {"asked in lower case", "ENG1/FAIL#", "eng1/fail", true},
      {"longer entry holds the name", "HYD ENG1/FAIL#", "ENG1/FAIL", false},
      {"suffix of another entry", "ENG FIRE/#", "FIRE/", false},
      {"blanks left by a take-back", "A/#     ENG1/FAIL#", "ENG1/FAIL", true},
      {"empty name of an ownerless line", "ENG1/FAIL#", "", false},
  };
  for (const Row& r : rows) {
    ItemStates = r.states;
    EXPECT_EQ(ItemState(r.item) != 0, r.armed) << r.name;
  }
}

TEST_F(FailureEngine, ArmingAddsOneEntryPerName) {
  SetItemState("hyd eng1/fail");
  SetItemState("HYD ENG1/FAIL");
  SetItemState("ENG1/FAIL");  // not hidden inside the longer name
  EXPECT_EQ(ItemStates, "HYD ENG1/FAIL#ENG1/FAIL#");
}

TEST_F(FailureEngine, StripMarkersCutsAtTheFirstMarker) {
  struct Row {
    const char* label;
    const char* text;
  };
  const Row rows[] = {{"ENG1/FAIL@", "ENG1/FAIL"}, {"TAXI$@", "TAXI"}, {"@X", ""},
                      {"21 AIR COND=", "21 AIR COND"}, {"NEXT PAGE~", "NEXT PAGE"},
                      {"PLAIN/", "PLAIN/"}};
  for (const Row& r : rows) {
    std::string label = r.label;
    EXPECT_EQ(StripMarkers(label), r.text) << r.label;
    EXPECT_EQ(label, r.text) << r.label;
  }
}

// The hydraulic failure alone must not fail engine 1.
TEST_F(FailureEngine, HydraulicItemLeavesTheEnginesAlone) {
  SetItemState("HYD ENG1/FAIL");
  Tick();
  EXPECT_EQ(Byte(0x56D6), 0x01);
  EXPECT_EQ(Byte(0x0B6B), 0);
  SetItemState("ENG2/FAIL");
  Tick();
  EXPECT_EQ(Byte(0x0B6B), 2);
}

TEST_F(FailureEngine, NothingArmedWritesOnlyTheEngineByte) {
  Tick();
  EXPECT_EQ(Writes(), (std::vector<std::string>{Wr(0x0B6B, 1, 0)}));
}

// Arm, fire, take everything back through the main cycle's reset: the
// simulator ends as it began, apart from what was never to be taken back.
TEST_F(FailureEngine, ArmFireAndResetAllRestoreTheBytes) {
  sim_.SeedValue<uint8_t>(0x56D6, 0x40);  // an unrelated bit of the byte is set
  sim_.SeedValue<uint8_t>(0x56F7, 0x01);  // MasterCaution lit
  SetItemState("HYD ENG1/FAIL");
  SetItemState("PFD DIM/");
  SetItemState("ENG1/FAIL");
  sim_.ClearLog();
  Tick();
  EXPECT_EQ(Byte(0x56D6), 0x41);
  EXPECT_EQ(Byte(0x55F0), 1);
  EXPECT_EQ(Byte(0x55F1), 1);
  EXPECT_EQ(Byte(0x0B6B), 1);
  EXPECT_EQ(Byte(0x56F7), 0x01);  // dark for a second, lit again
  const auto w = Writes();
  const auto at = [&](const std::string& r) { return std::find(w.begin(), w.end(), r) - w.begin(); };
  EXPECT_LT(at(Wr(0x56F7, 1, 0x00)), at(Wr(0x56F7, 1, 0x01)));
  EXPECT_EQ(sim_.ReadValue<uint32_t>(0x5F00), (0x56D6u << 16) | (100u << 8) | 0x40u);

  sim_.ClearLog();
  FailResetPending = true;
  FailureResetStep();
  LinkRequest();
  EXPECT_EQ(Byte(0x56D6), 0x40);
  EXPECT_EQ(Byte(0x55F0), 0);
  EXPECT_EQ(Byte(0x55F1), 1);  // a continuation without restore value stays
  EXPECT_EQ(Byte(0x0B6B), 0);
  EXPECT_EQ(ItemStates, "");
  // Only the fault of the line that is never taken back stays recorded.
  std::vector<uint32_t> used;
  for (uint32_t slot = 0; slot < 16; ++slot) {
    if (const uint32_t v = sim_.ReadValue<uint32_t>(0x5F00 + 4 * slot)) used.push_back(v);
  }
  EXPECT_EQ(used, (std::vector<uint32_t>{(0x55F1u << 16) | (1u << 8)}));
}

TEST_F(FailureEngine, TwoBitChangesToOneByteInOnePassAreCombined) {
  SetItemState("HYD ENG1/FAIL");
  SetItemState("HYD ELEC2/FAIL");
  Tick();
  EXPECT_EQ(Byte(0x56D6), 0x09);
  std::string item = "HYD ENG1/FAIL";
  BuildPageLines(item);
  item = "HYD ELEC2/FAIL";
  BuildPageLines(item);
  EXPECT_EQ(Byte(0x56D6), 0x00);
}

TEST_F(FailureEngine, TakingBackOneItemKeepsTheOthers) {
  ItemStates = "ENG1/FAIL#HYD ENG1/FAIL#";
  std::string item = "ENG1/FAIL";
  BuildPageLines(item);
  EXPECT_EQ(ItemStates, "HYD ENG1/FAIL#");
  ItemStates = "ENG1/FAIL#HYD ENG1/FAIL#";
  item = "HYD ENG1/FAIL";
  BuildPageLines(item);
  EXPECT_EQ(ItemStates, "ENG1/FAIL#");
  item = "ENG FIRE/%X";
  BuildPageLines(item);
  EXPECT_EQ(item, "ENG FIRE/");
}

TEST_F(FailureEngine, ByteChangedBySomeoneElseIsLeftAlone) {
  SetItemState("PFD DIM/");
  Tick();
  sim_.SeedValue<uint8_t>(0x55F0, 2);
  std::string item = "PFD DIM/";
  BuildPageLines(item);
  LinkRequest();
  EXPECT_EQ(Byte(0x55F0), 2);
}

TEST_F(FailureEngine, BitStillArmedUnderAnotherEntryIsNotCleared) {
  SetItemState("HYD ENG1/FAIL@");
  SetItemState("HYD ENG1/FAIL");
  Tick();
  std::string item = "HYD ENG1/FAIL";
  BuildPageLines(item);
  EXPECT_EQ(Byte(0x56D6), 0x01);
}

// A value that does not fit is logged once and skipped; the rest applies.
TEST_F(FailureEngine, BadLineAmongGoodOnesIsReportedAndSkipped) {
  FailLines = {"", "BIG/,55F0,1,70000 ,0", "PFD DIM/,55F2,1,7 ,0", "ENG1/FAIL,0,0,0 ,0"};
  ItemStates = "BIG/#PFD DIM/#ENG1/FAIL#";
  Tick();
  Tick();
  EXPECT_EQ(Byte(0x55F0), 0);
  EXPECT_EQ(Byte(0x55F2), 7);
  EXPECT_EQ(Byte(0x0B6B), 1);
  const std::string log = folder_.read(RunLogFileName());
  const size_t first = log.find("BIG/,55F0,1,70000 ,0");
  EXPECT_NE(first, std::string::npos);
  EXPECT_EQ(log.find("BIG/,55F0,1,70000 ,0", first + 1), std::string::npos);
}

TEST_F(FailureEngine, AtaMessageLineRaisesOneItemUntilDismissed) {
  MouseX = 12;
  SetItemState("ATA/FIRE");
  Tick();
  EXPECT_EQ(sim_.ReadValue<int32_t>(0x574A), 2901);
  EXPECT_EQ(sim_.ReadValue<int16_t>(0x574E), 999);
  const AtaItem& a = AtaItems[1];
  EXPECT_TRUE(a.Active);
  EXPECT_EQ(a.Title, "ATA");
  EXPECT_EQ(a.Choices, "VER/OK/CANCEL");
  EXPECT_EQ(a.Message, "ENGINE FIRE ");  // the loader's trailing blank
  EXPECT_EQ((std::vector<double>{a.Num1, a.Num2, a.Num3, a.Num4, a.Arg1, a.Arg2, a.Arg3, a.MouseX}),
            (std::vector<double>{20, -40, 100, 20, 3, 4, 1.5, 12}));

  sim_.SeedValue<int16_t>(0x574E, 0);
  sim_.SeedValue<int32_t>(0x574A, 0);
  Tick();  // still pending: the code again, no new item
  EXPECT_EQ(sim_.ReadValue<int32_t>(0x574A), 2901);
  EXPECT_EQ(sim_.ReadValue<int16_t>(0x574E), 0);

  ASSERT_TRUE(KeyCallbacks().AtaItemEscape);
  EXPECT_TRUE(KeyCallbacks().AtaItemEscape());
  EXPECT_FALSE(KeyCallbacks().AtaItemEscape());  // the next Esc is an ordinary key
  EXPECT_EQ(a.Message, "ENGINE FIRE ");  // the loader's trailing blank
  Tick();  // dismissed stays dismissed while the item stays armed
  EXPECT_FALSE(a.Active);
  EXPECT_EQ(sim_.ReadValue<int16_t>(0x574E), 0);
  EXPECT_EQ(sim_.ReadValue<int32_t>(0x574A), 2901) << "the failure itself stays";

  std::string item = "ATA/FIRE";
  BuildPageLines(item);
  SetItemState("ATA/FIRE");
  Tick();  // armed afresh: raised afresh
  EXPECT_TRUE(a.Active);
  EXPECT_EQ(sim_.ReadValue<int16_t>(0x574E), 999);
}

// Taking an ATA message line back puts ATACode and ATAMode back to what
// they were before the failure, while they still hold what it wrote.
TEST_F(FailureEngine, AtaMessageLineIsTakenBackToTheWordsBefore) {
  struct Row {
    const char* name;
    int32_t codeMeanwhile;  // 0x574A when taken back; 0: as the failure left it
    int16_t modeMeanwhile;  // 0x574E likewise
    int32_t code;           // afterwards
    int16_t mode;
  };
  const Row rows[] = {
      {"both back", 0, 0, 77, 5},
      {"the message acknowledged by the simulator: the code back", 0, 1, 77, 1},
      {"another code written since: both left", 3100, 0, 3100, 999},
  };
  // The simulator's words changed; the main cycle's refresh would bring
  // them into the cache within a few cycles, this test fetches at once.
  const auto words = [&](int32_t code, int16_t mode) {
    if (code != 0) sim_.SeedValue<int32_t>(0x574A, code);
    if (mode != 0) sim_.SeedValue<int16_t>(0x574E, mode);
    ForgetFetchedPages();
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    words(77, 5);
    SetItemState("ATA/FIRE");
    Tick();
    Tick();
    ASSERT_EQ(sim_.ReadValue<int32_t>(0x574A), 2901);
    ASSERT_EQ(sim_.ReadValue<int16_t>(0x574E), 999);
    ASSERT_TRUE(AtaItems[1].Active);
    words(r.codeMeanwhile, r.modeMeanwhile);
    std::string item = "ATA/FIRE";
    BuildPageLines(item);
    LinkRequest();
    EXPECT_EQ(sim_.ReadValue<int32_t>(0x574A), r.code);
    EXPECT_EQ(sim_.ReadValue<int16_t>(0x574E), r.mode);
    EXPECT_FALSE(AtaItems[1].Active) << "its own message goes with it";
    EXPECT_EQ(ItemStates, "");
    Tick();  // no longer applied
    EXPECT_EQ(sim_.ReadValue<int32_t>(0x574A), r.code);
  }
  // RESET FAIL takes it back the same way.
  sim_.SeedValue<int16_t>(0x574E, 0);
  words(12, 0);
  SetItemState("ATA/FIRE");
  SetItemState("ENG1/FAIL");
  Tick();
  FailResetPending = true;
  FailureResetStep();
  LinkRequest();
  EXPECT_EQ(sim_.ReadValue<int32_t>(0x574A), 12);
  EXPECT_EQ(sim_.ReadValue<int16_t>(0x574E), 0);
  EXPECT_EQ(Byte(0x0B6B), 0);
}

// Several ATA failures in effect share the one ATA place (0x574A): it holds
// the code of the one armed last, the only code written there on every
// pass; taking that one back passes the place to the one armed before it;
// taking back one that does not hold it changes nothing there; the last
// one gives back the simulator's own words (those before the first ATA
// message, a code of the tables' code lines standing for its restore
// value 0), ATAMode going back once no message is left.
TEST_F(FailureEngine, SeveralAtaFailuresShareTheOnePlace) {
  constexpr const char* kPfd = "CAPT PFD|3100011/";
  constexpr const char* kNd = "FO ND|3100014/";
  constexpr const char* kCabin = "ON|2110030/";
  struct Back {
    const char* item;
    int32_t code;
    int16_t mode;
  };
  struct Row {
    const char* name;
    std::vector<std::vector<const char*>> armed;  // a pass after each group
    int32_t held;                                 // the place's code then
    std::vector<Back> back;                       // taken back in turn, a pass after each
  };
  const Row rows[] = {
      {"armed together, the message between two code lines",
       {{kPfd, kCabin, kNd}},
       3100014,
       {{kNd, 2110030, 999}, {kPfd, 2110030, 999}, {kCabin, 77, 5}}},
      {"the message applied while a code line holds the place",
       {{kPfd}, {kCabin}},
       2110030,
       {{kCabin, 3100011, 5}, {kPfd, 0, 5}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    FailLines = {"", "CAPT PFD|3100011/,574A,4,3100011,0 ,0", "FO ND|3100014/,574A,4,3100014,0 ,0",
                 "ON|2110030/,?,2110030,1|0|0|CABIN ALT ,0"};
    ItemStates.clear();
    FaultBlock.fill(0);
    AtaItems[1] = {};
    AtaRaised.clear();
    AtaBefore.reset();
    AtaItemLabel.clear();
    sim_.SeedValue<int32_t>(0x574A, 77);
    sim_.SeedValue<int16_t>(0x574E, 5);
    ForgetFetchedPages();
    SystemsWanted = true;  // the malfunction: the armed items are in effect
    for (const auto& group : r.armed) {
      for (const char* item : group) SetItemState(item);
      Tick();
    }
    sim_.ClearLog();
    Tick();
    Tick();
    std::vector<std::string> codes;
    for (const std::string& w : Writes())
      if (w.rfind("W 574A/", 0) == 0) codes.push_back(w);
    EXPECT_EQ(codes, (std::vector<std::string>{Wr(0x574A, 4, r.held), Wr(0x574A, 4, r.held)}))
        << "one code a pass";
    for (const Back& b : r.back) {
      std::string item = b.item;
      BuildPageLines(item);
      LinkRequest();
      Tick();
      EXPECT_EQ(sim_.ReadValue<int32_t>(0x574A), b.code) << b.item << " taken back";
      EXPECT_EQ(sim_.ReadValue<int16_t>(0x574E), b.mode) << b.item << " taken back";
    }
  }
  SystemsWanted = false;
}

// Four failures in effect, then a simulator read back after a loss: each is
// held by what it wrote, wherever its fault slot lies; one changed or gone
// there is not, and its slots leave the station's record. An entry of no
// failure (a systems rule's hold) is kept only while the rules go on.
TEST_F(FailureEngine, EachFailureIsReadBackByWhatItWrote) {
  constexpr uint32_t kHyd = 0x56D66441;  // bit 0 of 56D6, the byte as the last pass read it
  constexpr uint32_t kDim = 0x55F00100, kDimNext = 0x55F10100;
  constexpr uint32_t kAta = 0x574A0400;
  constexpr uint32_t kRuleHold = 0x57000100;  // recorded by the systems' rules
  const auto slots = [&] {
    FaultSlots out{};
    for (uint32_t i = 0; i < 16; ++i) out[i] = sim_.ReadValue<uint32_t>(0x5F00 + 4 * i);
    return out;
  };
  const auto seedSlots = [&](const FaultSlots& v) {
    for (uint32_t i = 0; i < 16; ++i) sim_.SeedValue<uint32_t>(0x5F00 + 4 * i, v[i]);
  };
  const auto without = [](FaultSlots v, std::vector<uint32_t> entries) {
    for (uint32_t& e : v)
      if (std::find(entries.begin(), entries.end(), e) != entries.end()) e = 0;
    return v;
  };
  struct Row {
    const char* name;
    std::function<void()> meanwhile;  // at the simulator, after the loss
    std::vector<std::string> gone;    // the rest is held
    std::vector<uint32_t> dropped;    // entries left out of the record
    bool rulesGoOn = true;
  };
  const Row rows[] = {
      {"untouched", [] {}, {}, {}},
      {"the slots compacted in another order",
       [&] {
         FaultSlots v{};
         v[0] = kRuleHold, v[1] = kAta, v[2] = kDimNext, v[3] = kDim, v[4] = kHyd;
         seedSlots(v);
       },
       {}, {}},
      {"the hydraulic slot emptied, its bit left",
       [&] { seedSlots(without(slots(), {kHyd})); }, {"HYD ENG1/FAIL"}, {}},
      {"the hydraulic bit cleared, its slot left",
       [&] { sim_.SeedValue<uint8_t>(0x56D6, 0x40); }, {"HYD ENG1/FAIL"}, {kHyd}},
      {"the continuation's byte changed",
       [&] { sim_.SeedValue<uint8_t>(0x55F1, 2); }, {"PFD DIM/"}, {kDim, kDimNext}},
      {"engine 1's bit cleared", [&] { sim_.SeedValue<uint8_t>(0x0B6B, 0); }, {"ENG1/FAIL"}, {}},
      {"another ATA code", [&] { sim_.SeedValue<int32_t>(0x574A, 3100); }, {"ATA/FIRE"}, {kAta}},
      {"the rules start afresh", [] {}, {}, {kRuleHold}, false},
      {"a new simulator",
       [&] {
         seedSlots({});
         for (uint32_t at : {0x56D6u, 0x55F0u, 0x55F1u, 0x0B6Bu}) sim_.SeedValue<uint8_t>(at, 0);
         sim_.SeedValue<int32_t>(0x574A, 0);
       },
       {"HYD ENG1/FAIL", "PFD DIM/", "ENG1/FAIL", "ATA/FIRE"},
       {kHyd, kDim, kDimNext, kAta, kRuleHold}},
  };
  const std::vector<std::string> armed = {"HYD ENG1/FAIL", "PFD DIM/", "ENG1/FAIL", "ATA/FIRE"};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ItemStates.clear();
    FaultBlock.fill(0);
    AtaItems[1] = {};
    AtaRaised.clear();
    AtaBefore.reset();
    seedSlots({});
    for (uint32_t at : {0x55F0u, 0x55F1u, 0x0B6Bu}) sim_.SeedValue<uint8_t>(at, 0);
    sim_.SeedValue<uint8_t>(0x56D6, 0x40);
    ForgetFetchedPages();
    for (const std::string& item : armed) SetItemState(item);
    Tick();
    Tick();
    FaultBlock[15] = kRuleHold;
    sim_.SeedValue<uint32_t>(0x5F00 + 4 * 15, kRuleHold);
    ASSERT_EQ(slots(), FaultBlock);
    r.meanwhile();
    ForgetFetchedPages();
    sim_.ClearLog();

    const std::optional<FaultSlots> sim = SimulatorFaultSlots();
    ASSERT_TRUE(sim.has_value());
    EXPECT_EQ(*sim, slots());
    const FailuresReadBack back = ReadBackFromSimulator(*sim, r.rulesGoOn);
    std::vector<std::string> held;
    for (const std::string& item : armed)
      if (std::find(r.gone.begin(), r.gone.end(), item) == r.gone.end()) held.push_back(item);
    EXPECT_EQ(back.held, held);
    EXPECT_EQ(back.gone, r.gone);
    EXPECT_EQ(back.slots, without(*sim, r.dropped)) << "the record as the simulator holds it";
    EXPECT_TRUE(Writes().empty()) << "written by the read-back";
  }
}

TEST_F(FailureEngine, AFailureIsNamedAsItsButtonReads) {
  FailLines = {"", "CABIN ALTITUDE=/,21-1-003 ,0", "ON|2110030/,?,2110030,1|0|0|CABIN ALT ,0",
               "GEN 1|2400011/,574A,4,2400011,0 ,0"};
  const std::pair<const char*, const char*> rows[] = {
      {"TR 1 FAULT/", "TR 1 FAULT"},
      {"HYD ENG 1/PUMP", "HYD ENG 1 PUMP"},
      {"ENG1/FAIL@", "ENG1 FAIL"},
      {"ENG FIRE/@%NK", "ENG FIRE"},
      {"on|2110030/", "CABIN ALTITUDE ON"},  // a mode after its failure's title
      {"GEN 1|2400011/", "CABIN ALTITUDE GEN 1"},
  };
  for (const auto& [entry, name] : rows) EXPECT_EQ(FailureName(entry), name) << entry;
}

TEST_F(FailureEngine, AtaItemSlotsOutsideTheTableStoreNothing) {
  for (int16_t slot : {0, 10}) EXPECT_TRUE(AddAtaItem(slot, "T", "A/B", "M", 1, 2, 3, 4, 5, 6, 7, 8));
  for (int16_t slot : {-1, 11}) EXPECT_FALSE(AddAtaItem(slot, "T", "A/B", "M", 1, 2, 3, 4, 5, 6, 7, 8));
  EXPECT_TRUE(AtaItems[0].Active);
  EXPECT_TRUE(AtaItems[10].Active);
  EXPECT_EQ(AtaItems[0].Num3, 4);
  EXPECT_EQ(AtaItems[0].Num4, 3);
  EXPECT_FALSE(DismissAtaItem());  // slot 1 is not pending: Esc stays Esc
}

}  // namespace
