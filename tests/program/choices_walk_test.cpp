// Choices that must finish what they start, walked through the window's
// events against the stand-in: the logger's sampling rate chosen from its
// list spaces the samples of the log, and a key a page takes ends there
// even when the traffic reader's own key falls between its key-down and
// its character (the map's runway layer and the saved settings unchanged).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>
#include <string>

#include "app/core/flight_logger_state.h"
#include "app/core/settings_state.h"
#include "app/map/traffic_state.h"
#include "app/program/shutdown.h"
#include "tests/program/startup_harness.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::UserWalk;
using vt_test::EndIsAFault;
using vt_test::EndHandler;

// Seconds between consecutive samples of the log, from its first sample on.
std::vector<float> SampleSpacing(int from) {
  std::vector<float> out;
  for (int i = from + 1; i <= LogCursor; ++i) out.push_back(LogData[i].LogTime - LogData[i - 1].LogTime);
  return out;
}

// ---- LOGGER: SAMPLE TIME ------------------------------------------------------

TEST(ChoicesWalk, TheChosenSampleTimeSpacesTheLoggedSamples) {
  EndHandler end;
  UserWalk walk;
  ASSERT_TRUE(walk.PressPageItem("LOGGER"));
  walk.Ticks(20);
  // 8 samples a second at most, one a cycle at most (the walk's cycle is
  // 100 ms): a sample every other cycle.
  ASSERT_GE(LogCursor, 6);
  for (float s : SampleSpacing(3)) {
    EXPECT_GT(s, 0.125f);
    EXPECT_LT(s, 0.25f);
  }
  struct Row {
    const char* option;
    float every;  // seconds
  };
  for (const Row& r : {Row{"EVERY 2 SECONDS", 2.0f}, Row{"EVERY 0.5 SECONDS", 0.5f}}) {
    SCOPED_TRACE(r.option);
    ASSERT_TRUE(walk.PressPageItem("SAMPLE TIME"));
    ASSERT_TRUE(walk.ChooseOption(r.option));
    const int from = LogCursor + 1;  // the first sample at the new rate may follow an old one early
    walk.Ticks(static_cast<int>(r.every * 10 * 6));
    const std::vector<float> spacing = SampleSpacing(from);
    EXPECT_GE(spacing.size(), 4u);
    for (float s : spacing) {
      EXPECT_GT(s, r.every - 0.01f);
      EXPECT_LT(s, r.every + 0.15f) << "one cycle late at most";
    }
  }
}

// ---- A key a page takes, with the traffic reader's key between -----------------

// The settings line the exit saved for the runway layer, as expected.
const char* gSavedRunways = "";

void CheckSavedRunways(int code) {
  // The walk's working folder is the current one.
  std::ifstream file("zqInst.ini", std::ios::binary);
  const std::string ini((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const bool saved = ini.find(std::string("ShowRwy=") + gSavedRunways + "\r\n") != std::string::npos;
  _exit(code == 0 && saved ? 0 : 40);
}

TEST(ChoicesWalk, ATakenRKeepsTheRunwaysWhenTrafficChangesBeforeItsCharacter) {
  for (const char* page : {"OBJECTS", "VIEW"}) {
    SCOPED_TRACE(page);
    // A fresh run each (the first R of a run), ended through the program's
    // exit so that its saved settings can be read.
    const int code = startup_test::RunInChild([page] {
      UserWalk walk;
      if (!walk.PressPageItem(page)) _exit(20);
      const bool before = Settings.ShowRwy;
      const int32_t changes = TcasChanges;
      vt_test::PushKey(walk.Window(), true, SDLK_r);
      plat::PumpEventsOnce();
      // The simulator changes its traffic header; the reader hands its key
      // to the chain before the R's character comes.
      walk.sim().SeedValue<uint16_t>(0x5520, static_cast<uint16_t>(changes + 1));
      walk.Ticks(3);
      if (TcasChanges != changes + 1) _exit(21);
      vt_test::PushText(walk.Window(), "r");
      plat::PumpEventsOnce();
      vt_test::PushKey(walk.Window(), false, SDLK_r);
      plat::PumpEventsOnce();
      walk.Ticks(2);
      if (Settings.ShowRwy != before) _exit(22);
      gSavedRunways = before ? "On" : "Off";
      SetProgramEndHandler(CheckSavedRunways);
      ExitProgram();
    });
    EXPECT_NE(code, 20) << "no page button";
    EXPECT_NE(code, 21) << "the traffic header change did not reach the reader in between";
    EXPECT_NE(code, 22) << "the runway layer switched";
    EXPECT_NE(code, 40) << "the saved settings switched the runway layer";
    EXPECT_EQ(code, 0);
  }
}

}  // namespace
