// positions.txt: the line format, "SAVEPOS" end to end against the
// stand-in's aircraft, and the reader with hand-edited files.
#include "app/ui/positions_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/file_checks.h"
#include "app/core/map_frame_state.h"
#include "app/core/run_log.h"
#include "app/core/setters_state.h"
#include "app/gfx/dialog_state.h"
#include "app/program/entry_commands.h"
#include "app/ui/entry_commands.h"
#include "tests/core/link_test_env.h"
#include "tests/support/absorbed.h"
#include "tests/support/bounded_child.h"
#include "tests/support/program_state.h"
#include "tests/support/temp_folder.h"
#include "platform/files.h"

namespace {

const char kTestLine[] = "TEST#, 051.4775000000, -000.4614000000, 00083.0, 00270.0, 00000.0\r\n";

TEST(PositionLineFormat, FieldsAsWritten) {
  struct Case {
    const char* name;
    PositionLine p;
    const char* line;
  } cases[] = {
      {"a runway threshold",
       {"EGLL 27R", 51.4775, -0.4614, 83, 270, 0},
       "EGLL 27R#, 051.4775000000, -000.4614000000, 00083.0, 00270.0, 00000.0\r\n"},
      {"heading less variation is not normalised",
       {"X", 0, 0, 0, 5 - 10, 0},
       "X#, 000.0000000000, 000.0000000000, 00000.0, -00005.0, 00000.0\r\n"},
      {"rounded to the decimals shown; wide numbers keep their digits",
       {"HIGH", -33.94609999999, 151.17725000004, 123456.75, 359.96, 250.04},
       "HIGH#, -033.9461000000, 151.1772500000, 123456.8, 00360.0, 00250.0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatPositionLine(c.p), c.line);
  }
}

class PositionsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    vt_test::ResetProgramState();
    // The aircraft as the last poll read it, before the link was lost.
    AcftReadLat = 51.4775;
    AcftReadLon = -0.4614;
  }
  void TearDown() override { vt_test::ResetProgramState(); }
  // Without a link library the poll before the line fails (one absorbed
  // failure) and the last known values are written.
  static void Save(const char* name, bool polls = true) {
    ExpectAbsorbed expect(polls ? 1 : 0);
    EntryCommand = "SAVEPOS";
    EntryText = name;
    ExecuteEntryCommand();
  }
  vt_test::TempFolder folder_{true};
};

TEST_F(PositionsFile, SavesAppendAndTheLastOfANameWins) {
  AcftAlt = 83;
  AcftHdg = 270;
  Save("TEST");  // no link library: the last known values
  EXPECT_EQ(folder_.read("positions.txt"), kTestLine);
  EXPECT_EQ(AcftAltCopy, 83);
  AcftAlt = 3000;
  Save("MYTEST");
  AcftAlt = 5000;
  Save("TEST ");
  const std::vector<PositionLine> all = ReadPositions();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].name, "MYTEST");
  EXPECT_EQ(all[2].name, "TEST ");
  // Only the whole name counts: neither "MYTEST" nor "TEST " is "TEST".
  auto test = FindSavedPosition("TEST");
  ASSERT_TRUE(test.has_value());
  EXPECT_EQ(test->alt, 83);
  EXPECT_EQ(test->lon, -0.4614);
  Save("TEST");
  EXPECT_EQ(FindSavedPosition("TEST")->alt, 5000);
  EXPECT_FALSE(FindSavedPosition("TES").has_value());
}

TEST_F(PositionsFile, NamesThatCannotBeReadBackSaveNothing) {
  for (const char* name : {"", "A#B", "A&B"}) {
    SCOPED_TRACE(name);
    StatusText.clear();
    Save(name, false);
    EXPECT_EQ(folder_.read("positions.txt"), "<missing>");
    EXPECT_EQ(StatusText, *name ? "INVALID NAME" : "");
  }
}

// No simulator has given a position yet: nothing to save, and the map
// centre, wherever it is, is no position of the aircraft.
TEST_F(PositionsFile, NoAircraftReadYetSavesNothingAndSaysSo) {
  AcftReadLat = AcftReadLon = 0;
  MapLat = 51.4775;
  MapLon = -0.4614;
  Save("TEST");
  EXPECT_FALSE(plat::FileExists(folder_.at("positions.txt")));
  EXPECT_EQ(StatusText, "SAVE POSITION: NO SIMULATOR");
}

TEST_F(PositionsFile, HandEditedFileKeepsEveryLine) {
  // A last line without its line end, lines ended by LF alone, notes.
  const std::string before =
      "notes without a hash\r\n"
      "A#, 1, 2, 3, 4, 5\n"
      "B#, 10.5, -20.25, 300, 90, 150";
  folder_.write("positions.txt", before);
  AcftAlt = 83;
  AcftHdg = 270;
  Save("TEST");
  EXPECT_EQ(folder_.read("positions.txt"), before + "\r\n" + kTestLine);
  const auto all = ReadPositions();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].name, "A");
  EXPECT_EQ(all[1].lon, -20.25);
  EXPECT_EQ(all[1].ias, 150);
  EXPECT_EQ(StatusText, "");
}

TEST_F(PositionsFile, BadLinesAreSkippedWithAMessage) {
  folder_.write("positions.txt",
                "GOOD#, 1, 2, 3, 4, 5\r\n"
                "SHORT#, 1, 2, 3\r\n"
                "WORDS#, north, 2, 3, 4, 5\r\n"
                "NOCOMMA# 1, 2, 3, 4, 5\r\n"
                "#, 1, 2, 3, 4, 5\r\n"
                "TWO&NAMES#, 1, 2, 3, 4, 5\r\n"
                "ALSO GOOD#, -1.5, .5, 3, 4, 5, extra\r\n");
  const auto all = ReadPositions();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].name, "GOOD");
  EXPECT_EQ(all[1].name, "ALSO GOOD");
  EXPECT_EQ(all[1].lon, 0.5);
  EXPECT_EQ(StatusText, "POSITIONS.TXT: 5 LINES SKIPPED");
  EXPECT_EQ(StatusSeconds, 5);
  const std::string log = folder_.read(RunLogFileName());
  EXPECT_NE(log.find("positions.txt line 2 skipped: SHORT#, 1, 2, 3"), std::string::npos);
  EXPECT_NE(log.find("positions.txt line 6 skipped: TWO&NAMES#"), std::string::npos);

  folder_.write("positions.txt", "GOOD#, 1, 2, 3, 4, 5\r\nBAD#\r\n");
  EXPECT_EQ(ReadPositions().size(), 1u);
  EXPECT_EQ(StatusText, "POSITIONS.TXT LINE 2 SKIPPED");
  EXPECT_EQ(StatusSeconds, 5);
}

TEST_F(PositionsFile, MissingFileIsAnEmptyListAndAFailedSaveSaysSo) {
  EXPECT_TRUE(ReadPositions().empty());
  EXPECT_EQ(StatusText, "");
  // A folder in the file's place can be neither read nor replaced.
  ASSERT_EQ(mkdir(folder_.at("positions.txt").c_str(), 0755), 0);
  Save("TEST");
  EXPECT_EQ(StatusText, "POSITION NOT SAVED, A FOLDER, NOT A FILE: positions.txt");
  EXPECT_EQ(StatusSeconds, 5);
}

// A failed save or read says in one line what failed, why, and that the
// file stays as it was: a file past the limit is not "not writable".
TEST_F(PositionsFile, AFileItCannotUseIsSaidWithItsReason) {
  const std::string big((1 << 20) + 1, 'p');
  folder_.write("positions.txt", big);
  Save("TEST");
  // The reason on screen, the file's name as it is spelt, for 5 s.
  EXPECT_EQ(StatusText,
            "POSITION NOT SAVED, 1048577 BYTES, MORE THAN THE 1048576 OF A CONFIGURATION FILE: "
            "positions.txt");
  EXPECT_EQ(StatusSeconds, 5);
  EXPECT_TRUE(ReadPositions().empty());
  EXPECT_EQ(StatusText,
            "POSITIONS NOT READ, 1048577 BYTES, MORE THAN THE 1048576 OF A CONFIGURATION FILE: "
            "positions.txt");
  EXPECT_EQ(StatusSeconds, 5);
  std::vector<std::string> lines;
  const std::string log = folder_.read(RunLogFileName());
  for (size_t at = 0; at < log.size();) {
    const size_t end = log.find("\r\n", at);
    lines.push_back(log.substr(at + 18, end - at - 18));
    at = end + 2;
  }
  const std::string why = "1048577 bytes, more than the 1048576 of a configuration file";
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "position not saved: positions.txt: " + why + "; the file is left as it was",
                       "positions.txt not read: " + why + "; no saved position is listed"}));
  EXPECT_EQ(folder_.read("positions.txt"), big);
}

// A SAVE POSITION stopped in mid-write leaves its hidden temporary file
// and positions.txt as it was: the next start removes it (before any save
// of a position), as does the next save of a position; the saved lines stay.
TEST_F(PositionsFile, WhatAStoppedSaveLeftGoesAtTheNextStartOrSave) {
  struct Case {
    const char* name;
    void (*next)();
    bool saves;  // the next step saves a position
  } cases[] = {
      {"next start", [] { RemoveLeftTemporariesOfSaves(); }, false},
      {"next SAVE POSITION", [] { Save("TEST"); }, true},
  };
  // Longer than the stopped writer may write: it stops inside the old lines.
  const std::string old = std::string(kTestLine) + kTestLine + kTestLine + kTestLine;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vt_test::TempFolder work(/*enter=*/true);
    work.write("positions.txt", old);
    work.write(".positions.txt.tmpAbCd_1", "keep");  // not ours: "_"
    ASSERT_TRUE(vt_test::StoppedInMidWrite([] {
      std::string why;
      AppendPositionLine(PositionLine{"NEW", 1, 2, 3, 4, 5}, &why);
    }));
    EXPECT_EQ(work.read("positions.txt"), old);
    c.next();
    std::vector<std::string> hidden;
    for (const auto& e : std::filesystem::directory_iterator(work.path()))
      if (e.path().filename().string()[0] == '.') hidden.push_back(e.path().filename().string());
    EXPECT_EQ(hidden, std::vector<std::string>{".positions.txt.tmpAbCd_1"});
    const std::string now = work.read("positions.txt");
    EXPECT_EQ(now.substr(0, old.size()), old);
    EXPECT_EQ(now.size() > old.size(), c.saves);
    const std::string log = work.read(RunLogFileName());
    EXPECT_EQ(log.find("positions.txt: 1 temporary file of an interrupted save removed") !=
                  std::string::npos,
              !c.saves)
        << log;
  }
}

// ---- End to end: the poll just before the line is written ---------------------

class SavePositionLinked : public vt_test::LinkedCore {
 protected:
  void SetUp() override {
    LinkedCore::SetUp();
    vt_test::ResetProgramState();
  }
  void TearDown() override {
    vt_test::ResetProgramState();
    LinkedCore::TearDown();
  }
};

TEST_F(SavePositionLinked, PollsTheAircraftAndAppendsItsLine) {
  VT_REQUIRE_EXPORTS("fsReadData");
  standin::ScriptedAircraft::State st;
  st.latDeg = 51.4775;
  st.lonDeg = -0.4614;
  st.altFt = 83;
  st.groundElevFt = 83;
  st.headingDeg = 270;
  st.onGround = true;
  sim_.server().SetAircraftState(st);
  sim_.server().EnableAircraft(true);
  ConnectNow();
  // The map shows somewhere else: the aircraft's own position is saved.
  MapPanned = true;
  MapLat = 10;
  MapLon = 20;
  EntryCommand = "SAVEPOS";
  EntryText = "TEST";
  ExecuteEntryCommand();
  EXPECT_EQ(folder_.read("positions.txt"), kTestLine);
  EXPECT_EQ(MapLat, 10);
  EXPECT_EQ(AcftReadLat, 51.4775);
}

}  // namespace
