// Every save the user asks for, met as a user meets it when its file cannot
// be written (a named pipe or a folder in its place), from the instructor's
// pages with the mouse and the keys: the status line draws what failed, why
// in the run log's words and the file, and keeps it 5 s, as long as every
// failed save's line; the run log says the same reason, and what stood
// there is left as it was. Every line is drawn at the status line's size.
// A session sent with no network folder to send it to says so as long, and
// so do a file the user asked to read that cannot be (LOAD POSITION) and a
// folder of the simulator's that no mount point maps (LOAD FS PLAN).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>

#include "app/core/editor_state.h"
#include "app/gfx/gfx_state.h"
#include "platform/clock.h"
#include "tests/program/startup_harness.h"
#include "tests/support/sdl_events.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::TempFolder;
using vt_test::UserWalk;

// A saved log's name holds the time of day of its save ("log_HHMMSS"):
// what stands in the way is made at every name of the next minute.
void AtEveryLogName(const TempFolder& dir, const char* extension, bool folder) {
  const plat::LocalTime now = plat::LocalNow();
  const int first = now.hour * 3600 + now.minute * 60 + now.second;
  for (int i = 0; i < 60; ++i) {
    const int t = (first + i) % 86400;
    char name[32];
    std::snprintf(name, sizeof name, "log_%02d%02d%02d%s", t / 3600, t / 60 % 60, t % 60, extension);
    if (folder)
      std::filesystem::create_directory(dir.at(name));
    else
      ASSERT_EQ(mkfifo(dir.at(name).c_str(), 0644), 0) << name;
  }
}

// The status lines the next frame draws that match.
bool DrawsNext(UserWalk& walk, const std::regex& line) {
  TextTraceLog.clear();
  TextTraceOn = true;
  walk.Ticks(1);
  TextTraceOn = false;
  for (const TextTraceEntry& t : TextTraceLog)
    if (std::regex_match(t.text, line)) return true;
  return false;
}

struct FailedSave {
  const char* name;
  std::function<void(UserWalk&)> prepare;  // the fault in the file's place
  std::function<void(UserWalk&)> press;    // the user's presses that save
  const char* says;                        // the status line (a pattern)
  const char* logged;                      // the run log's line (a pattern)
  std::function<void(UserWalk&)> after = nullptr;  // back to the main page
};

TEST(SaveRefusalsWalk, EachFailedSaveDrawsItsReasonForFiveSeconds) {
  vt_test::EndHandler end;
  UserWalk::Options o = vt_test::WithRunway();
  o.simFolder = "E:\\FS\\";  // a drive of the simulator's no mount point maps
  // Its plans are not looked for: the one line saying that their share is
  // missing would end a row's line early.
  o.iniLines = {"[Display]", "FSPlansCheck=Off"};
  UserWalk walk(o);
  const auto toMain = [](UserWalk& w) { ASSERT_TRUE(w.PressPageItem("MAIN")); };
  const FailedSave rows[] = {
      {"SAVE POSITION, positions.txt a named pipe",
       [](UserWalk& w) { ASSERT_EQ(mkfifo(w.folder().at("positions.txt").c_str(), 0644), 0); },
       [](UserWalk& w) {
         ASSERT_TRUE(w.PressPageItem("POSITION"));
         ASSERT_TRUE(w.PressPageItem("SAVE/POSITION"));
         w.Key(SDLK_h);
         w.Key(SDLK_o);
         w.Key(SDLK_RETURN);
       },
       "POSITION NOT SAVED, A NAMED PIPE, NOT A FILE: positions\\.txt",
       "position not saved: positions\\.txt: a named pipe, not a file; the file is left as it was",
       toMain},
      // The same pipe met by LOAD POSITION: nothing to list, and why.
      {"LOAD POSITION, positions.txt a named pipe", [](UserWalk&) {},
       [](UserWalk& w) {
         ASSERT_TRUE(w.PressPageItem("POSITION"));
         ASSERT_TRUE(w.PressPageItem("LOAD/POSITION"));
       },
       "POSITIONS NOT READ, A NAMED PIPE, NOT A FILE: positions\\.txt",
       "positions\\.txt not read: a named pipe, not a file; no saved position is listed", toMain},
      {"LOAD FS PLAN, the simulator's folder on a drive no mount point maps", [](UserWalk&) {},
       [](UserWalk& w) {
         ASSERT_TRUE(w.PressPageItem("MAP"));
         ASSERT_TRUE(w.PressPageItem("LOAD/FS PLAN"));
       },
       "OPEN FAILED, NO MOUNT POINT FOR THE FOLDER: E:\\\\fsplans",
       "cannot open E:\\\\fsplans: no mount point for the folder", toMain},
      {"SAVE LOG, a named pipe at its name",
       [](UserWalk& w) { AtEveryLogName(w.folder(), ".flg", false); },
       [](UserWalk& w) {
         ASSERT_TRUE(w.PressPageItem("LOGGER"));
         ASSERT_TRUE(w.PressPageItem("SAVE LOG"));
       },
       "LOG NOT SAVED, A NAMED PIPE, NOT A FILE: log_[0-9]{6}\\.flg",
       "flight log not saved: log_[0-9]{6}\\.flg: a named pipe, not a file"},
      {"SAVE CSV LOG, a folder at its name",
       [](UserWalk& w) { AtEveryLogName(w.folder(), ".csv", true); },
       [](UserWalk& w) { ASSERT_TRUE(w.PressPageItem("SAVE CSV LOG")); },
       "LOG NOT SAVED, A FOLDER, NOT A FILE: log_[0-9]{6}\\.csv",
       "flight log not saved: log_[0-9]{6}\\.csv: a folder, not a file", toMain},
      {"REPORT, reports/output.svg a folder",
       [](UserWalk& w) {
         std::filesystem::create_directories(w.folder().at("reports/output.svg"));
       },
       [](UserWalk& w) {
         ASSERT_TRUE(w.PressPageItem("APPROACH"));
         ASSERT_TRUE(w.PressPageItem("REPORT"));
       },
       "REPORT NOT WRITTEN, A FOLDER, NOT A FILE: reports/output\\.svg",
       "approach report: reports/output\\.svg not written: a folder, not a file", toMain},
      // The walk sets no network folder: the session cannot be sent.
      {"INIT/FMC, no network folder", [](UserWalk&) {},
       [](UserWalk& w) {
         ASSERT_TRUE(w.PressPageItem("SESSIONS"));
         ASSERT_TRUE(w.PressPageItem("CIRCUITS=/PILOT1"));
         ASSERT_TRUE(w.PressPageItem("INIT/FMC"));
       },
       "NO NETWORK FOLDER", "session not sent: no network folder set",
       [](UserWalk& w) {
         ASSERT_TRUE(w.PressPageItem("END/SESSION"));
         ASSERT_TRUE(w.PressPageItem("MAIN"));
       }},
      // The file the editor shows replaced by a pipe while it is edited.
      {"the editor's save, its file a named pipe", [](UserWalk&) {},
       [](UserWalk& w) {
         ASSERT_TRUE(w.PressPageItem("SESSIONS"));
         ASSERT_TRUE(w.PressPageItem("EDIT FILE"));
         ASSERT_TRUE(EditActive);
         vt_test::PushText(w.Window(), "x");
         w.Ticks(2);
         ASSERT_EQ(std::remove(w.folder().at("configs/sessions.txt").c_str()), 0);
         ASSERT_EQ(mkfifo(w.folder().at("configs/sessions.txt").c_str(), 0644), 0);
         w.Key(SDLK_ESCAPE);
         w.Key(SDLK_y);
       },
       "SAVE FAILED, A NAMED PIPE, NOT A FILE: .*configs.sessions\\.txt",
       "cannot save .*configs.sessions\\.txt: a named pipe, not a file",
       [](UserWalk& w) {
         // Closed without saving; the pipe stays.
         w.Key(SDLK_ESCAPE);
         w.Key(SDLK_n);
         ASSERT_FALSE(EditActive);
         ASSERT_EQ(std::remove(w.folder().at("configs/sessions.txt").c_str()), 0);
         w.folder().write("configs/sessions.txt", "");
         ASSERT_TRUE(w.PressPageItem("MAIN"));
       }},
  };
  double statusEm = 0;  // the status line's em, window pixels
  for (const FailedSave& r : rows) {
    SCOPED_TRACE(r.name);
    r.prepare(walk);
    const std::regex says(r.says), logged(r.logged);
    // Drawn at the press (by the frame after it), still there 4.5 s after
    // it came, gone by 6 s.
    std::optional<uint32_t> cameAt;
    walk.afterTick = [&] {
      if (!cameAt && std::regex_match(StatusText, says)) cameAt = plat::TickMs();
    };
    TextTraceLog.clear();
    TextTraceOn = true;
    r.press(walk);
    walk.Ticks(1);
    TextTraceOn = false;
    walk.afterTick = nullptr;
    const TextTraceEntry* drawn = nullptr;
    for (const TextTraceEntry& t : TextTraceLog)
      if (std::regex_match(t.text, says)) drawn = &t;
    EXPECT_TRUE(drawn) << "not drawn; the status line says \"" << StatusText << "\"";
    // At the status line's size: the first row's line, drawn over the
    // pages, sets it; the editor's is drawn over its own panel.
    if (drawn && statusEm == 0) statusEm = drawn->winEm;
    if (drawn) {
      EXPECT_NEAR(drawn->winEm, statusEm, 0.5) << "drawn at another size than the status line's";
      std::printf("%-45s %.1f px\n", r.name, drawn->winEm);
    }
    ASSERT_TRUE(cameAt.has_value());
    while (plat::TickMs() - *cameAt < 4400) walk.Ticks(1);
    EXPECT_TRUE(DrawsNext(walk, says))
        << "gone before 4.5 s; the status line says \"" << StatusText << "\"";
    while (plat::TickMs() - *cameAt < 6000) walk.Ticks(1);
    EXPECT_FALSE(DrawsNext(walk, says)) << "still there after 6 s";
    int lines = 0;
    for (const std::string& line : startup_test::LogMessages(walk.folder().read("zqInst.log")))
      lines += std::regex_match(line, logged);
    EXPECT_EQ(lines, 1) << walk.folder().read("zqInst.log");
    if (r.after) r.after(walk);
  }
}

}  // namespace
