// The real program, started as its own process, with a working folder that
// holds a fault a user can meet: the start never strands the user on a
// black window, each fault is said once in the run log (what, why, what is
// kept), and the settings are saved at exit once the map is shown. The
// program runs on the offscreen video driver with no simulator to find;
// the test reads back its run log and the files it left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "tests/program/startup_harness.h"
#include "tests/support/program_process.h"

namespace {

using startup_test::LogMessages;
using startup_test::PrepareWorkingFolder;
using vt_test::ProgramProcess;
using vt_test::TempFolder;

constexpr std::chrono::seconds kPatience{180};  // a guard against a hang, never a measurement

size_t Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

TEST(StartFaults, EachIsSaidOnceAndTheMapFollowsWithTheSettingsSaved) {
  const std::string noLogo = "; no start-up logo, the map follows after 9 s";
  const std::string binaryIni("\x01\x02\xFF\xFEgarbage\x00\x10", 13);
  struct Case {
    std::string name;
    std::function<void(const TempFolder&)> prepare;
    std::string line;                                        // said exactly once
    bool settingsSaved;                                      // the settings file is written at exit
    std::vector<std::string> savedLines = {};                // lines of the file written at exit
    std::function<void(const TempFolder&)> check = nullptr;  // what the run left in the folder
  };
  std::vector<Case> cases = {
      // Nobody reads the pipe: an open that waited would hold the start
      // before its window, deaf to the user's TERM.
      {"logbook.txt a named pipe",
       [](const TempFolder& w) { ASSERT_EQ(mkfifo(w.at("logbook.txt").c_str(), 0644), 0); },
       "cannot write logbook.txt: a named pipe, not a file",
       true,
       {},
       [](const TempFolder& w) {
         struct stat st;
         EXPECT_TRUE(lstat(w.at("logbook.txt").c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
       }},
      // Saves stopped in mid-write by a kill: a CSV log (each has its own
      // name, so no later save clears it), a position, a report.
      {"temporaries of stopped saves",
       [](const TempFolder& w) {
         w.write(".log_101010.csv.tmpQ1w2E3", "Time,Lat,Lon");
         w.write(".positions.txt.tmpA1b2C3", "TEST#, 051.47");
         w.write("reports/.output.svg.tmpM1n2B3", "<svg");
         w.write(".positions.txt.tmpA1b2C", "keep");  // a look-alike
       },
       "log_101010.csv: 1 temporary file of an interrupted save removed",
       true,
       {},
       [](const TempFolder& w) {
         EXPECT_EQ(w.read(".log_101010.csv.tmpQ1w2E3"), "<missing>");
         EXPECT_EQ(w.read(".positions.txt.tmpA1b2C3"), "<missing>");
         EXPECT_EQ(w.read("reports/.output.svg.tmpM1n2B3"), "<missing>");
         EXPECT_EQ(w.read(".positions.txt.tmpA1b2C"), "keep");
         const auto lines = LogMessages(w.read("Veltrane.log"));
         EXPECT_EQ(Count(lines, "positions.txt: 1 temporary file of an interrupted save removed"),
                   1u);
         EXPECT_EQ(Count(lines,
                         ".\\reports\\output.svg: 1 temporary file of an interrupted "
                         "save removed"),
                   1u);
       }},
      {"logo.txt missing", [](const TempFolder&) {}, "logo.txt missing" + noLogo, true},
      {"logo.txt empty", [](const TempFolder& w) { w.write("logo.txt", ""); },
       "logo.txt empty" + noLogo, true},
      {"logo.txt over 1 MiB",
       [](const TempFolder& w) { w.write("logo.txt", std::string((1 << 20) + 1, 'l')); },
       "logo.txt not read: 1048577 bytes, more than the 1048576 of a configuration file" + noLogo,
       true},
      // What stands in the logo's place but is no file is named as what it
      // is, never as "missing", and never waited on.
      {"logo.txt a named pipe with no writer",
       [](const TempFolder& w) { ASSERT_EQ(mkfifo(w.at("logo.txt").c_str(), 0600), 0); },
       "logo.txt not read: a named pipe, not a file" + noLogo, true},
      {"logo.txt a folder",
       [](const TempFolder& w) { std::filesystem::create_directory(w.at("logo.txt")); },
       "logo.txt not read: a folder, not a file" + noLogo, true},
      {"the 3-D model a named pipe with no writer",
       [](const TempFolder& w) { ASSERT_EQ(mkfifo(w.at("zqinst.DXF").c_str(), 0600), 0); },
       "zqinst.DXF not read: a named pipe, not a file: no 3-D model", true},
      {"a binary settings file",
       [](const TempFolder& w) {
         w.write("Veltrane.ini", std::string("\x01\x02\xFF\xFEgarbage\x00\x10", 13));
       },
       "settings not read: Veltrane.ini: no settings in it (damaged, or not a text file); the "
       "defaults are used, the file is left as it is",
       false},
      // Cut inside "Off" by a power loss, and a value holding control bytes:
      // the switch keeps its value, the other lines count.
      {"a settings file with a cut and a damaged line",
       [](const TempFolder& w) {
         w.write("Veltrane.ini",
                 "[Display]\r\nShowFIX=On\r\nMinRwyLen=25\x01\x1B\r\nShowVOR=Off\r\n"
                 "DisableTCAS=O");
       },
       "settings read: Veltrane.ini: the cut line \"DisableTCAS=O\" and the line with control "
       "bytes \"MinRwyLen=25\\x01\\x1B\" left out (damaged); the other lines are used and the "
       "file is rewritten whole at exit",
       true,
       {"ShowFIX=On", "ShowVOR=Off", "MinRwyLen= 0", "DisableTCAS=Off"}},
  };
  // The shipped display font, and its private copy beside it, each met as
  // what is no file: passed over with a line (the installed face drawn in
  // its place), never waited on, and left as it stands.
  struct NoFile {
    const char* kind;
    const char* read;   // what a read of it says
    const char* write;  // what a write over it says
    const char* own;    // what the program's own copy over it says
    void (*make)(const std::string& path);
    bool (*stands)(const std::string& path);
  };
  static const NoFile kNoFiles[] = {
      {"a named pipe", "a named pipe, not a file", "a named pipe, not a file",
       "a named pipe, not a file",
       [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       [](const std::string& p) {
         struct stat st;
         return lstat(p.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
       }},
      {"a link to a device", "a device, not a file", "a device, not a file", "a link, not a file",
       [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       [](const std::string& p) {
         std::error_code ec;
         return std::filesystem::read_symlink(p, ec) == "/dev/zero";
       }},
      {"a folder", "a folder, not a file", "a folder, not a file", "a folder, not a file",
       [](const std::string& p) { std::filesystem::create_directory(p); },
       [](const std::string& p) { return std::filesystem::is_directory(p); }},
      {"a link to a folder", "a folder, not a file", "a folder, not a file", "a link, not a file",
       [](const std::string& p) {
         std::filesystem::create_directory(p + ".d");
         std::filesystem::create_symlink(p + ".d", p);
       },
       [](const std::string& p) {
         std::error_code ec;
         return std::filesystem::read_symlink(p, ec) == p + ".d" &&
                std::filesystem::is_directory(p);
       }},
  };
  const std::string shippedFont = std::string(VT_SOURCE_DIR) + "/data/duvad.ttf";
  for (const NoFile& k : kNoFiles) {
    cases.push_back({std::string("pfd.dat ") + k.kind,
                     [&k, shippedFont](const TempFolder& w) {
                       std::filesystem::copy_file(shippedFont, w.at("duvad.ttf"));
                       k.make(w.at("pfd.dat"));
                     },
                     std::string("pfd.dat not written: ") + k.own +
                         "; left as it is, the font is read from duvad.ttf",
                     true,
                     {},
                     [&k](const TempFolder& w) {
                       EXPECT_TRUE(k.stands(w.at("pfd.dat")));
                       const auto lines = LogMessages(w.read("Veltrane.log"));
                       EXPECT_EQ(Count(lines, "font loaded OK"), 1u);
                     }});
    cases.push_back({std::string("duvad.ttf ") + k.kind,
                     [&k](const TempFolder& w) { k.make(w.at("duvad.ttf")); },
                     std::string("duvad.ttf not read: ") + k.read,
                     true,
                     {},
                     [&k](const TempFolder& w) {
                       EXPECT_TRUE(k.stands(w.at("duvad.ttf")));
                       const auto lines = LogMessages(w.read("Veltrane.log"));
                       EXPECT_EQ(Count(lines, "font installed"), 1u);
                     }});
  }
  // The private copy is the program's own: a link at its name (to a
  // user's file, or to nothing in another folder) is never written through
  // nor removed at exit, and the font is read from duvad.ttf itself.
  for (const bool dangling : {false, true}) {
    cases.push_back(
        {std::string("pfd.dat a link to ") + (dangling ? "nothing" : "a user's file"),
         [shippedFont, dangling](const TempFolder& w) {
           std::filesystem::copy_file(shippedFont, w.at("duvad.ttf"));
           w.write("mine/keep.txt", "keepme");
           std::filesystem::create_symlink(dangling ? "mine/gone.txt" : "mine/keep.txt",
                                           w.at("pfd.dat"));
         },
         "pfd.dat not written: a link, not a file; left as it is, the font is read from duvad.ttf",
         true,
         {},
         [dangling](const TempFolder& w) {
           std::error_code ec;
           EXPECT_EQ(std::filesystem::read_symlink(w.at("pfd.dat"), ec),
                     dangling ? "mine/gone.txt" : "mine/keep.txt");
           EXPECT_EQ(w.read("mine/keep.txt"), "keepme");
           EXPECT_FALSE(std::filesystem::exists(w.at("mine/gone.txt")));
           const auto lines = LogMessages(w.read("Veltrane.log"));
           EXPECT_EQ(Count(lines, "font loaded OK"), 1u);
         }});
  }
  // The private font's companion removed at exit goes only as the
  // program's own file: a link at its name stays, as at pfd.dat.
  for (const bool link : {true, false}) {
    cases.push_back({std::string("kzd.dat ") + (link ? "a link to a user's file" : "a file"),
                     [shippedFont, link](const TempFolder& w) {
                       std::filesystem::copy_file(shippedFont, w.at("duvad.ttf"));
                       w.write("mine/keep.txt", "keepme");
                       if (link)
                         std::filesystem::create_symlink("mine/keep.txt", w.at("kzd.dat"));
                       else
                         w.write("kzd.dat", "left by an older run");
                     },
                     "font loaded OK",
                     true,
                     {},
                     [link](const TempFolder& w) {
                       std::error_code ec;
                       EXPECT_EQ(std::filesystem::read_symlink(w.at("kzd.dat"), ec),
                                 link ? "mine/keep.txt" : "");
                       EXPECT_EQ(w.read("kzd.dat"), link ? "keepme" : "<missing>");
                       EXPECT_EQ(w.read("mine/keep.txt"), "keepme");
                     }});
  }
  // An empty display font is passed over for the installed face as what
  // is no file is, and said as it is.
  cases.push_back({"duvad.ttf empty", [](const TempFolder& w) { w.write("duvad.ttf", ""); },
                   "duvad.ttf not read: empty (0 bytes)", true, {}, [](const TempFolder& w) {
                     EXPECT_EQ(w.read("duvad.ttf"), "");
                     const auto lines = LogMessages(w.read("Veltrane.log"));
                     EXPECT_EQ(Count(lines, "font installed"), 1u);
                   }});
  cases.push_back(
      {"duvad.ttf a link to nothing",
       [](const TempFolder& w) {
         std::filesystem::create_symlink("gone/duvad.ttf", w.at("duvad.ttf"));
       },
       "duvad.ttf not read: a link to nothing, not a file",
       true,
       {},
       [](const TempFolder& w) { EXPECT_TRUE(std::filesystem::is_symlink(w.at("duvad.ttf"))); }});
  // The settings file's temporary name is the program's own too: what
  // stands there is left, and the settings are saved all the same.
  for (const NoFile& k : kNoFiles) {
    if (std::string(k.kind) == "a link to a device") continue;
    cases.push_back({std::string("oVeltrane.ini ") + k.kind,
                     [&k](const TempFolder& w) { k.make(w.at("oVeltrane.ini")); },
                     std::string("oVeltrane.ini: ") + k.own +
                         "; left as it is, Veltrane.ini is written without it",
                     true,
                     {},
                     [&k](const TempFolder& w) { EXPECT_TRUE(k.stands(w.at("oVeltrane.ini"))); }});
  }
  struct Run {
    std::unique_ptr<TempFolder> work;
    std::unique_ptr<ProgramProcess> process;
    bool signalled = false;
  };
  TempFolder ipc, logs;  // an empty runtime folder: no simulator
  std::vector<Run> runs;
  // All at once, each in its own folder: the logo takes nine seconds.
  for (const Case& c : cases) {
    Run r;
    r.work = std::make_unique<TempFolder>();
    PrepareWorkingFolder(*r.work, "Veltrane");
    c.prepare(*r.work);
    r.process = std::make_unique<ProgramProcess>(
        std::string(VT_BIN_DIR) + "/Veltrane", std::vector<std::string>{}, r.work->path(),
        std::vector<std::string>{"SDL_VIDEODRIVER=offscreen", "VELTRANE_IPC_DIR=" + ipc.path()},
        logs.at(c.name));
    ASSERT_TRUE(r.process->started());
    runs.push_back(std::move(r));
  }
  // The map is shown once the map lists are built ("opt"), which waits for
  // the end of the logo phase; then the user closes the program.
  const bool allEnded = vt_test::WaitUntil(
      [&] {
        bool all = true;
        for (Run& r : runs) {
          if (!r.signalled) {
            const auto lines = LogMessages(r.work->read("Veltrane.log"));
            if (Count(lines, "opt") > 0) {
              r.process->Signal(SIGTERM);
              r.signalled = true;
            }
          }
          all = r.process->Poll().ended && all;
        }
        return all;
      },
      kPatience);
  ASSERT_TRUE(allEnded) << "a run never reached the map";
  for (size_t i = 0; i < runs.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const TempFolder& work = *runs[i].work;
    const auto end = runs[i].process->Poll();
    EXPECT_TRUE(end.exited && end.code == 0) << logs.read(c.name);
    const auto lines = LogMessages(work.read("Veltrane.log"));
    EXPECT_EQ(Count(lines, c.line), 1u) << work.read("Veltrane.log");
    const std::string ini = work.read("Veltrane.ini");
    if (c.settingsSaved) {
      EXPECT_EQ(ini.rfind("[Veltrane INI file]", 0), 0u) << ini.substr(0, 80);
      for (const std::string& l : c.savedLines)
        EXPECT_NE(ini.find("\r\n" + l + "\r\n"), std::string::npos) << l << "\n" << ini;
    } else {
      EXPECT_EQ(ini, binaryIni);
    }
    if (c.check) c.check(work);
  }
}

}  // namespace
