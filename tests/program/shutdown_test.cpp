// Runs that end the process: the exit procedure after a start-up, the end
// for missing data files and for a link library that cannot be loaded. Each
// runs the program in a forked child (it really ends); the test reads the
// exit code, the files the child left and the stand-in's exchange log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/program/main_window.h"
#include "app/core/settings_record.h"
#include "platform/files.h"
#include "platform/window.h"
#include "tests/program/startup_harness.h"
#include "tests/support/standin_fixture.h"
#include "app/core/settings_state.h"
#include "app/core/fault_slots_state.h"
#include "app/core/startup_state.h"
#include "app/core/aircraft_state.h"
#include "app/core/map_frame_state.h"

namespace {

using startup_test::InOrder;
using startup_test::LogMessages;
using startup_test::PrepareWorkingFolder;
using startup_test::ProgramRun;
using startup_test::RunInChild;
using vt_test::StandinFixture;
using vt_test::TempFolder;

// Message boxes of a child, one "title|style|text" line each.
void RecordBoxesIn(const std::string& path) {
  static std::string file;
  file = path;
  plat::SetMessageBoxSink([](const plat::MessageBoxCall& c) {
    std::ofstream(file, std::ios::app) << c.title << "|" << c.style << "|" << c.text << "\n";
    return int(plat::kIdOk);
  });
}

// Every record the stand-in saw, as "W 5552/2=254E", one list per exchange.
std::vector<std::vector<std::string>> Exchanges(const StandinFixture& sim) {
  std::vector<std::vector<std::string>> out;
  for (const auto& x : sim.Log()) out.push_back(StandinFixture::Records(x, true));
  return out;
}

std::string Le32(uint32_t v) {
  char t[9];
  std::snprintf(t, sizeof t, "%02X%02X%02X%02X", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF,
                v >> 24);
  return t;
}

// Index of the first exchange at or after `from` that holds all of
// `records` in this order, or -1.
int FindExchange(const std::vector<std::vector<std::string>>& xs,
                 const std::vector<std::string>& records, int from = 0) {
  for (int i = from; i < int(xs.size()); ++i)
    if (InOrder(xs[i], records)) return i;
  return -1;
}

bool AnyWriteAt(const std::vector<std::vector<std::string>>& xs, const std::string& prefix) {
  for (const auto& x : xs)
    for (const auto& r : x)
      if (r.rfind(prefix, 0) == 0) return true;
  return false;
}

SettingsRecord ReadRecord(const TempFolder& dir, const std::string& name) {
  SettingsRecord r;
  std::string bytes = dir.read(name);
  EXPECT_EQ(bytes.size(), kSettingsRecordBytes) << name;
  DecodeSettingsRecord(bytes, r);
  return r;
}

TEST(ShutdownTest, WithTheLinkUpTellsTheSimulatorAndSavesEverything) {
  TempFolder dir(/*enter=*/true);
  PrepareWorkingFolder(dir, "Veltrane");
  dir.write("Veltrane.ini", "MenuX=5\r\n");
  StandinFixture sim;
  int code = RunInChild([&] {
    ProgramRun run("Veltrane");
    RecordBoxesIn(dir.at("boxes.txt"));
    run.Start();
    // As the main cycle leaves things: the link up, fault codes set, the
    // logo over; a window larger than the 16-bit fields of the record hold.
    FsConnected = true;
    for (int i = 0; i < 16; ++i) FaultBlock[i] = 0x01000000 * (i + 1) + i;
    LogoDone = true;
    MainWindow()->SetState(plat::WindowState::Normal);
    MainWindow()->Move(1500, 750, 40000, 30000);
    ExitProgram();
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(dir.read("boxes.txt"), "<missing>");

  auto xs = Exchanges(sim);
  std::vector<std::string> first;
  for (int i = 0; i < 16; ++i) {
    char r[32];
    std::snprintf(r, sizeof r, "W %04X/4=", 0x5E00 + 4 * i);
    first.push_back(r + Le32(0x01000000u * (i + 1) + i));
  }
  first.push_back("W 5552/2=254E");  // 20005: the family's programs shut down
  int a = FindExchange(xs, first);
  ASSERT_GE(a, 0) << "fault slots and 20005 go in one exchange";
  int b = FindExchange(xs, {"W 5552/2=0000", "W 5580/2=0000"}, a + 1);
  EXPECT_GT(b, a) << "then both words are cleared";

  auto log = LogMessages(dir.read("Veltrane.log"));
  EXPECT_TRUE(
      InOrder(log, {"main setup done, flag true", "program end",
                    "window width 40005 twips stored as 32767", "close all", "context deleted"}));
  EXPECT_EQ(log.back(), "context deleted");

  std::string ini = dir.read("Veltrane.ini");
  EXPECT_EQ(ini.substr(0, 21), "[Veltrane INI file]\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.at("oVeltrane.ini"))) << "temporary file renamed";
  SettingsRecord r = ReadRecord(dir, "Veltrane.Set");
  EXPECT_EQ(r.WindowWidth, 32767) << "limited to the 16-bit field, the save goes on";
  EXPECT_EQ(r.WindowHeight, 30000);
  EXPECT_EQ(r.Left, 1500);
  EXPECT_EQ(r.Top, 750);
  EXPECT_EQ(r.WindowState, 0);
}

TEST(ShutdownTest, WithTheLinkDownWritesNothingToTheSimulator) {
  TempFolder dir(/*enter=*/true);
  PrepareWorkingFolder(dir, "zqInst");
  dir.write("zqInst.ini", "an old file\r\n");
  StandinFixture sim;
  int code = RunInChild([&] {
    ProgramRun run("zqInst");
    run.Start();
    FsConnected = false;
    LogoDone = false;  // closed during the logo
    ExitProgram();
  });
  ASSERT_EQ(code, 0);
  auto xs = Exchanges(sim);
  EXPECT_FALSE(AnyWriteAt(xs, "W 5E"));
  EXPECT_FALSE(AnyWriteAt(xs, "W 5552"));
  EXPECT_FALSE(AnyWriteAt(xs, "W 5580"));
  EXPECT_EQ(dir.read("zqInst.ini"), "an old file\r\n") << "closed during the logo: kept as it was";
  EXPECT_EQ(dir.read("zqInst.Set").size(), kSettingsRecordBytes) << "the record is saved";
  EXPECT_EQ(LogMessages(dir.read("zqInst.log")).back(), "context deleted");
}

// A settings record the start could not read (a folder in its place) is
// left as it is at exit, and the run log says what became of each file: the
// settings file beside it is saved as usual, or kept too when it was not
// read either.
TEST(ShutdownTest, AnUnreadRecordIsKeptAndTheLogSaysWhatBecameOfEachFile) {
  struct Case {
    const char* name;
    bool iniFolder;  // the settings file a folder too
    const char* line;
  } cases[] = {
      {"the settings file read and saved", false,
       "Veltrane.Set not read in this run, left as it is; Veltrane.ini saved"},
      {"neither read", true,
       "settings not read in this run, Veltrane.Set and Veltrane.ini left as they are"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir(/*enter=*/true);
    PrepareWorkingFolder(dir, "Veltrane");
    std::filesystem::create_directory(dir.at("Veltrane.Set"));
    if (c.iniFolder) {
      std::filesystem::create_directory(dir.at("Veltrane.ini"));
    } else {
      dir.write("Veltrane.ini", "MenuX=5\r\n");
    }
    StandinFixture sim;
    int code = RunInChild([&] {
      ProgramRun run("Veltrane");
      run.Start();
      LogoDone = true;
      ExitProgram();
    });
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir.at("Veltrane.Set")));
    auto log = LogMessages(dir.read("Veltrane.log"));
    EXPECT_TRUE(InOrder(log, {"program end", c.line, "close all"}));
    if (c.iniFolder) {
      EXPECT_TRUE(std::filesystem::is_directory(dir.at("Veltrane.ini")));
    } else {
      EXPECT_EQ(dir.read("Veltrane.ini").substr(0, 21), "[Veltrane INI file]\r\n");
    }
  }
}

TEST(ShutdownTest, WindowGeometryIsStoredByItsState) {
  SettingsRecord before;
  SetDisplayDefaults(before);
  before.WindowWidth = 13500;
  before.WindowHeight = 10500;
  before.Top = 300;
  before.Left = 600;
  before.WindowState = 0;
  struct Case {
    const char* name;
    plat::WindowState state;
    int16_t width, height;
    int32_t top, left;
    int16_t windowState;
    bool moved = true;  // the user moved the window after the start
  } cases[] = {
      {"maximised on a second screen stores only Left", plat::WindowState::Maximised, 13500,
       10500, 300, 4500, 2},
      {"minimised stores nothing", plat::WindowState::Minimised, 13500, 10500, 300, 600,
       0},
      {"normal stores all four", plat::WindowState::Normal, 12750, 9750, 150, 4500,
       0},
      {"a window left where the start put it keeps its place", plat::WindowState::Normal, 13500,
       10500, 300, 600, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir(/*enter=*/true);
    PrepareWorkingFolder(dir, "Veltrane");
    dir.write("Veltrane.Set", EncodeSettingsRecord(before));
    StandinFixture sim;
    int code = RunInChild([&] {
      ProgramRun run("Veltrane");
      run.Start();
      if (c.moved) MainWindow()->Move(4500, 150, 12750, 9750);
      MainWindow()->SetState(c.state);
      ExitProgram();
    });
    ASSERT_EQ(code, 0);
    SettingsRecord r = ReadRecord(dir, "Veltrane.Set");
    EXPECT_EQ(r.WindowWidth, c.width);
    EXPECT_EQ(r.WindowHeight, c.height);
    EXPECT_EQ(r.Top, c.top);
    EXPECT_EQ(r.Left, c.left);
    EXPECT_EQ(r.WindowState, c.windowState);
  }
}

TEST(ShutdownTest, MissingDataFilesEndTheStartWithTheMessage) {
  struct Case {
    const char* name;
    const char* exe;
    std::vector<std::string> files;
    const char* text;  // the edition whose files the message names
  } cases[] = {
      {"nothing anywhere",
       "Veltrane",
       {},
       "Veltrane"},
      {"diagrams missing everywhere",
       "Veltrane",
       {"data/Veltrane.dat"},
       "Veltrane"},
      {"instructor edition",
       "zqInst",
       {"zqInst.apd"},
       "zqInst"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir(/*enter=*/true);
    for (const auto& f : c.files) dir.write(f, "x");
    int code = RunInChild([&] {
      ProgramRun run(c.exe);
      RecordBoxesIn(dir.at("boxes.txt"));
      run.Start();
    });
    EXPECT_EQ(code, 1) << "the program ends at once";
    const std::string text = std::string("Some files are missing: ") + c.text + ".dat and " +
                             c.text + ".apd belong in the folder data under the working folder " +
                             std::filesystem::current_path().string() +
                             ".\r\nFrom the source tree, run ./run.sh once, then start the "
                             "program from ./work.";
    EXPECT_EQ(dir.read("boxes.txt"), std::string(c.text) + "|16|" + text + "\n");  // the edition's own name
    // Not the working folder: nothing is written there (no run log, no
    // logbook, no settings); only the test's record of the message box.
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
      if (e.is_regular_file())
        left.push_back(std::filesystem::relative(e.path(), dir.path()).string());
    std::vector<std::string> want = c.files;
    want.push_back("boxes.txt");
    std::sort(left.begin(), left.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(left, want);
  }
}

TEST(ShutdownTest, UnloadableLinkLibraryIsNamedAndEndsTheStart) {
  TempFolder dir(/*enter=*/true);
  TempFolder programFolder;  // an executable's folder without libzq.so
  PrepareWorkingFolder(dir, "Veltrane");
  int code = RunInChild([&] {
    ProgramRun run("Veltrane");
    plat::SetExePathOverride(programFolder.at("Veltrane"));
    RecordBoxesIn(dir.at("boxes.txt"));
    run.Start();
  });
  EXPECT_EQ(code, 1);
  std::string box = dir.read("boxes.txt");
  EXPECT_EQ(box.rfind("Veltrane|16|", 0), 0u) << box;
  EXPECT_NE(box.find(programFolder.at("libzq.so")), std::string::npos) << box;
  auto log = LogMessages(dir.read("Veltrane.log"));
  EXPECT_TRUE(InOrder(log, {"main init done.", "activate",
                            "link library not loaded " + programFolder.at("libzq.so")}));
}

// A start that fails fatally before the settings are read ends with exit
// code 1 after its message, and the user's settings files stay as they were.
TEST(ShutdownTest, AFatalStartEndsWithCodeOneAndLeavesUnreadSettingsAlone) {
  TempFolder dir(/*enter=*/true);
  PrepareWorkingFolder(dir, "Veltrane");
  SettingsRecord user;
  SetDisplayDefaults(user);
  user.Zoom = -350;
  user.FontSize = 1.5f;
  const std::string record = EncodeSettingsRecord(user);
  dir.write("Veltrane.Set", record);
  dir.write("Veltrane.ini", "Zoom=-350\r\n");
  int code = RunInChild([&] {
    ProgramRun run("Veltrane");
    RecordBoxesIn(dir.at("boxes.txt"));
    frmLoad_Load("");
    FatalError("Could not retrieve pixel format!");
  });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(dir.read("boxes.txt"),
            "Fatal Error In Veltrane|16|Fatal Error: Could not retrieve pixel format!\n");
  EXPECT_EQ(dir.read("Veltrane.Set"), record);
  EXPECT_EQ(dir.read("Veltrane.ini"), "Zoom=-350\r\n");
  EXPECT_EQ(LogMessages(dir.read("Veltrane.log")).back(), "context deleted");
}

// The marker goes inside the folder, whether or not its name ends with a
// separator; never beside it (a "gonekz.txt" in the folder above).
TEST(ShutdownTest, NetworkFolderMarkerIsMadeOnlyWhereItIsSafe) {
  TempFolder above;
  above.write("net/marker", "");
  const std::string net = above.at("net");
  plat::SetMountPoints({{"C:\\", above.path()}});
  struct Case {
    const char* name;
    std::string folder;
    const char* existing;  // net/kz.txt already there, or nullptr
    bool made;
  } cases[] = {
      {"existing folder", net + "/", nullptr, true},
      {"existing folder without its separator", net, nullptr, true},
      {"existing Windows folder without its separator", "C:\\net", nullptr, true},
      {"a file of that name is left alone", net + "/", "theirs", false},
      {"a file of that name is left alone, the folder without its separator", "C:\\net",
       "theirs", false},
      {"missing folder", net + "/gone/", nullptr, false},
      {"missing folder without its separator", above.at("gone"), nullptr, false},
      {"missing Windows folder without its separator", "C:\\gone", nullptr, false},
      {"unmapped Windows folder", "\\\\SERVER\\SHARE\\", nullptr, false},
      {"no folder", "", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(above.at("net/kz.txt"));
    if (c.existing) above.write("net/kz.txt", c.existing);
    EXPECT_EQ(SignalNetworkFolder(c.folder), c.made);
    EXPECT_EQ(above.read("net/kz.txt"), c.existing ? c.existing : "<missing>");
  }
  plat::SetMountPoints({});
}

}  // namespace
