// The CONTROL page as a user meets it, from MAIN with the mouse against the
// stand-in: every switch of the shipped control file (and a second file with
// word, long and inverted bit switches) goes on with one press and off with
// the next, each write read back from the exchange log at its offset with
// its size; the wheel chocks hold the brakes; SHUT/DOWN asks about the
// simulator's shutdown; an engine's STOP cuts off that engine's fuel.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/core/editor_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/gfx_state.h"
#include "app/navdata/page_grid_state.h"
#include "app/program/shutdown.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::UserWalk;
using vt_test::EndIsAFault;

// Lines of a second control file, read after control.txt: a sub-page of
// its own with a word, a long and an inverted bit switch (lit while the
// bit is clear), and a read-out that a press does not switch.
constexpr const char* kMoreLines =
    "PAGE,WORDS\r\n"
    "WORD,66C0,2,-2,300\r\n"
    "LONG,66C4,4,100000,-5\r\n"
    "CLEAR/BIT,66C8,.2,0,1\r\n"
    "READ/OUT#,66C0,2,1,0\r\n";

UserWalk::Options ControlOptions() {
  UserWalk::Options o;
  o.prepareFolder = [](vt_test::TempFolder& dir) { dir.write("configs/control_more.txt", kMoreLines); };
  return o;
}

// The write records at an offset since the log was cleared.
std::vector<standin::LoggedRecord> WritesAt(UserWalk& walk, uint32_t offset) {
  std::vector<standin::LoggedRecord> out;
  for (const auto& x : walk.sim().Log())
    for (const auto& r : x.records)
      if (r.id == 2 && r.offset == offset) out.push_back(r);
  return out;
}

int64_t Signed(const std::vector<uint8_t>& bytes) {
  uint64_t v = 0;
  for (size_t i = bytes.size(); i-- > 0;) v = (v << 8) | bytes[i];
  const size_t bits = 8 * bytes.size();
  if (bits < 64 && (v >> (bits - 1)) & 1) v |= ~uint64_t(0) << bits;
  return static_cast<int64_t>(v);
}
// A value as a word of size bytes holds it (-2 in two bytes: 0xFFFE).
int64_t AsWord(int64_t value, uint32_t size) {
  std::vector<uint8_t> bytes(size);
  for (uint32_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
  return Signed(bytes);
}

// The button's label as the last frame drew it, markers included.
std::string Drawn(std::string_view item) {
  const int slot = UserWalk::SlotOf(item);
  return slot < 0 ? std::string() : PageSlot[slot];
}
bool Lit(std::string_view item) {
  return Drawn(item).find('$') != std::string::npos;
}

// The CONTROL page from MAIN, then the sub-page through the OVERVIEW list.
::testing::AssertionResult ShowSubPage(UserWalk& walk, const char* subPage) {
  if (CurrentPage != "CONTROL" && !walk.PressPageItem("CONTROL")) return ::testing::AssertionFailure() << "no CONTROL";
  if (!walk.PressPageItem("OVERVIEW")) return ::testing::AssertionFailure() << "no OVERVIEW";
  if (!walk.ChooseOption(subPage)) return ::testing::AssertionFailure() << "no " << subPage << " in the list";
  walk.Ticks(2);
  return ::testing::AssertionSuccess();
}

struct SwitchRow {
  const char* name;
  const char* subPage;  // as the CONTROL OVERVIEW list names it
  const char* button;   // the label as drawn, markers off
  uint32_t offset;
  uint32_t size;        // bytes written
  int64_t before;       // the simulator's value before the first press
  int64_t on, off;      // the values written by the first and the second press
};

// Bit switches keep the byte's other bits: the bytes start with bits that
// no switch of the row names.
const SwitchRow kSwitches[] = {
    {"wheel chocks", "OVERVIEW", "WHEEL/CHOCKS", 0x5660, 1, 0x40, 0x41, 0x40},
    {"forward pump 1", "FUEL", "FWD 1/PUMP", 0x56B1, 1, 0x30, 0x31, 0x30},
    {"forward pump 2", "FUEL", "FWD 2/PUMP", 0x56B1, 1, 0x30, 0x32, 0x30},
    {"aft pump 1", "FUEL", "AFT 1/PUMP", 0x56B1, 1, 0x30, 0x34, 0x30},
    {"aft pump 2", "FUEL", "AFT 2/PUMP", 0x56B1, 1, 0x30, 0x38, 0x30},
    {"cross feed (two wide)", "FUEL", "CROSS FEED=/", 0x56B3, 1, 0x80, 0x81, 0x80},
    {"generator 1", "ELECTRICS", "GEN 1/", 0x5620, 1, 0, 1, 0},
    {"generator 2", "ELECTRICS", "GEN 2/", 0x5621, 1, 0, 1, 0},
    {"intercom", "ELECTRICS", "INTERCOM/", 0x04F1, 1, 0x02, 0x03, 0x02},
    {"captain's display dimmed", "DISPLAYS", "CAPT PFD/DIM", 0x55F0, 1, 0, 1, 0},
    {"first officer's display dimmed", "DISPLAYS", "FO PFD/DIM", 0x55F1, 1, 0, 1, 0},
    {"word", "WORDS", "WORD/", 0x66C0, 2, 7, -2, 300},
    {"long", "WORDS", "LONG/", 0x66C4, 4, 7, 100000, -5},
    // Lit while bit 2 is clear: the first press sets it (the off value 1).
    {"inverted bit, lit at first", "WORDS", "CLEAR/BIT", 0x66C8, 1, 0x01, 0x05, 0x01},
};

void Seed(UserWalk& walk, uint32_t offset, uint32_t size, int64_t value) {
  std::vector<uint8_t> bytes(size);
  for (uint32_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
  walk.sim().Seed(offset, bytes);
}

TEST(ControlPageWalk, EachSwitchOfTheControlFilesGoesOnAndOffAtTheSimulator) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(ControlOptions());
  for (const SwitchRow& row : kSwitches) {
    SCOPED_TRACE(row.name);
    Seed(walk, row.offset, row.size, row.before);
    ASSERT_TRUE(ShowSubPage(walk, row.subPage));
    ASSERT_GE(UserWalk::SlotOf(row.button), 0) << "no " << row.button << " on sub-page " << row.subPage;
    const bool litBefore = Lit(row.button);
    for (const int64_t expected : {row.on, row.off}) {
      SCOPED_TRACE(expected == row.on ? "first press" : "second press");
      walk.sim().ClearLog();
      ASSERT_TRUE(walk.PressPageItem(row.button));
      walk.Ticks(3);
      const auto writes = WritesAt(walk, row.offset);
      ASSERT_EQ(writes.size(), 1u) << "one write a press";
      EXPECT_EQ(writes[0].size, row.size);
      EXPECT_EQ(Signed(writes[0].bytes), AsWord(expected, row.size));
      // One press reverses what the button shows.
      EXPECT_NE(Lit(row.button), expected == row.on ? litBefore : !litBefore) << Drawn(row.button);
    }
  }
  SetProgramEndHandler(nullptr);
}

// A "#" read-out shows its value and is no switch.
TEST(ControlPageWalk, AReadOutIsNoSwitch) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(ControlOptions());
  Seed(walk, 0x66C0, 2, 1234);
  ASSERT_TRUE(ShowSubPage(walk, "WORDS"));
  ASSERT_TRUE(walk.PressPageItem("READ/ 1234"));
  walk.Ticks(3);
  EXPECT_TRUE(WritesAt(walk, 0x66C0).empty());
  EXPECT_EQ(walk.sim().ReadValue<int16_t>(0x66C0), 1234);
  SetProgramEndHandler(nullptr);
}

// The chocks in hold both wheel brakes on every overview frame; taken out,
// the brakes are released once.
TEST(ControlPageWalk, TheWheelChocksHoldTheBrakesUntilTakenOut) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk;
  ASSERT_TRUE(walk.PressPageItem("CONTROL"));
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.PressPageItem("WHEEL/CHOCKS"));
  walk.Ticks(5);
  EXPECT_EQ(walk.sim().ReadValue<uint8_t>(0x5660) & 1, 1);
  for (uint32_t brake : {0x0BC6u, 0x0BC4u}) {
    const auto writes = WritesAt(walk, brake);
    ASSERT_GE(writes.size(), 2u) << "held on every frame";
    for (const auto& w : writes) EXPECT_EQ(Signed(w.bytes), 16000);
  }
  ASSERT_TRUE(walk.PressPageItem("WHEEL/CHOCKS"));
  walk.Ticks(2);
  walk.sim().ClearLog();
  walk.Ticks(5);
  EXPECT_EQ(walk.sim().ReadValue<uint8_t>(0x5660) & 1, 0);
  EXPECT_EQ(walk.sim().ReadValue<int16_t>(0x0BC6), 0);
  EXPECT_EQ(walk.sim().ReadValue<int16_t>(0x0BC4), 0);
  EXPECT_TRUE(WritesAt(walk, 0x0BC6).empty()) << "released once, then left alone";
  SetProgramEndHandler(nullptr);
}

// The word that asks the simulator to shut down.
constexpr uint32_t kShutdownWord = 0x3320;

TEST(ControlPageWalk, ShutDownAsksAboutTheSimulatorsShutdown) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk;
  ASSERT_TRUE(walk.PressPageItem("CONTROL"));
  ASSERT_TRUE(walk.PressPageItem("SHUT/DOWN"));
  ASSERT_TRUE(MessageActive);
  EXPECT_EQ(MessageId, "SHUTDOWN SIM");
  // "NO": back to the page, nothing sent.
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.ChooseOption("NO - RETURN TO PROGRAM"));
  EXPECT_FALSE(MessageActive);
  EXPECT_EQ(CurrentPage, "CONTROL");
  EXPECT_TRUE(walk.WritesTo(kShutdownWord).empty());
  SetProgramEndHandler(nullptr);
}

// Engine n's cut-off lever and starter (0 cut off, 0 off).
constexpr uint32_t Cutoff(int n) { return 0x0890 + 152 * (n - 1); }

// ENGn/STOP closes that engine's fuel cut-off and switches its starter off,
// and leaves the other engine alone.
TEST(ControlPageWalk, AnEnginesStopCutsOffThatEnginesFuel) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk;
  ASSERT_TRUE(walk.PressPageItem("CONTROL"));
  for (int n : {1, 2}) {
    SCOPED_TRACE("engine " + std::to_string(n));
    const int other = 3 - n;
    for (int e : {1, 2}) walk.sim().SeedValue<int16_t>(Cutoff(e), 16383);
    walk.sim().ClearLog();
    ASSERT_TRUE(walk.PressPageItem("ENG" + std::to_string(n) + "/STOP"));
    walk.Ticks(3);
    const auto cutoff = WritesAt(walk, Cutoff(n));
    ASSERT_EQ(cutoff.size(), 1u);
    EXPECT_EQ(cutoff[0].size, 2u);
    EXPECT_EQ(Signed(cutoff[0].bytes), 0);
    const auto starter = WritesAt(walk, Cutoff(n) + 2);
    ASSERT_EQ(starter.size(), 1u);
    EXPECT_EQ(Signed(starter[0].bytes), 0);
    EXPECT_TRUE(WritesAt(walk, Cutoff(other)).empty());
    EXPECT_EQ(walk.sim().ReadValue<int16_t>(Cutoff(other)), 16383);
  }
  SetProgramEndHandler(nullptr);
}

// Each engine's START button lights by that engine's N2 (above 40 %) and
// its STOP button by that engine's N1 (below 8 %): with one engine running
// and the other stopped at the stand-in, then the other way round, the
// running engine's START is drawn lit and its STOP dark, the stopped one's
// the other way.
TEST(ControlPageWalk, EachEnginesLightsShowThatEngine) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk;
  ASSERT_TRUE(walk.PressPageItem("CONTROL"));
  for (const int running : {1, 2}) {
    SCOPED_TRACE("engine " + std::to_string(running) + " running");
    walk.sim().server().RunEngine(running, true);
    walk.sim().server().RunEngine(3 - running, false);
    walk.Ticks(5);
    for (const int n : {1, 2}) {
      for (const char* button : {"/START", "/STOP"}) {
        const std::string item = "ENG" + std::to_string(n) + button;
        const bool lit = (n == running) == (std::string(button) == "/START");
        const int slot = UserWalk::SlotOf(item);
        ASSERT_GE(slot, 0) << "no " << item;
        // As the grid draws the cell: a green tile and label, or not.
        EXPECT_EQ(CellLit(slot), lit) << item << ": " << PageSlot[slot];
      }
    }
  }
  SetProgramEndHandler(nullptr);
}

// A start under way opens the fuel once the engine lights; a STOP before
// that ends the start, so the fuel stays cut off when the engine turns.
TEST(ControlPageWalk, AStopEndsAStartUnderWay) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk;
  ASSERT_TRUE(walk.PressPageItem("CONTROL"));
  ASSERT_TRUE(walk.PressPageItem("ENG1/START"));
  walk.Ticks(3);
  ASSERT_EQ(walk.sim().ReadValue<int16_t>(Cutoff(1) + 2), 1) << "the starter engaged";
  ASSERT_TRUE(walk.PressPageItem("ENG1/STOP"));
  walk.Ticks(3);
  walk.sim().ClearLog();
  walk.sim().SeedValue<int16_t>(Cutoff(1) + 4, 1);  // the engine's start flag: it lights
  walk.Ticks(5);
  EXPECT_TRUE(WritesAt(walk, Cutoff(1)).empty());
  EXPECT_EQ(walk.sim().ReadValue<int16_t>(Cutoff(1)), 0);
  SetProgramEndHandler(nullptr);
}

// With the systems program present (its first word non-zero): APU START
// and STOP go through it, and after an APU step RESET/ZQSYS sends its reset
// command at once and goes away.
TEST(ControlPageWalk, TheApuButtonsAndTheSystemsResetGoThroughTheSystemsProgram) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk;
  walk.sim().SeedValue<uint16_t>(0x5570, 1);
  ASSERT_TRUE(walk.PressPageItem("CONTROL"));
  walk.Ticks(3);
  struct Row {
    const char* button;
    int mode, start;  // the APU mode byte 0x560E and start byte 0x560F written
  };
  for (const Row& row : {Row{"APU/START", 2, 1}, Row{"APU/STOP", 4, 0}}) {
    SCOPED_TRACE(row.button);
    walk.sim().ClearLog();
    ASSERT_TRUE(walk.PressPageItem(row.button));
    walk.Ticks(3);
    const auto command = WritesAt(walk, 0x5574);
    ASSERT_FALSE(command.empty());
    EXPECT_EQ(Signed(command[0].bytes), 1001);
    ASSERT_EQ(WritesAt(walk, 0x560E).size(), 1u);
    EXPECT_EQ(Signed(WritesAt(walk, 0x560E)[0].bytes), row.mode);
    ASSERT_EQ(WritesAt(walk, 0x560F).size(), 1u);
    EXPECT_EQ(Signed(WritesAt(walk, 0x560F)[0].bytes), row.start);
  }
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.PressPageItem("RESET/ZQSYS"));
  walk.Ticks(3);
  const auto reset = WritesAt(walk, 0x5574);
  ASSERT_EQ(reset.size(), 1u);
  EXPECT_EQ(Signed(reset[0].bytes), 1002);
  EXPECT_LT(UserWalk::SlotOf("RESET/ZQSYS"), 0) << "sent: nothing more to reset";
  SetProgramEndHandler(nullptr);
}

// With editing allowed, EDIT FILE opens the control file in the editor.
TEST(ControlPageWalk, EditFileOpensTheControlFile) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk::Options o;
  o.iniLines = {"[Instructor]", "AllowEdit=On"};
  UserWalk walk(o);
  ASSERT_TRUE(walk.PressPageItem("CONTROL"));
  ASSERT_TRUE(walk.PressPageItem("EDIT FILE"));
  EXPECT_TRUE(EditActive);
  EXPECT_NE(EditFileName.find("control.txt"), std::string::npos) << EditFileName;
  SetProgramEndHandler(nullptr);
}

// ---- the overview's display, replay and ground power buttons -------------

TEST(ControlPageWalk, DisplayActiveShowsTheDisplaysPage) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk;
  ASSERT_TRUE(walk.PressPageItem("CONTROL"));
  ASSERT_TRUE(walk.PressPageItem("DISPLAY/ACTIVE"));
  EXPECT_EQ(CurrentPage, "DISPLAYS");
  EXPECT_GE(UserWalk::SlotOf("CAPT/PFD"), 0) << "the displays' buttons drawn";
  SetProgramEndHandler(nullptr);
}

// The simulator's replay: seconds still to replay, a 32-bit word.
constexpr uint32_t kReplay = 0x062C;

// The replay button as drawn, markers off ("INSTANT/REPLAY" or "REPLAY/n").
std::string ReplayButton() {
  for (int s = 0; s < kPageSlots; ++s) {
    const std::string label = UserWalk::Label(PageSlot[s]);
    if (label == "INSTANT/REPLAY" || label.starts_with("REPLAY/")) return label;
  }
  return {};
}

// A press replays the last minute; the button counts the simulator's
// seconds down, and a press on it ends the replay; a replay that runs out
// gives the button back.
TEST(ControlPageWalk, InstantReplayStartsAReplayThatItsButtonEnds) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk;
  ASSERT_TRUE(walk.PressPageItem("CONTROL"));
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.PressPageItem("INSTANT/REPLAY"));
  auto writes = WritesAt(walk, kReplay);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].size, 4u);
  EXPECT_EQ(Signed(writes[0].bytes), 60);
  walk.Ticks(30);  // 3 s
  const std::string counting = ReplayButton();
  ASSERT_TRUE(counting.starts_with("REPLAY/")) << counting;
  const int left = std::atoi(counting.c_str() + 7);
  EXPECT_GE(left, 54);
  EXPECT_LE(left, 58);

  walk.sim().ClearLog();
  ASSERT_TRUE(walk.PressPageItem(counting));
  writes = WritesAt(walk, kReplay);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].size, 4u);
  EXPECT_EQ(Signed(writes[0].bytes), 0);
  walk.Ticks(3);
  EXPECT_EQ(ReplayButton(), "INSTANT/REPLAY");

  // A short replay, run out by the simulator: nothing for the program to write.
  walk.sim().SeedValue<int32_t>(kReplay, 2);
  walk.Ticks(5);
  EXPECT_EQ(ReplayButton(), "REPLAY/2");
  walk.sim().ClearLog();
  walk.Ticks(25);
  EXPECT_EQ(ReplayButton(), "INSTANT/REPLAY");
  EXPECT_TRUE(WritesAt(walk, kReplay).empty());
  SetProgramEndHandler(nullptr);
}

// The ground power's variable in the shipped sysvar.txt: bit 0 of 0x5622.
constexpr uint32_t kExtPowerByte = 0x5622;

TEST(ControlPageWalk, ExtPwrSwitchesTheGroundPowerAndLightsWhileOn) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk;
  walk.sim().SeedValue<uint8_t>(kExtPowerByte, 0x80);  // a bit of another switch: kept
  ASSERT_TRUE(walk.PressPageItem("CONTROL"));
  EXPECT_FALSE(Lit("EXT/PWR")) << Drawn("EXT/PWR");
  for (const int expected : {0x81, 0x80}) {
    SCOPED_TRACE(expected == 0x81 ? "on" : "off");
    walk.sim().ClearLog();
    ASSERT_TRUE(walk.PressPageItem("EXT/PWR"));
    walk.Ticks(3);
    const auto writes = WritesAt(walk, kExtPowerByte);
    ASSERT_EQ(writes.size(), 1u) << "one write a press";
    EXPECT_EQ(writes[0].size, 1u);
    EXPECT_EQ(Signed(writes[0].bytes) & 0xFF, expected);
    EXPECT_EQ(Lit("EXT/PWR"), expected == 0x81) << Drawn("EXT/PWR");
  }
  SetProgramEndHandler(nullptr);
}

// A sysvar.txt of an older installation, without the ground power.
TEST(ControlPageWalk, ExtPwrWithoutItsVariableSaysSoAndWritesNothing) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk::Options o;
  o.prepareFolder = [](vt_test::TempFolder& dir) {
    std::string vars = dir.read("sysvar.txt");
    const size_t at = vars.find("5622 .0 ExtPower\r\n");
    ASSERT_NE(at, std::string::npos);
    vars.erase(at, std::string("5622 .0 ExtPower\r\n").size());
    dir.write("sysvar.txt", vars);
  };
  UserWalk walk(o);
  ASSERT_TRUE(walk.PressPageItem("CONTROL"));
  walk.sim().ClearLog();
  TextTraceLog.clear();
  TextTraceOn = true;
  ASSERT_TRUE(walk.PressPageItem("EXT/PWR"));
  TextTraceOn = false;
  bool said = false;
  for (const TextTraceEntry& t : TextTraceLog) said = said || t.text == "EXTPOWER NOT IN SYSVAR.TXT";
  EXPECT_TRUE(said) << "the status line tells why nothing happens";
  EXPECT_TRUE(WritesAt(walk, kExtPowerByte).empty());
  EXPECT_FALSE(Lit("EXT/PWR"));
  SetProgramEndHandler(nullptr);
}

// ---- navigation items ----------------------------------------------------

// A control file of navigation items only: GOTO and PAGE name a sub-page
// by its title (any case; none or OVERVIEW the overview), COMMAND a button.
constexpr const char* kNavigationLines =
    "TO FUEL,GOTO,Fuel\r\n"
    "TO ELEC,PAGE, electrics \r\n"
    "NOWHERE,GOTO,NO SUCH PAGE\r\n"
    "RATE,COMMAND,SIM RATE\r\n"
    "RECALL,COMMAND,INSTANT/REPLAY\r\n"
    "PAGE,FUEL\r\n"
    "BACK,GOTO,OVERVIEW\r\n"
    "PUMP,5700,1,1,0\r\n"
    "PAGE,ELECTRICS\r\n"
    "HOME,PAGE,\r\n";

struct NavigationRow {
  const char* name;
  const char* from;    // the sub-page shown before the press
  const char* button;  // as drawn, markers off
  const char* offers = nullptr;  // a button the page shows afterwards
  const char* lists = nullptr;   // the option list opened
  const char* says = nullptr;    // the status text drawn
  bool replays = false;          // 60 written to the replay word
};

const NavigationRow kNavigation[] = {
    {"GOTO a sub-page, case aside", "OVERVIEW", "TO FUEL/", "PUMP/"},
    {"PAGE a sub-page, blanks aside", "OVERVIEW", "TO ELEC/", "HOME/"},
    {"GOTO OVERVIEW", "FUEL", "BACK/", "ENG1/START"},
    {"PAGE without a title: the overview", "ELECTRICS", "HOME/", "ENG1/START"},
    {"GOTO a page the file lacks", "OVERVIEW", "NOWHERE/", "TO FUEL/", nullptr, "NO CONTROL PAGE NO SUCH PAGE"},
    {"COMMAND an item of the selection", "OVERVIEW", "RATE/", nullptr, "SIM RATE"},
    {"COMMAND a button of the page", "OVERVIEW", "RECALL/", nullptr, nullptr, nullptr, true},
};

// A button named in UTF-8 in a control file shows its letters as the font
// has them, as the status line shows names (before: "K", A-tilde, "1/4",
// "HLUNG", each byte of the U-umlaut drawn as a letter of its own).
TEST(ControlPageWalk, AButtonNamedInUtf8ShowsItsLetters) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk::Options o;
  o.prepareFolder = [](vt_test::TempFolder& dir) {
    dir.write("configs/control_more.txt", "PAGE,LETTERS\r\nK\xC3\xBChlung/\xC3\xA9tage,66C0,2,1,0\r\n");
  };
  UserWalk walk(o);
  ASSERT_TRUE(ShowSubPage(walk, "LETTERS"));
  TextTraceLog.clear();
  TextTraceOn = true;
  walk.Ticks(1);
  TextTraceOn = false;
  // U-umlaut (220) lies above the font's codes; E-acute upper-cased (201) not.
  for (const std::string line : {"KUHLUNG", "\xC9TAGE"}) {
    bool drawn = false;
    for (const TextTraceEntry& t : TextTraceLog) drawn = drawn || t.text == line;
    EXPECT_TRUE(drawn) << line;
  }
  SetProgramEndHandler(nullptr);
}

TEST(ControlPageWalk, NavigationItemsGoToTheirPageOrPressTheirButton) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk::Options o;
  o.prepareFolder = [](vt_test::TempFolder& dir) { dir.write("configs/control.txt", kNavigationLines); };
  UserWalk walk(o);
  for (const NavigationRow& row : kNavigation) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(ShowSubPage(walk, row.from));
    ASSERT_GE(UserWalk::SlotOf(row.button), 0) << "no " << row.button << " on " << row.from;
    walk.sim().ClearLog();
    TextTraceLog.clear();
    TextTraceOn = true;
    ASSERT_TRUE(walk.PressPageItem(row.button));
    TextTraceOn = false;
    EXPECT_EQ(CurrentPage, "CONTROL");
    if (row.offers) {
      EXPECT_GE(UserWalk::SlotOf(row.offers), 0) << "no " << row.offers << " shown";
    }
    if (row.lists) {
      EXPECT_TRUE(MessageActive);
      EXPECT_EQ(MessageId, row.lists);
    } else {
      EXPECT_FALSE(MessageActive) << MessageId;
    }
    if (row.says) {
      bool said = false;
      for (const TextTraceEntry& t : TextTraceLog) said = said || t.text == row.says;
      EXPECT_TRUE(said) << row.says;
    }
    const auto replay = WritesAt(walk, kReplay);
    if (row.replays) {
      ASSERT_EQ(replay.size(), 1u);
      EXPECT_EQ(Signed(replay[0].bytes), 60);
      walk.sim().SeedValue<int32_t>(kReplay, 0);
    } else {
      EXPECT_TRUE(replay.empty());
    }
    if (MessageActive) walk.Key(SDLK_ESCAPE);
    ASSERT_FALSE(MessageActive);
  }
  SetProgramEndHandler(nullptr);
}

}  // namespace
