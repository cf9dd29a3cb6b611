// Files the simulator names, met as a user meets them from the instructor's
// pages with the mouse and the keys, the stand-in playing the simulator and
// the family's other programs: the aircraft's aircraft.cfg beside its model
// file whichever separator the simulator writes, and never the model file
// itself; and the family's network folder, named with or without its
// trailing separator, with every file the program writes or reads inside
// it, the simulator told of a session only once its file is there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/editor_state.h"
#include "app/core/reference_airport_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/gfx_state.h"
#include "app/map/airport_diagram_state.h"
#include "platform/files.h"
#include "tests/support/sdl_events.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::TempFolder;
using vt_test::UserWalk;

using vt_test::DrawnTexts;

bool DrawnStartingWith(const std::vector<std::string>& texts, const std::string& start) {
  for (const std::string& t : texts)
    if (t.rfind(start, 0) == 0) return true;
  return false;
}

// The simulator's aircraft folder, shared here: the binary model file and
// its aircraft.cfg beside it; a model file of the same name in the working
// folder, where a path without a folder would lead.
const std::string kModel = std::string("AIR\0\x01\xFE", 6) + "flight model bytes\r\n";
const std::string kConfig = "[General]\r\natc_type=TRAINER\r\n";

// EDIT AIRCRAFT.CFG on the FLIGHT MODEL page, a character typed, Esc, y (a
// save): what the editor opened, and what is on disk afterwards.
TEST(SimulatorFilesWalk, EditAircraftCfgOpensTheConfigurationBesideTheModelAndNothingElse) {
  enum class Cfg { kFile, kFolder, kPipe };
  struct Row {
    const char* name;
    const char* modelPath;  // 0x3C00 as the simulator writes it; "" none
    const char* title;      // the editor's title, "" when nothing opens
    const char* says;       // the status line when nothing opens
    Cfg cfg = Cfg::kFile;   // what stands at aircraft.cfg
  } rows[] = {
      {"backslashes", "C:\\SIM\\AIRCRAFT\\TRAINER TWO\\T2.AIR",
       "Editing C:\\SIM\\AIRCRAFT\\TRAINER TWO\\aircraft.cfg", ""},
      {"slashes", "c:/sim/aircraft/trainer two/t2.air",
       "Editing C:/SIM/AIRCRAFT/TRAINER TWO/aircraft.cfg", ""},
      {"no folder", "t2.air", "", "OPEN FAILED, NOT AN AIRCRAFT.CFG: T2.AIR"},
      // Said at once, not at a save, and no editor opens on nothing.
      {"aircraft.cfg a folder", "C:\\SIM\\AIRCRAFT\\TRAINER TWO\\T2.AIR", "",
       "OPEN FAILED, A FOLDER, NOT A FILE: C:\\SIM\\AIRCRAFT\\TRAINER TWO\\aircraft.cfg",
       Cfg::kFolder},
      {"aircraft.cfg a named pipe", "C:\\SIM\\AIRCRAFT\\TRAINER TWO\\T2.AIR", "",
       "OPEN FAILED, A NAMED PIPE, NOT A FILE: C:\\SIM\\AIRCRAFT\\TRAINER TWO\\aircraft.cfg",
       Cfg::kPipe},
      {"no model named yet", "", "", "OPEN FAILED, AIRCRAFT FOLDER NOT KNOWN YET: aircraft.cfg"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    vt_test::EndHandler end;
    TempFolder share;
    share.write("AIRCRAFT/TRAINER TWO/t2.air", kModel);
    const std::string cfg = share.at("AIRCRAFT/TRAINER TWO/aircraft.cfg");
    if (r.cfg == Cfg::kFile) share.write("AIRCRAFT/TRAINER TWO/aircraft.cfg", kConfig);
    if (r.cfg == Cfg::kFolder) {
      ASSERT_TRUE(std::filesystem::create_directory(cfg));
    }
    if (r.cfg == Cfg::kPipe) {
      ASSERT_EQ(mkfifo(cfg.c_str(), 0600), 0);
    }
    plat::SetMountPoints({{"C:\\SIM\\", share.path()}});
    UserWalk::Options o = vt_test::WithRunway();
    o.simFolder = "C:\\SIM\\";
    o.modelPath = r.modelPath;
    o.prepareFolder = [](TempFolder& dir) { dir.write("t2.air", kModel); };
    UserWalk walk(o);
    // The model is found some seconds after the link comes up.
    for (int t = 0; t < 300 && AircraftCfgPath.empty() && *r.modelPath; ++t) walk.Ticks(1);
    ASSERT_TRUE(walk.PressPageItem("FLIGHT/MODEL"));
    ASSERT_TRUE(walk.PressPageItem("EDIT/AIRCRAFT.CFG"));
    const std::vector<std::string> drawn = DrawnTexts(walk);
    if (*r.title) {
      ASSERT_TRUE(EditActive);
      EXPECT_TRUE(DrawnStartingWith(drawn, r.title)) << "the editor's title";
      vt_test::PushText(walk.Window(), "x");
      walk.Ticks(2);
      walk.Key(SDLK_ESCAPE);
      walk.Key(SDLK_y);
      EXPECT_FALSE(EditActive);
      EXPECT_EQ(share.read("AIRCRAFT/TRAINER TWO/aircraft.cfg"),
                "x[General]\r\natc_type=TRAINER\r\n");
    } else {
      EXPECT_FALSE(EditActive);
      EXPECT_TRUE(DrawnStartingWith(drawn, r.says)) << StatusText;
      if (r.cfg == Cfg::kFile) {
        EXPECT_EQ(share.read("AIRCRAFT/TRAINER TWO/aircraft.cfg"), kConfig);
      }
    }
    // Neither model file is ever the editor's, nor rewritten.
    EXPECT_EQ(share.read("AIRCRAFT/TRAINER TWO/t2.air"), kModel);
    EXPECT_EQ(walk.folder().read("t2.air"), kModel);
  }
}

// The network folder as the family's programs name it at 0x5B00, read
// while the CDU's sixth mode word (0x052A) says they are there: sysvar.txt
// and route.bin are read from inside it, SESSIONS -> INIT/FMC writes
// session.bin inside it and then 5001 to 0x5432. Where session.bin cannot
// be written (a folder stands at its name), 5001 is not written; nor when
// the family has named since a folder that is not there.
TEST(SimulatorFilesWalk, TheNetworkFolderHoldsItsFilesWithOrWithoutItsSeparator) {
  struct Row {
    const char* name;
    const char* netDir;
    bool writable;
    const char* then = "";  // a folder named afterwards that is not there
  } rows[] = {
      {"with its separator", "C:\\NET\\", true},
      {"without its separator", "C:\\NET", true},
      {"without its separator, session.bin a folder", "C:\\NET", false},
      // The family no longer reads the first: nothing goes there, and the
      // screen says why.
      {"then a folder that is not there", "C:\\NET", true, "C:\\NOPE"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    vt_test::EndHandler end;
    TempFolder drive;  // the simulator's C:, shared here
    drive.write("NET/sysvar.txt", "5660 .0 WheelChock\r\n");
    drive.write("NET/route.bin", "orig=egll\r\ndest=eham\r\n");
    if (!r.writable) drive.write("NET/session.bin/theirs", "");
    plat::SetMountPoints({{"C:\\", drive.path()}});
    UserWalk::Options o = vt_test::WithRunway();
    o.prepareSimulator = [&r](vt_test::StandinFixture& sim) {
      sim.SeedValue<uint16_t>(0x052A, 1);
      std::vector<uint8_t> text(r.netDir, r.netDir + std::string(r.netDir).size());
      text.resize(128, 0);
      sim.Seed(0x5B00, text);
    };
    UserWalk walk(o);
    // Read every 30 s, the block the poll after the previous read fetched.
    for (int t = 0; t < 900 && NetDir != r.netDir; ++t) walk.Ticks(1);
    ASSERT_EQ(NetDir, r.netDir);
    EXPECT_EQ(walk.folder().read("sysvar.txt"), "5660 .0 WheelChock\r\n");
    // The family's route changes.
    walk.sim().SeedValue<uint16_t>(0x0514, 7);
    walk.Ticks(5);
    EXPECT_EQ(RouteAirports, "EGLL#EHAM#");
    if (*r.then) {
      std::vector<uint8_t> text(r.then, r.then + std::string(r.then).size());
      text.resize(128, 0);
      walk.sim().Seed(0x5B00, text);
      for (int t = 0; t < 900 && !NetDir.empty(); ++t) walk.Ticks(1);
      EXPECT_EQ(NetDir, "") << "the folder named before is not used";
      EXPECT_EQ(StatusText, "NETWORK FOLDER NOT USED, NO SUCH FOLDER: C:\\NOPE");
    }

    walk.sim().ClearLog();
    ASSERT_TRUE(walk.PressPageItem("SESSIONS"));
    ASSERT_TRUE(walk.PressPageItem("CIRCUITS=/PILOT1"));
    ASSERT_TRUE(walk.PressPageItem("INIT/FMC"));
    walk.Ticks(2);
    const bool told = !walk.WritesTo(0x5432).empty();
    if (*r.then) {
      EXPECT_FALSE(told) << "told of a folder the family no longer names";
      EXPECT_EQ(drive.read("NET/session.bin"), "<missing>");
      EXPECT_EQ(StatusText, "SESSION NOT SENT, NO SUCH FOLDER: C:\\NOPE");
    } else if (r.writable) {
      const std::string sent = drive.read("NET/session.bin");
      EXPECT_NE(sent.find("ORIG=EGLL"), std::string::npos) << sent;
      EXPECT_EQ(walk.WritesTo(0x5432), std::vector<std::string>{"W 5432/2=8913"});
    } else {
      EXPECT_FALSE(told) << "told of a file that is not there";
      EXPECT_EQ(StatusText, "SESSION NOT SENT, A FOLDER, NOT A FILE: C:\\NET\\session.bin");
    }
    // Nothing beside the folder.
    for (const char* beside : {"NETsession.bin", "NETroute.bin", "NETsysvar.txt"})
      EXPECT_EQ(drive.read(beside), "<missing>") << beside;
    ASSERT_TRUE(walk.PressPageItem("END/SESSION"));
  }
}

}  // namespace
