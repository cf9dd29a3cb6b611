// LOAD POSITION as a user meets a positions.txt that cannot be used, from
// the POSITION page with the mouse: a missing file is an empty list ("NOT
// FOUND"); a folder in its place, a file over the 1 MiB limit, a named pipe
// or a link to an endless device is said to be unreadable on the status
// line at once with its reason, as long as a refused save's line, and the
// run log says why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/gfx/dialog_state.h"
#include "app/gfx/gfx_state.h"
#include "tests/program/startup_harness.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::TempFolder;
using vt_test::UserWalk;

// The texts drawn while the press is handled (the status line among them).
bool SaysOnTheStatusLine(UserWalk& walk, const char* item, const std::string& text) {
  TextTraceLog.clear();
  TextTraceOn = true;
  const bool pressed = walk.PressPageItem(item);
  TextTraceOn = false;
  EXPECT_TRUE(pressed) << item;
  for (const TextTraceEntry& t : TextTraceLog)
    if (t.text == text) return true;
  return false;
}

TEST(PositionsWalk, LoadPositionSaysWhyNothingIsListed) {
  constexpr unsigned kPressSeconds = 30;  // a press takes milliseconds
  vt_test::EndHandler end;
  UserWalk walk;
  ASSERT_TRUE(walk.PressPageItem("POSITION"));
  // One byte over the limit, its first line a saved position.
  const std::string first = "BIG#, 1, 2, 3, 4, 5\r\n";
  const std::string big = first + std::string((1 << 20) + 1 - first.size(), ' ');
  const std::string tooLarge = "1048577 bytes, more than the 1048576 of a configuration file";
  struct Row {
    const char* name;
    std::function<void(const TempFolder&)> prepare;
    const char* says;
    std::string logged;  // the run log's line, "" none
  } rows[] = {
      {"no file", [](const TempFolder&) {}, "NOT FOUND", ""},
      {"a folder in its place",
       [](const TempFolder& dir) { ASSERT_EQ(mkdir(dir.at("positions.txt").c_str(), 0755), 0); },
       "POSITIONS NOT READ, A FOLDER, NOT A FILE: positions.txt",
       "positions.txt not read: a folder, not a file; no saved position is listed"},
      {"more than 1 MiB",
       [&big](const TempFolder& dir) {
         ASSERT_EQ(rmdir(dir.at("positions.txt").c_str()), 0);
         dir.write("positions.txt", big);
       },
       "POSITIONS NOT READ, 1048577 BYTES, MORE THAN THE 1048576 OF A CONFIGURATION FILE: "
       "positions.txt",
       "positions.txt not read: " + tooLarge + "; no saved position is listed"},
      // Neither is waited on nor read: the press answers at once.
      {"a named pipe nobody writes into",
       [](const TempFolder& dir) {
         ASSERT_EQ(unlink(dir.at("positions.txt").c_str()), 0);
         ASSERT_EQ(mkfifo(dir.at("positions.txt").c_str(), 0644), 0);
       },
       "POSITIONS NOT READ, A NAMED PIPE, NOT A FILE: positions.txt",
       "positions.txt not read: a named pipe, not a file; no saved position is listed"},
      {"a link to a device that never ends",
       [](const TempFolder& dir) {
         ASSERT_EQ(unlink(dir.at("positions.txt").c_str()), 0);
         ASSERT_EQ(symlink("/dev/zero", dir.at("positions.txt").c_str()), 0);
       },
       "POSITIONS NOT READ, A DEVICE, NOT A FILE: positions.txt",
       "positions.txt not read: a device, not a file; no saved position is listed"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.prepare(walk.folder());
    // A press that waited on the file would hang the test: the alarm ends
    // the test program instead.
    alarm(kPressSeconds);
    EXPECT_TRUE(SaysOnTheStatusLine(walk, "LOAD/POSITION", row.says)) << row.says;
    alarm(0);
    EXPECT_FALSE(MessageActive) << "no list of " << MessageId;
    const auto log = startup_test::LogMessages(walk.folder().read("zqInst.log"));
    if (!row.logged.empty()) {
      EXPECT_NE(std::find(log.begin(), log.end(), row.logged), log.end()) << row.logged;
    }
    walk.Ticks(60);  // the status line's time runs out
  }
}

// Saved positions named by a Linux editor (UTF-8) or a Windows one are
// listed in the letters the font has, as the status line shows names: a
// letter it has as itself, one above its codes (201) in plain letters, one
// Windows-1252 lacks as "?". Before, a UTF-8 name showed each byte as a
// letter ("K\xC3\xA4smoor" as "K", A-tilde, currency sign, "smoor").
TEST(PositionsWalk, TheListShowsEachNameInTheLettersOfTheFont) {
  vt_test::EndHandler end;
  UserWalk walk;
  ASSERT_TRUE(walk.PressPageItem("POSITION"));
  struct Row {
    const char* name;
    std::string saved, drawn;
  } rows[] = {
      {"UTF-8, a letter the font has", "\xC3\x89TAGE 2", "\xC9TAGE 2"},
      {"UTF-8, letters above the font's codes", "K\xC3\xA4smoor \xC3\x96st", "Kasmoor Ost"},
      {"UTF-8, a letter Windows-1252 lacks", "Do\xC4\x9Fu", "Do?u"},
      {"Windows-1252, a letter the font has", "\xC9TAGE 3", "\xC9TAGE 3"},
      {"Windows-1252, a letter above the font's codes", "Gr\xFCn", "Grun"},
  };
  std::string file;
  for (const Row& row : rows) file += row.saved + "#, 1, 2, 3, 4, 5\r\n";
  walk.folder().write("positions.txt", file);
  TextTraceLog.clear();
  TextTraceOn = true;
  ASSERT_TRUE(walk.PressPageItem("LOAD/POSITION"));
  walk.Ticks(2);
  TextTraceOn = false;
  ASSERT_TRUE(MessageActive);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    bool drawn = false;
    for (const TextTraceEntry& t : TextTraceLog) drawn = drawn || t.text == row.drawn;
    EXPECT_TRUE(drawn) << row.drawn;
  }
}

}  // namespace
