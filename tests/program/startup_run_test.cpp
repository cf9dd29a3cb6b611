// The program started in-process from a prepared working folder, against the
// in-process stand-in, on the offscreen video driver and virtual time: the
// editions, the run log's lines in order, the files made and moved, the
// caption, and a start-up that reaches SetupDone whatever the settings hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/core/settings_record.h"
#include "app/program/startup_sequence.h"
#include "platform/window.h"
#include "tests/program/startup_harness.h"
#include "tests/support/standin_fixture.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/cache_state.h"
#include "app/navdata/navdata_state.h"

namespace {

using startup_test::InOrder;
using startup_test::LogMessages;
using startup_test::PrepareWorkingFolder;
using startup_test::ProgramRun;
using vt_test::StandinFixture;
using vt_test::TempFolder;

// The progress words of a start without settings files, in order.
const std::vector<std::string> kStartLog = {"program start",
                                            "build 154",
                                            "file checking done",
                                            "main init done",
                                            "main init done.",
                                            "activate",
                                            "checking wshp",
                                            "checking kzdat",
                                            "loading navaids",
                                            "main start x",
                                            "loading base",
                                            "loading ini",
                                            "setup opengl",
                                            "checking font",
                                            "logo",
                                            "form load",
                                            "resizing form",
                                            "resizing form  0",
                                            "resizing form done",
                                            "setup done",
                                            "created fonts",
                                            "main setup done, flag true"};

// Starts both editions from equal folders without settings files, so the values checked are the
// program's defaults. The edition follows from the executable's name alone; the database names,
// caption, build line and full-screen default follow from the edition.
TEST(StartupRunTest, StartsInEachEdition) {
  struct Case {
    const char* name;
    const char* exe;
    const char* base;
    const char* caption;
    const char* buildLine;
    bool instructor;
  } cases[] = {
      {"map edition", "Veltrane", "Veltrane", "Brelune Veltrane - Build 154",
       "Brelune Veltrane - Build 154", false},
      {"instructor edition", "zqInst", "zqInst", "zuVizadoreva - Brelune",
       "zuVizadoreva - Build 154", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir(/*enter=*/true);
    PrepareWorkingFolder(dir, c.base);
    dir.write(std::string(c.exe) + ".log", "an old run\r\n");
    StandinFixture sim;
    ProgramRun run(c.exe);
    run.Start();

    EXPECT_TRUE(SetupDone);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(BaseName, c.base);
    EXPECT_EQ(InstructorStation, c.instructor);
    EXPECT_EQ(InstructorProgram, c.instructor);
    EXPECT_EQ(InstructorAtStart, c.instructor);
    ASSERT_NE(MainWindow(), nullptr);
    EXPECT_EQ(MainWindow()->Caption(), c.caption);
    EXPECT_TRUE(MainWindow()->Visible());
    EXPECT_EQ(LoadingScreenBuildLine(), c.buildLine);
    // The loading screen may already be gone at this point; only one that still exists must be
    // hidden.
    if (LoadingScreen()) {
      EXPECT_FALSE(LoadingScreen()->Visible()) << "hidden by FormLoader";
    }

    // LogMessages cuts 18 characters of date and time from a line but leaves shorter lines whole.
    // The old text has 10, so if it had survived it would show up as the first entry.
    auto log = LogMessages(dir.read(std::string(c.exe) + ".log"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "program start") << "the old run log is deleted";
    EXPECT_TRUE(InOrder(log, kStartLog));
    EXPECT_EQ(LogMessages(dir.read("logbook.txt")), std::vector<std::string>{"Program Start"});
    // This is what the folder's read gives for a file that does not exist, so an empty text, as
    // for the .Set file below, proves that the file is there.
    EXPECT_EQ(dir.read("flights.txt"), "<missing>");

    // Starting values and defaults as the two load handlers leave them.
    EXPECT_EQ(LoggerActive, 1);
    EXPECT_EQ(PresetSpeed, 250);
    EXPECT_EQ(RepositionSpeed, 220);
    EXPECT_TRUE(AllowSetFrq);
    EXPECT_TRUE(CommandView);
    EXPECT_TRUE(ThreeDButton);
    EXPECT_TRUE(PhaseMonitor);
    EXPECT_EQ(FullScreenMode, c.instructor) << "the map edition never starts full screen";
    EXPECT_EQ(TcasChanges, -1);
    EXPECT_EQ(WorldReady, 1) << "the window is painted once shown: the world layer is built";
    EXPECT_EQ(FontName, "duvad");
    EXPECT_EQ(MenuZ, -390);
    EXPECT_EQ(CommandY, -230);
    EXPECT_EQ(iMenuZFull, -330);
    EXPECT_EQ(Settings.MapSize, 640);
    EXPECT_EQ(Settings.Zoom, -200.0);
    // The prepared database is 3 * 74 zero bytes, one record for each 74, and element 0 comes on
    // top: 3 + 1 = 4.
    EXPECT_EQ(Navaids.size(), 4u) << "element 0 and the three records of the database";
    EXPECT_TRUE(GpsTimer().Enabled()) << "the main cycle ticks from FormLoader on";
    EXPECT_TRUE(WheelHooked);
    EXPECT_EQ(PageList.size(), 1u);

    EXPECT_EQ(dir.read("configs/flightmodel.txt").substr(0, 31), "//entries for flight model menu");
    EXPECT_EQ(dir.read(std::string(c.base) + ".Set"), "") << "created empty by the first read";
    EXPECT_GE(sim.server().ConnectionCount(), 1u) << "the link was opened";
  }
}

// Covers the whole way in one start: the databases are moved, the instructor's copy is refreshed
// from the map's, and the navaids are then loaded from the new place. The usual folder preparation
// is not used because it would put the databases into the data folder itself.
TEST(StartupRunTest, FirstStartMovesTheDatabasesIntoTheDataFolder) {
  TempFolder dir(/*enter=*/true);
  StandinFixture sim;
  // The program's own folder: its executable, the databases beside it, no
  // .\data yet; the instructor database older than the map's.
  dir.write("Veltrane", "");
  // Different letters and lengths tell the databases apart later: 148 times v for the map, 74
  // times i for the instructor.
  dir.write("Veltrane.dat", std::string(2 * 74, 'v'));
  dir.write("Veltrane.apd", "NAM,TEST\r\n");
  dir.write("zqinst.dat", std::string(74, 'i'));
  dir.write("configs/.keep", "");
  auto now = std::filesystem::file_time_type::clock::now();
  // The map database is made 24 hours newer than the instructor's. With equal dates, or the other
  // way round, no refresh would take place.
  std::filesystem::last_write_time(dir.at("zqinst.dat"), now - std::chrono::hours(48));
  std::filesystem::last_write_time(dir.at("Veltrane.dat"), now - std::chrono::hours(24));
  dir.write("data/world.wshp", "shapes");

  ProgramRun run("Veltrane");
  run.Start();
  EXPECT_TRUE(SetupDone);
  for (const char* moved : {"Veltrane.dat", "Veltrane.apd", "zqinst.dat"}) {
    EXPECT_FALSE(std::filesystem::exists(dir.at(moved))) << moved;
    EXPECT_TRUE(std::filesystem::exists(dir.at(std::string("data/") + moved))) << moved;
  }
  EXPECT_EQ(dir.read("data/zqinst.dat"), std::string(2 * 74, 'v'))
      << "the newer map database replaces the instructor database";
  EXPECT_TRUE(WorldShapesFound);
  // The map database holds 148 / 74 = 2 records, and element 0 makes 3.
  EXPECT_EQ(Navaids.size(), 3u);
}

// The program itself as a fixture for starts that differ in their settings.
struct SettingsCase {
  const char* name;
  const char* exe;
  std::string ini;                           // <base>.ini, "" for none
  // May be null. Runs after the standard files and the settings file are written and before the
  // program starts, so it can add files but not change a running program.
  std::function<void(TempFolder&)> prepare;  // further files
  // Runs while the program is still up, so it can look at the window as well as at the settings.
  std::function<void()> check;
};

void RunSettingsCase(const SettingsCase& c) {
  SCOPED_TRACE(c.name);
  TempFolder dir(/*enter=*/true);
  std::string base = std::string(c.exe) == "zqInst" ? "zqInst" : "Veltrane";
  PrepareWorkingFolder(dir, base);
  // An empty ini text means that no settings file exists, not that an empty one is written. The
  // rows that test the backup and the unreadable settings file depend on this.
  if (!c.ini.empty()) dir.write(base + ".ini", c.ini);
  if (c.prepare) c.prepare(dir);
  StandinFixture sim;
  ProgramRun run(c.exe);
  run.Start();
  EXPECT_TRUE(SetupDone) << "the start-up always ends with the flag raised";
  EXPECT_TRUE(run.boxes.empty());
  // Must stay inside this function: when run is destroyed the program's state is taken down, and a
  // check made after that would not see the values of this start.
  c.check();
}

TEST(StartupRunTest, SettingsShapeTheStart) {
  const SettingsCase cases[] = {
      {"no CommandZ: the whole menu geometry is set", "Veltrane", "MenuX=100\r\n", nullptr,
       [] {
         // MenuX=100 from the file is overwritten. CommandZ tells whether the geometry was ever
         // saved, and when it is absent or 0 the whole set of defaults is applied, the other menu
         // values included.
         EXPECT_EQ(MenuX, 0);
         EXPECT_EQ(CommandZ, -390);
       }},
      {"CommandZ 0 counts as never set", "Veltrane", "MenuX=100\r\nCommandZ=0\r\n", nullptr,
       [] { EXPECT_EQ(MenuX, 0); }},
      {"a set CommandZ keeps the file's geometry", "Veltrane", "MenuX=100\r\nCommandZ=-300\r\n",
       nullptr,
       [] {
         // With CommandZ at -300 the defaults stay out. MenuZ shows it: the file does not name it,
         // and it stays 0 instead of becoming -390.
         EXPECT_EQ(MenuX, 100);
         EXPECT_EQ(CommandZ, -300);
         EXPECT_EQ(MenuZ, 0);
       }},
      {"a file of a build before 92 turns 3-D buttons on", "Veltrane",
       "FirstRun=91\r\n3dButton=Off\r\n", nullptr, [] { EXPECT_TRUE(ThreeDButton); }},
      {"a later build keeps them off", "Veltrane", "FirstRun=154\r\n3dButton=Off\r\n", nullptr,
       [] { EXPECT_FALSE(ThreeDButton); }},
      {"connector mode fixes the inhibited pages", "Veltrane",
       "DAVAzedede=On\r\nInhibitMenus=VIEW\r\n", nullptr,
       [] {
         // The VIEW in the file loses to the fixed list, because connector mode decides which
         // pages are inhibited whatever the user saved.
         EXPECT_EQ(InhibitMenus, kConnectorInhibitedMenus);
         EXPECT_EQ(CurrentPage, "FSC CONNECT");
       }},
      {"the font key changes only the text box", "Veltrane", "font=Courier New\r\n", nullptr,
       [] {
         // The font name arrives in lower case although the file has capitals, so code that
         // compares it must expect that. The program's own FontName is not touched.
         EXPECT_EQ(InfoText.fontName, "courier new");
         EXPECT_EQ(FontName, "duvad");
       }},
      {"no font key: the text box keeps its font", "Veltrane", "", nullptr,
       [] { EXPECT_EQ(InfoText.fontName, ""); }},
      {"full screen kept in the instructor edition", "zqInst", "FullScreenMode=Off\r\n", nullptr,
       [] { EXPECT_FALSE(FullScreenMode); }},
      {"forced off in the map edition", "Veltrane", "FullScreenMode=On\r\n", nullptr,
       [] { EXPECT_FALSE(FullScreenMode); }},
      {"a hidden caption bar survives the restart", "Veltrane", "TitleHide=On\r\n", nullptr,
       [] {
         EXPECT_TRUE(Settings.TitleHide);
         EXPECT_FALSE(MainWindow()->Borders());
       }},
      {"the backup is copied in when only it exists", "Veltrane", "",
       [](TempFolder& d) { d.write("Veltrane.bni", "MenuX=7\r\nCommandZ=-1\r\n"); },
       [] { EXPECT_EQ(MenuX, 7); }},
      {"the settings file beats the record", "Veltrane", "Zoom=-900\r\n",
       [](TempFolder& d) {
         // Filling the display defaults first means that the record differs from a default one in
         // just the two values set below.
         SettingsRecord r;
         SetDisplayDefaults(r);
         r.Zoom = -50;
         r.NavaidRange = 77;
         d.write("Veltrane.Set", EncodeSettingsRecord(r));
       },
       [] {
         // Zoom stands in both files, -50 in the record and -900 in the settings file, and the
         // latter wins. NavaidRange stands only in the record, so its 77 is kept instead of the
         // default 50.
         EXPECT_EQ(Settings.Zoom, -900);
         EXPECT_EQ(Settings.NavaidRange, 77);
       }},
      // Values and files that do not fit never stop the start-up.
      {"a number too large for its 16-bit field", "Veltrane", "FirstRun=99999999\r\n", nullptr,
       [] { EXPECT_EQ(FirstRun, 32767); }},
      {"a number beyond every range", "Veltrane", "MenuX=1e999\r\nCommandZ=-5\r\n", nullptr,
       [] { EXPECT_EQ(CommandZ, -5); }},
      {"a record file that is too short", "Veltrane", "",
       [](TempFolder& d) { d.write("Veltrane.Set", "short"); },
       [] { EXPECT_EQ(Settings.MapSize, 640) << "defaults kept"; }},
      {"a settings file that cannot be read counts as missing", "Veltrane", "",
       [](TempFolder& d) { std::filesystem::create_directories(d.at("Veltrane.ini")); },
       [] { EXPECT_EQ(MenuZ, -390) << "geometry defaults applied"; }},
      {"a record that cannot be read", "Veltrane", "",
       [](TempFolder& d) { std::filesystem::create_directories(d.at("Veltrane.Set")); },
       [] { EXPECT_EQ(Settings.NavaidRange, 50) << "defaults kept"; }},
  };
  // Each row is a complete start of its own, so rows can be added or reordered freely.
  for (const auto& c : cases) RunSettingsCase(c);
}

// Follows the two handles from the command line through the whole start, where the parser's own
// test looks only at the numbers it reads.
TEST(StartupRunTest, CommandLineReachesTheStart) {
  TempFolder dir(/*enter=*/true);
  PrepareWorkingFolder(dir, "Veltrane");
  StandinFixture sim;
  ProgramRun run("Veltrane");
  run.Start("hwnd=12345 hdc=77");
  EXPECT_TRUE(SetupDone);
  EXPECT_EQ(HostWnd, 12345);
  // The number is kept as given even though the log says that the hdc is ignored: reading it and
  // using it are separate steps.
  EXPECT_EQ(PresetDC, 77);
  // Offscreen there is no host window system to embed into: the window
  // stays a top-level one, maximised as an embedded one would be.
  EXPECT_FALSE(HostParented);
  EXPECT_EQ(MainWindowState(), 2);
  auto log = LogMessages(dir.read("Veltrane.log"));
  // The lines also fix when each handle is dealt with: hwnd between the settings file and the
  // OpenGL set-up, hdc only after that set-up has begun.
  EXPECT_TRUE(InOrder(log, {"loading ini", "hwnd=12345", "setup opengl", "hdc=77 ignored"}));
}

}  // namespace
