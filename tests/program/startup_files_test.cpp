// Files the loading screen prepares: the flight-model list, the databases
// moved into .\data\ (never lost on the way), the refresh of the instructor
// database and the world-shape test.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>

#include "app/core/config_files_state.h"
#include "app/core/control_pages.h"
#include "app/core/sessions_file.h"
#include "app/core/settings_state.h"
#include "app/core/sysvar_file.h"
#include "app/core/weather_presets.h"
#include "app/gfx/dxf_model.h"
#include "app/gfx/terrain_tiles.h"
#include "app/instructor/systems/ata_page_builder.h"
#include "app/map/airport_diagram.h"
#include "app/navdata/magvar.h"
#include "app/navdata/navaid_db.h"
#include "app/navdata/navdata_state.h"
#include "app/navdata/terrain_state.h"
#include "app/program/loading_screen_files.h"
#include "platform/files.h"
#include "platform/library.h"
#include "tests/program/startup_harness.h"
#include "tests/support/bounded_child.h"
#include "tests/support/temp_folder.h"

namespace {

using vt_test::TempFolder;

class StartupFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsState();
    BaseName = "Veltrane";
  }
  void TearDown() override { ResetSettingsState(); }
  bool Exists(const std::string& rel) { return std::filesystem::exists(dir_.at(rel)); }
  // Sets a file's date from Unix seconds. The file clock may count from another epoch, so the date
  // is given as a distance from now: with the present at 1700000000, a wish for 1600000000 becomes
  // now minus 100000000 seconds. Both clocks are read separately and time() gives whole seconds,
  // so the result can be off by about a second.
  void SetDate(const std::string& rel, int64_t secondsSinceEpoch) {
    std::filesystem::last_write_time(
        dir_.at(rel), std::filesystem::file_time_type::clock::now() +
                          std::chrono::seconds(secondsSinceEpoch - std::time(nullptr)));
  }
  TempFolder dir_{/*enter=*/true};
};

TEST_F(StartupFilesTest, FlightModelListIsCreatedOnceAndNeverRewritten) {
  std::string text = FlightModelFileText();
  // The heading has 31 characters and its line end 2, which makes the 33 compared here. Below,
  // fuel_flow_gain is 14 plus 2, so the last line must be ended as well.
  EXPECT_EQ(text.substr(0, 33), "//entries for flight model menu\r\n");
  EXPECT_NE(text.find("\r\nThrustSpecificFuelConsumption\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 16), "fuel_flow_gain\r\n");
  size_t lines = 0;
  // Stepping 2 past each line end keeps find from returning the same place for ever. Counting line
  // ends equals counting lines here because the last line has one too.
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 25u);

  // This must come before the write to configs/keep.txt, which makes the folder.
  EXPECT_FALSE(CreateFlightModelFile()) << "no .\\configs folder: nothing is created";
  EXPECT_FALSE(Exists("configs"));

  dir_.write("configs/keep.txt", "x");
  EXPECT_TRUE(CreateFlightModelFile());
  EXPECT_EQ(dir_.read("configs/flightmodel.txt"), text);

  // True means that the list is in place, not that it was written now: the user's own text
  // survives and the call still succeeds.
  dir_.write("configs/flightmodel.txt", "Title\r\nmy own\r\n");
  EXPECT_TRUE(CreateFlightModelFile());
  EXPECT_EQ(dir_.read("configs/flightmodel.txt"), "Title\r\nmy own\r\n");
}

TEST_F(StartupFilesTest, DatabasesMoveIntoTheDataFolderInEitherEdition) {
  struct Case {
    const char* name;
    const char* base;
    std::vector<std::string> present;  // working-folder files before
    int found;                         // data files counted afterwards
    std::vector<std::string> inData, leftInWorkingFolder;
  } cases[] = {
      {"program folder without data folder",
       "Veltrane",
       {"Veltrane", "Veltrane.dat", "Veltrane.apd"},
       2,
       {"Veltrane.dat", "Veltrane.apd"},
       {}},
      {"windows-style executable name",
       "zqInst",
       {"zqInst.exe", "zqInst.dat", "zqInst.apd"},
       2,
       {"zqInst.dat", "zqInst.apd"},
       {}},
      {"diagrams missing everywhere",
       "Veltrane",
       {"Veltrane", "Veltrane.dat"},
       1,
       {"Veltrane.dat"},
       {}},
      {"not the program folder: no data folder made",
       "Veltrane",
       {"Veltrane.dat", "Veltrane.apd"},
       0,
       {},
       {"Veltrane.dat", "Veltrane.apd"}},
      {"already in place",
       "zqInst",
       {"data/zqInst.dat", "data/zqInst.apd"},
       2,
       {"zqInst.dat", "zqInst.apd"},
       {}},
      {"names in other case",
       "zqInst",
       {"data/ZQINST.DAT", "zqinst.apd"},
       2,
       {"ZQINST.DAT", "zqInst.apd"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own folder, since files moved by one row would otherwise be found as
    // already in place by the next.
    TempFolder dir(/*enter=*/true);
    BaseName = c.base;
    for (const auto& f : c.present) dir.write(f, "content of " + f);
    // The count covers files that end up in the data folder. Without an executable named after
    // BaseName beside them, and with no data folder, nothing is moved and the count is 0 even
    // though both databases exist.
    EXPECT_EQ(PrepareBaseDataFiles(), c.found);
    // Only the first 11 characters, the words before the name, are compared because the name
    // inside can differ from the one asked for. In the last row zqInst.apd still holds the text
    // written for zqinst.apd: the move gives the file the edition's spelling, while ZQINST.DAT,
    // already in place, keeps its own.
    for (const auto& f : c.inData)
      EXPECT_EQ(dir.read("data/" + f).substr(0, 11), "content of ") << f;
    for (const auto& f : c.leftInWorkingFolder)
      EXPECT_TRUE(std::filesystem::exists(dir.at(f))) << f;
    for (const auto& f : c.inData)
      EXPECT_FALSE(std::filesystem::exists(dir.at(f))) << f << " left in the working folder";
  }
}

TEST_F(StartupFilesTest, WorkingCopyStaysWhenTheCopyCannotBeMade) {
  dir_.write("Veltrane", "exe");
  dir_.write("Veltrane.dat", "the only database");
  // A folder in the way of the copy makes it fail, for any user.
  std::filesystem::create_directories(dir_.at("data/Veltrane.dat"));
  // The folder bearing the database's name is not counted as a data file, and there is no .apd, so
  // the count is 0.
  EXPECT_EQ(PrepareBaseDataFiles(), 0);
  EXPECT_EQ(dir_.read("Veltrane.dat"), "the only database");
  EXPECT_TRUE(std::filesystem::is_directory(dir_.at("data/Veltrane.dat")));
  // The one entry allowed is the blocking folder itself; a half-made copy under another name would
  // make it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.at("data")),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary file left behind";
}

// The message names the edition's files and tells how to start in the
// right folder the way the user's system does it.
TEST_F(StartupFilesTest, MessageNamesTheEditionsFilesAndTheWayToStart) {
  BaseName = "zqInst";
  plat::SetExePathOverride(dir_.at("zqInst.exe"));
  const std::string head =
      "Some files are missing: zqInst.dat and zqInst.apd belong in the folder data under "
      "the working folder " +
      std::filesystem::current_path().string() + ".\r\n";
  // The argument picks the advice: false gives the source-tree wording, true the Windows wording
  // with the executable's name. The first part, up to the line end, is the same for both.
  EXPECT_EQ(MissingFilesMessage(false),
            head + "From the source tree, run ./run.sh once, then start the program from ./work.");
  const std::string windows = MissingFilesMessage(true);
  EXPECT_EQ(windows, head + "Start zqInst.exe from the package's folder, which holds the folder "
                            "data: double-click it there, or change to that folder before you "
                            "start it.");
  EXPECT_EQ(windows.find("run.sh"), std::string::npos);
  // The override holds for the whole process, so it is cleared before other tests run.
  plat::SetExePathOverride("");
}

// A data file that is there but empty is named as empty, not as missing:
// the user would look for a file that is in its place.
TEST_F(StartupFilesTest, AnEmptyDataFileIsNamedAsEmpty) {
  BaseName = "Veltrane";
  struct Case {
    const char* name;
    const char* dat;  // nullptr: missing
    const char* apd;
    std::string head;
  } cases[] = {
      {"an empty database beside a good .apd", "", "NAM,TEST\r\n",
       "data/Veltrane.dat is empty (0 bytes): "},
      {"both empty", "", "", "data/Veltrane.dat and data/Veltrane.apd are empty (0 bytes): "},
      {"the database missing", nullptr, "NAM,TEST\r\n", "Some files are missing: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder work(/*enter=*/true);
    if (c.dat) work.write("data/Veltrane.dat", c.dat);
    if (c.apd) work.write("data/Veltrane.apd", c.apd);
    const std::string tail = "Veltrane.dat and Veltrane.apd belong in the folder data under the "
                             "working folder " +
                             std::filesystem::current_path().string() + ".\r\n";
    // The .dat is empty or missing in every row and so is never counted; only a filled .apd
    // counts. That gives 1 for the first and third rows and 0 when both files are empty.
    EXPECT_EQ(PrepareBaseDataFiles(), 1 - (c.apd && !*c.apd ? 1 : 0));
    const std::string message = MissingFilesMessage(false);
    // Compares up to and including the first line end. The advice on how to start follows it and
    // has its own test.
    EXPECT_EQ(message.substr(0, message.find("\r\n") + 2), c.head + tail);
  }
}

TEST_F(StartupFilesTest, MovedDatabaseKeepsItsDate) {
  dir_.write("data/.keep", "");
  dir_.write("veltrane.dat", "map db");
  SetDate("veltrane.dat", 1600000000);
  EXPECT_TRUE(MoveIntoDataFolder("veltrane.dat"));
  EXPECT_FALSE(Exists("veltrane.dat"));
  auto when = std::filesystem::last_write_time(dir_.at("data/veltrane.dat"));
  auto expect = std::filesystem::file_time_type::clock::now() +
                std::chrono::seconds(1600000000 - std::time(nullptr));
  // The expected time is worked out anew from the clocks, a moment after SetDate did the same, so
  // whole-second rounding can put the two slightly apart. A copy dated now would miss by years.
  EXPECT_LT(std::chrono::abs(when - expect), std::chrono::seconds(2));
}

TEST_F(StartupFilesTest, InstructorDatabaseIsReplacedOnlyByANewerMapDatabase) {
  struct Case {
    const char* name;
    int64_t mapDate, instDate;
    bool copied;
  } cases[] = {
      {"map database newer", 1700000000, 1600000000, true},
      {"same date", 1600000000, 1600000000, false},
      {"map database older", 1500000000, 1600000000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are written afresh because the row before may have replaced the instructor
    // database. The dates are set afterwards, as writing a file changes its date.
    dir_.write("data/veltrane.dat", "map");
    dir_.write("data/zqinst.dat", "inst");
    SetDate("data/veltrane.dat", c.mapDate);
    SetDate("data/zqinst.dat", c.instDate);
    EXPECT_EQ(RefreshInstructorDatabase(), c.copied);
    EXPECT_EQ(dir_.read("data/zqinst.dat"), c.copied ? "map" : "inst");
    // A copy takes the map database's date, so the next start copies nothing.
    EXPECT_FALSE(RefreshInstructorDatabase());
  }
  // The loop leaves both databases in place, so this removal leaves the instructor's alone with
  // nothing to compare it to.
  std::filesystem::remove(dir_.at("data/veltrane.dat"));
  EXPECT_FALSE(RefreshInstructorDatabase()) << "one database alone";
}

TEST_F(StartupFilesTest, InstructorExecutableDateIsLoggedWhenPresent) {
  // Without the executable the result is an empty text rather than a line with a made-up date.
  EXPECT_EQ(ExeDateLogLine(), "");
  dir_.write("zqInst", "exe");
  EXPECT_TRUE(
      std::regex_match(ExeDateLogLine(), std::regex(R"(exe date \d\d/\d\d/\d{4} \d\d:\d\d:\d\d)")))
      << ExeDateLogLine();
}

// The steps build on one another in the same folder: first no data folder at all, then a file with
// a fitting name but another extension, then the extension in capitals beside it.
TEST_F(StartupFilesTest, WorldShapesAreFoundByTheirExtensionInAnyCase) {
  EXPECT_FALSE(DataFolderHasWorldShapes());
  dir_.write("data/world1.txt", "x");
  EXPECT_FALSE(DataFolderHasWorldShapes());
  dir_.write("data/World1.WSHP", "x");
  EXPECT_TRUE(DataFolderHasWorldShapes());
}

namespace readers {

struct Reader {
  const char* name;
  const char* file;  // relative to the working folder
  // A plain function pointer, so the lambdas in the table can capture nothing; a reader that needs
  // a path or a starting value sets it up inside its own row.
  void (*read)();    // run twice: most readers run again at every rebuild
  const char* missing;  // the words of a missing file; nullptr: not said
};

// The variation itself is dropped. The call is made only so that the grid file is opened.
void ReadVariation() {
  MagVarInputs in;
  in.mapLat = 48;
  in.mapLon = 11;
  MagVarAt(48, 11, in, MagVarGridPath());
}

// Rows whose reader keeps state put it back first, such as the cleared SessionsLoaded and the
// TerrainScanTime of -1000, so that the second call sets out from the same state as the first.
const Reader kReaders[] = {
    {"control.txt", "configs/control.txt", [] { LoadControl(); }, nullptr},
    {"weather.txt", "configs/weather.txt", [] { LoadWeather(); }, nullptr},
    {"sessions.txt", "configs/sessions.txt",
     [] {
       SessionsLoaded.clear();
       LoadSessions();
     },
     nullptr},
    {"sysvar.txt", "sysvar.txt", [] { LoadSysVarFile(); }, "missing"},
    {"ata320.csv", "configs/ata/ata320.csv", [] { BuildAtaPages("320"); }, nullptr},
    {"navaid database", "data/Veltrane.dat",
     [] {
       Navaids.assign(1, NavaidRecord{});
       LoadNavaidsFrom(plat::ResolvePath(".\\data\\Veltrane.dat"), 0);
     },
     "missing"},
    {"airport diagrams", "data/Veltrane.apd",
     [] {
       const std::string path = plat::ResolvePath(".\\data\\Veltrane.apd");
       ReadAirportDiagrams(path.c_str(), "");
     },
     nullptr},
    {"variation grid", "magvar.fms", ReadVariation, nullptr},
    {"terrain tile", "terrain/n48e011.de1",
     [] {
       TerrainScanTime = -1000;
       ScanTerrain();
     },
     nullptr},
    {"3-D model", "zqinst.DXF", [] { LoadDxf("zqinst.DXF"); }, "not found"},
    // Written by the start when missing: what is there and is no file is
    // left as it is.
    {"flight-model list", "configs/flightmodel.txt", [] { CreateFlightModelFile(); }, nullptr},
};

struct Kind {
  const char* name;
  // Null in the missing row alone, where the expected words come from the reader instead, because
  // readers differ in whether they report a missing file.
  const char* words;  // in the run-log line
  void (*make)(const TempFolder&, const std::string& rel);
};

// Pipe and link need their parent folder made first, since neither call creates it. The device is
// /dev/zero, which never reaches an end, so a reader that reads until the end of the file would
// not return.
const Kind kKinds[] = {
    {"named pipe with no writer", "a named pipe, not a file",
     [](const TempFolder& w, const std::string& rel) {
       std::filesystem::create_directories(std::filesystem::path(w.at(rel)).parent_path());
       ASSERT_EQ(mkfifo(w.at(rel).c_str(), 0600), 0);
     }},
    {"link to a device", "a device, not a file",
     [](const TempFolder& w, const std::string& rel) {
       std::filesystem::create_directories(std::filesystem::path(w.at(rel)).parent_path());
       std::filesystem::create_symlink("/dev/zero", w.at(rel));
     }},
    {"folder", "a folder, not a file",
     [](const TempFolder& w, const std::string& rel) {
       std::filesystem::create_directories(w.at(rel));
     }},
    {"missing", nullptr, [](const TempFolder&, const std::string&) {}},
};

}  // namespace readers

// Each reader meets its file as a named pipe that no program writes into, a
// device, a folder, or nothing: it never waits, and it names the refusal in
// the run log exactly once (read twice, as at a rebuild), with the file and
// the reason; "missing" only for a file that is missing.
TEST(ReaderRefusals, EachIsNamedOnceWithTheFileAndTheReason) {
  using namespace readers;
  for (const Reader& r : kReaders) {
    for (const Kind& k : kKinds) {
      SCOPED_TRACE(std::string(r.name) + " as " + k.name);
      TempFolder work(/*enter=*/true);
      // Makes the configs and terrain folders in every case, so that in the missing row the file
      // is absent but its folder is there.
      work.write("configs/keep.txt", "");
      work.write("terrain/keep.txt", "");
      k.make(work, r.file);
      plat::SetExePathOverride(work.at("Veltrane"));
      // Opening a pipe for reading waits until some program opens it for writing. The readers
      // therefore run apart under a limit of 60 seconds, and their outcome is taken from the log
      // file.
      const bool ended = vt_test::EndsInChild(
          [&] {
            ResetSettingsState();
            BaseName = "Veltrane";
            r.read();
            r.read();
          },
          std::chrono::seconds(60));
      // Put back before the checks, because the ASSERT below leaves the test at once when it
      // fails.
      plat::SetExePathOverride("");
      EXPECT_TRUE(ended) << "the reader waited on the file, or failed";
      // Log lines are searched for the bare file name, as the readers are given paths in different
      // styles, some with backslashes.
      const std::string leaf = std::filesystem::path(r.file).filename().string();
      std::vector<std::string> naming;
      for (const std::string& line : startup_test::LogMessages(work.read("Veltrane.log")))
        if (line.find(leaf) != std::string::npos) naming.push_back(line);
      // For a pipe, device or folder the kind's words apply to every reader. For a missing file
      // the reader's own apply: sysvar.txt must be logged as missing, while control.txt must not
      // be named at all.
      const char* words = k.words ? k.words : r.missing;
      if (!words) {
        // The text after << is evaluated only when the check fails, so front() is reached only
        // when there is a line to show.
        EXPECT_TRUE(naming.empty()) << naming.front();
        continue;
      }
      // An ASSERT rather than an EXPECT, since the next line reads element 0. Two lines would mean
      // that the second read reported the same refusal again.
      ASSERT_EQ(naming.size(), 1u) << work.read("Veltrane.log");
      EXPECT_NE(naming[0].find(words), std::string::npos) << naming[0];
    }
  }
}

}  // namespace
