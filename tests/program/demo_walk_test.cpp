// The instructor demo as the README offers it, walked with the mouse from
// MAIN through the window's events against the stand-in's aircraft: the
// weights of LOAD/FUEL, the example sessions, and failures of each kind the
// FAIL pages know (a bit line, a byte line, an ATA failure message). Each
// press is checked where it lands: the stand-in's writes, the texts drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/core/run_log.h"
#include "app/gfx/gfx_state.h"
#include "app/core/settings_state.h"
#include "app/core/sim_control_state.h"
#include "app/instructor/failures/failure_items_state.h"
#include "app/program/shutdown.h"
#include "app/core/setters_state.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::UserWalk;
using vt_test::EndIsAFault;
using vt_test::EndHandler;

using vt_test::DrawnTexts;

bool Drawn(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& t : texts)
    if (t == text) return true;
  return false;
}

// The texts holding one of these characters.
std::vector<std::string> DrawnWith(const std::vector<std::string>& texts, const char* chars) {
  std::vector<std::string> out;
  for (const std::string& t : texts)
    if (t.find_first_of(chars) != std::string::npos) out.push_back(t);
  return out;
}

// The little-endian hex bytes of a value, as the stand-in logs a write.
std::string Hex(uint64_t v, int bytes) {
  std::string s;
  char b[3];
  for (int i = 0; i < bytes; ++i) {
    std::snprintf(b, sizeof b, "%02X", static_cast<unsigned>((v >> (8 * i)) & 0xFF));
    s += b;
  }
  return s;
}

// "W 564B/1=01" as the stand-in's exchange log shows a write.
std::string Write(uint32_t offset, int bytes, uint64_t value) {
  char head[24];
  std::snprintf(head, sizeof head, "W %04X/%d=", offset, bytes);
  return head + Hex(value, bytes);
}

bool Wrote(const UserWalk& walk, uint32_t offset, int bytes, uint64_t value) {
  const std::string want = Write(offset, bytes, value);
  for (const std::string& w : walk.WritesTo(offset))
    if (w == want) return true;
  return false;
}

// Lines of the run log in which a reader or the failure engine passed over
// a shipped line.
std::vector<std::string> SkippedLines(const UserWalk& walk) {
  std::vector<std::string> out;
  for (const std::string& l : startup_test::LogMessages(walk.folder().read(RunLogFileName())))
    if (l.find("skipped") != std::string::npos) out.push_back(l);
  return out;
}

// ---- LOAD/FUEL: the demo aircraft's weights --------------------------------------

TEST(DemoWalk, LoadAndFuelShowTheAircraftsWeights) {
  EndHandler end;
  UserWalk walk;
  ASSERT_TRUE(walk.PressPageItem("LOAD/FUEL"));
  walk.Ticks(60);  // the page takes the zero-fuel weight afresh every 5 s
  // Empty 4200 lb, payload 180 + 170 + 320 + 90 lb: zero fuel 4960 lb.
  const double f = WeightKG ? 0.4536 : 1;
  const auto shown = [&](double lb) { return std::to_string(static_cast<long>(std::floor(lb * f))); };
  const std::vector<std::string> texts = DrawnTexts(walk);
  EXPECT_TRUE(Drawn(texts, shown(4960))) << "zero-fuel weight";
  EXPECT_TRUE(Drawn(texts, shown(760))) << "payload";
  EXPECT_TRUE(Drawn(texts, shown(4200))) << "empty weight";
  ASSERT_TRUE(walk.PressPageItem("LOAD PAGE"));
  const std::vector<std::string> stations = DrawnTexts(walk);
  for (const char* station : {"PILOT", "COPILOT", "PASSENGERS", "BAGGAGE"})
    EXPECT_TRUE(Drawn(stations, station)) << station;
}

// ---- SESSIONS: the examples start where the demo flies -----------------------------

TEST(DemoWalk, TheExampleSessionsStartAtTheDemoAirport) {
  EndHandler end;
  UserWalk walk;
  ASSERT_TRUE(walk.PressPageItem("SESSIONS"));
  const std::vector<std::string> list = DrawnTexts(walk);
  // A session's button reads its name over its trainee.
  EXPECT_TRUE(Drawn(list, "CIRCUITS"));
  EXPECT_TRUE(Drawn(list, "PILOT1"));
  EXPECT_EQ(DrawnWith(list, "="), std::vector<std::string>{});
  ASSERT_TRUE(walk.PressPageItem("CIRCUITS=/PILOT1"));
  const std::vector<std::string> items = DrawnTexts(walk);
  EXPECT_TRUE(Drawn(items, "ORIG=EGLL"));
  EXPECT_TRUE(Drawn(items, "DEST=EGLL"));
}

// ---- FAIL with the shipped type 320: the ATA failure message ---------------------------

// The pending message's texts as the next frame draws them, and where
// each is drawn (client pixels, the middle of the text).
struct Shown {
  std::vector<std::string> texts;
  std::vector<vt_test::ClientPoint> at;
};
Shown ShownTexts(UserWalk& walk) {
  TextTraceLog.clear();
  TextTraceOn = true;
  walk.Ticks(1);
  TextTraceOn = false;
  Shown out;
  for (const TextTraceEntry& e : TextTraceLog) {
    out.texts.push_back(e.text);
    out.at.push_back({static_cast<int>(e.winX + e.winWidth / 2),
                      static_cast<int>(ClientHeight - e.winY - e.winEm * 0.3)});
  }
  return out;
}
std::optional<vt_test::ClientPoint> DrawnAt(const Shown& s, const std::string& text) {
  for (size_t i = 0; i < s.texts.size(); ++i)
    if (s.texts[i] == text) return s.at[i];
  return std::nullopt;
}

constexpr const char* kCabinMessage = "CABIN ALTITUDE HIGH - START DESCENT";

// The message item of the 320's chapter 21, applied from the FAIL page,
// shown over the page with its choices, dismissed, and taken back: the
// simulator's ATA words go back to what they were before.
TEST(DemoWalk, TheShippedTypesMessageItemIsShownAndTakenBack) {
  EndHandler end;
  UserWalk walk;
  walk.sim().SeedValue<int32_t>(0x574A, 77);  // the simulator's own words before
  walk.sim().SeedValue<int16_t>(0x574E, 5);
  ASSERT_TRUE(walk.PressPageItem("FAIL"));
  // The chapter index: titles without their closing "=".
  const std::vector<std::string> index = DrawnTexts(walk);
  EXPECT_TRUE(Drawn(index, "21 AIR COND PRESS"));
  EXPECT_EQ(DrawnWith(index, "=|"), std::vector<std::string>{});
  ASSERT_TRUE(walk.PressPageItem("21 AIR COND PRESS=/"));
  // The chapter's page: the title, and its modes by their labels alone.
  const std::vector<std::string> page = DrawnTexts(walk);
  EXPECT_TRUE(Drawn(page, "CABIN ALTITUDE"));
  EXPECT_TRUE(Drawn(page, "PACK 1 FAULT"));
  EXPECT_EQ(DrawnWith(page, "=|"), std::vector<std::string>{});
  EXPECT_FALSE(Drawn(page, "VER")) << "nothing pending yet";
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.PressPageItem("ON|2110030/"));
  ASSERT_TRUE(walk.PressPageItem("FAIL NOW"));
  walk.Ticks(3);
  EXPECT_TRUE(Wrote(walk, 0x574E, 2, 999)) << "ATAMode: a message is pending";
  EXPECT_TRUE(Wrote(walk, 0x574A, 4, 2110030)) << "ATACode";
  EXPECT_EQ(SkippedLines(walk), std::vector<std::string>{});

  // Shown over the page: its title, message and choices.
  Shown shown = ShownTexts(walk);
  for (const char* text : {"ATA", kCabinMessage, "VER", "OK", "CANCEL"})
    EXPECT_TRUE(DrawnAt(shown, text)) << text;
  // Esc dismisses it, and it stays away while the failure stays.
  walk.Key(SDLK_ESCAPE);
  walk.Ticks(5);
  shown = ShownTexts(walk);
  EXPECT_FALSE(DrawnAt(shown, kCabinMessage));
  EXPECT_FALSE(DrawnAt(shown, "VER"));
  EXPECT_EQ(walk.sim().ReadValue<int32_t>(0x574A), 2110030) << "the failure itself stays";

  // Taken back: the words as they were before the failure.
  ASSERT_TRUE(walk.PressPageItem("ON|2110030/"));
  walk.Ticks(3);
  EXPECT_EQ(walk.sim().ReadValue<int32_t>(0x574A), 77);
  EXPECT_EQ(walk.sim().ReadValue<int16_t>(0x574E), 5);
  walk.sim().ClearLog();
  walk.Ticks(3);
  EXPECT_TRUE(walk.WritesTo(0x574A).empty()) << "no longer applied";

  // Armed again, the message comes again; a press on one of its choices
  // dismisses it and presses nothing beneath.
  ASSERT_TRUE(walk.PressPageItem("ON|2110030/"));
  walk.Ticks(3);
  EXPECT_EQ(walk.sim().ReadValue<int16_t>(0x574E), 999);
  shown = ShownTexts(walk);
  const auto ok = DrawnAt(shown, "OK");
  ASSERT_TRUE(ok);
  const std::string items = ItemStates;
  walk.Click(*ok);
  shown = ShownTexts(walk);
  EXPECT_FALSE(DrawnAt(shown, kCabinMessage));
  EXPECT_EQ(ItemStates, items) << "no page item under the choice was pressed";
  EXPECT_TRUE(Drawn(shown.texts, "CABIN ALTITUDE")) << "still on the chapter's page";

  // RESET FAIL puts the words back too.
  ASSERT_TRUE(walk.PressPageItem("RESET FAIL"));
  walk.Ticks(3);
  EXPECT_EQ(walk.sim().ReadValue<int32_t>(0x574A), 77);
  EXPECT_EQ(walk.sim().ReadValue<int16_t>(0x574E), 5);
  walk.sim().ClearLog();
  walk.Ticks(3);
  EXPECT_TRUE(walk.WritesTo(0x574A).empty()) << "no longer applied";
}

// The message item applied, then the simulator restarts (the stand-in
// stopped and started afresh with ATA words of its own): the failure
// belonged to the simulator it was written to. The station keeps it while
// no simulator answers, reads the new one back, finds none of it there and
// resets it with a line; the new one keeps its own words: no code, no
// ATAMode 999, no message popping up over the station.
TEST(DemoWalk, TheMessageItemIsResetWhenItsSimulatorIsLostAndNeverReachesTheNextOne) {
  EndHandler end;
  UserWalk walk;
  walk.sim().SeedValue<int32_t>(0x574A, 77);  // the first simulator's words
  walk.sim().SeedValue<int16_t>(0x574E, 5);
  ASSERT_TRUE(walk.PressPageItem("FAIL"));
  ASSERT_TRUE(walk.PressPageItem("21 AIR COND PRESS=/"));
  ASSERT_TRUE(walk.PressPageItem("ON|2110030/"));
  ASSERT_TRUE(walk.PressPageItem("FAIL NOW"));
  walk.Ticks(3);
  ASSERT_EQ(walk.sim().ReadValue<int16_t>(0x574E), 999);
  ASSERT_EQ(walk.sim().ReadValue<int32_t>(0x574A), 2110030);

  walk.sim().Stop();
  for (int i = 0; i < 100 && FsConnected; ++i) walk.Ticks(1);
  ASSERT_FALSE(FsConnected);
  EXPECT_EQ(StatusText, "FAILURES: WAITING FOR SIMULATOR");
  walk.sim().server().ForgetSpace();          // a simulator started afresh
  walk.sim().SeedValue<int32_t>(0x574A, 12);  // with words of its own
  walk.sim().SeedValue<int16_t>(0x574E, 3);
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.sim().Start());
  for (int i = 0; i < 400 && !FsConnected; ++i) walk.Ticks(1);
  ASSERT_TRUE(FsConnected);
  walk.Ticks(1);
  EXPECT_EQ(StatusText, "FAILURES RESET: NOT IN SIMULATOR");
  walk.Ticks(10);
  EXPECT_EQ(walk.sim().ReadValue<int32_t>(0x574A), 12) << "ATACode";
  EXPECT_EQ(walk.sim().ReadValue<int16_t>(0x574E), 3) << "ATAMode";
  EXPECT_TRUE(walk.WritesTo(0x574A).empty() && walk.WritesTo(0x574E).empty());
  EXPECT_FALSE(DrawnAt(ShownTexts(walk), kCabinMessage)) << "the message popped up";
  const int slot = UserWalk::SlotOf("ON|2110030/");
  ASSERT_GE(slot, 0);
  EXPECT_FALSE(CellLit(slot)) << "shown active";
}

// ---- FAIL with the shipped type 320: bit and byte lines ----------------------------------
// The hand-written demonstration pages beside the 320's table, reached
// from the last lines of the FAIL index with the shipped settings.

TEST(DemoWalk, TheShippedTypesBitLineIsAppliedAndTakenBack) {
  EndHandler end;
  UserWalk walk;
  ASSERT_EQ(AtaType, "320");
  ASSERT_TRUE(walk.PressPageItem("FAIL"));
  ASSERT_TRUE(walk.PressPageItem("DEMO BIT LINES=/"));
  const std::vector<std::string> page = DrawnTexts(walk);
  EXPECT_TRUE(Drawn(page, "ELEC TR UNIT"));
  EXPECT_EQ(DrawnWith(page, "=|"), std::vector<std::string>{});
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.PressPageItem("TR 1 FAULT/"));
  EXPECT_TRUE(walk.WritesTo(0x563B).empty()) << "armed only";
  ASSERT_TRUE(walk.PressPageItem("FAIL NOW"));
  walk.Ticks(3);
  EXPECT_TRUE(Wrote(walk, 0x563B, 1, 0x0A)) << "TR unit 1 fault and, its continuation, ELEC fault";
  EXPECT_TRUE(Wrote(walk, 0x56F7, 1, 0x04)) << "the master warning pulse";
  EXPECT_TRUE(walk.WritesTo(0x56D6).empty()) << "the green pump is not armed";
  EXPECT_TRUE(walk.WritesTo(0x574A).empty()) << "no ATA code: the 320's systems stay out";
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.PressPageItem("TR 1 FAULT/"));  // taken back
  ASSERT_FALSE(walk.WritesTo(0x563B).empty());
  EXPECT_EQ(walk.WritesTo(0x563B).back(), Write(0x563B, 1, 0x00));
  walk.sim().ClearLog();
  walk.Ticks(3);
  EXPECT_TRUE(walk.WritesTo(0x563B).empty()) << "no longer applied";
  EXPECT_EQ(SkippedLines(walk), std::vector<std::string>{});
}

TEST(DemoWalk, TheShippedTypesByteLineIsAppliedAndTakenBack) {
  EndHandler end;
  UserWalk walk;
  ASSERT_EQ(AtaType, "320");
  ASSERT_TRUE(walk.PressPageItem("FAIL"));
  ASSERT_TRUE(walk.PressPageItem("DEMO BYTE LINES=/"));
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.PressPageItem("CAPT PFD DIM/"));
  ASSERT_TRUE(walk.PressPageItem("FAIL NOW"));
  walk.Ticks(3);
  EXPECT_TRUE(Wrote(walk, 0x55F0, 1, 1));
  EXPECT_TRUE(walk.WritesTo(0x55F1).empty()) << "the other display is not armed";
  walk.sim().ClearLog();
  ASSERT_TRUE(walk.PressPageItem("CAPT PFD DIM/"));  // taken back
  EXPECT_TRUE(Wrote(walk, 0x55F0, 1, 0));
  walk.sim().ClearLog();
  walk.Ticks(3);
  EXPECT_TRUE(walk.WritesTo(0x55F0).empty()) << "no longer applied";
  EXPECT_EQ(SkippedLines(walk), std::vector<std::string>{});
}

}  // namespace
