#include "app/core/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/core/file_checks.h"
#include "app/core/run_log.h"
#include "app/core/run_log_state.h"
#include "app/core/settings_keys.h"
#include "app/core/settings_read_state.h"
#include "app/core/settings_record.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "tests/support/disk_full.h"
#include "tests/support/immutable_file.h"
#include "tests/support/temp_folder.h"

namespace {

using vt_test::TempFolder;

std::string Fixture(const std::string& name) {
  std::string bytes;
  FILE* f = std::fopen((std::string(VT_FIXTURES) + "/settings/" + name).c_str(), "rb");
  if (!f) return "<missing fixture>";
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  std::fclose(f);
  return bytes;
}

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsState();
    CurrentPage.clear();
    BaseName = "Veltrane";
  }
  void TearDown() override {
    ResetSettingsState();
    CurrentPage.clear();
  }
  std::string Log() const { return dir_.read(RunLogFileName()); }
  TempFolder dir_{/*enter=*/true};
};

// ---- Reading -------------------------------------------------------------

TEST_F(SettingsFile, OddLinesAreReadAsTheFileRulesSay) {
  struct Row {
    const char* name;
    std::string text;
    std::function<void()> before;  // state the line must change (or not)
    std::function<void()> check;
  } rows[] = {
      {"empty value is yes", "ShowMap=", [] { Settings.ShowMap = false; },
       [] { EXPECT_TRUE(Settings.ShowMap); }},
      {"bare key is yes", "showmap", [] { Settings.ShowMap = false; },
       [] { EXPECT_TRUE(Settings.ShowMap); }},
      {"blanks around = and Yes in capitals", "   ShowMap  =  Yes  ",
       [] { Settings.ShowMap = false; }, [] { EXPECT_TRUE(Settings.ShowMap); }},
      {"part of yeson: es", "showmap=es", [] { Settings.ShowMap = false; },
       [] { EXPECT_TRUE(Settings.ShowMap); }},
      {"1 is no", "showmap=1", [] { Settings.ShowMap = true; },
       [] { EXPECT_FALSE(Settings.ShowMap); }},
      {"true is no", "showmap=true", [] { Settings.ShowMap = true; },
       [] { EXPECT_FALSE(Settings.ShowMap); }},
      {"comment holding a key", "  ;showmap=off", [] { Settings.ShowMap = true; },
       [] { EXPECT_TRUE(Settings.ShowMap); }},
      {"tab before the key is not a blank", "\tshowmap=off", [] { Settings.ShowMap = true; },
       [] { EXPECT_TRUE(Settings.ShowMap); }},
      {"unknown key and section ignored", "[Display]\r\nshowmaps=off\r\nDisplay",
       [] { Settings.ShowMap = true; }, [] { EXPECT_TRUE(Settings.ShowMap); }},
      {"later line wins, any section", "[Menus]\r\nzoom=-100\r\n[Other]\r\nZOOM=-300", [] {},
       [] { EXPECT_EQ(Settings.Zoom, -300); }},
      {"LF alone ends a line as CR LF does", "showname=on\nshowfix=on\r\n",
       [] { Settings.ShowName = Settings.ShowFIX = false; },
       [] {
         EXPECT_TRUE(Settings.ShowName);
         EXPECT_TRUE(Settings.ShowFIX);
       }},
      {"value holding =", "LocationName = a=b ", [] {}, [] { EXPECT_EQ(LocationName, "a=b"); }},
      {"text comes back lower case", "LocationName=KASMOOR Field", [] {},
       [] { EXPECT_EQ(LocationName, "kasmoor field"); }},
      {"Windows-1252 capitals lowered", "SimulatorName=\xC4LTER", [] {},
       [] { EXPECT_EQ(SimulatorName, "\xE4lter"); }},
      {"number with trailing text", "MinRwyLen=2500ft", [] {}, [] { EXPECT_EQ(MinRwyLen, 2500); }},
      {"number without digits is 0", "MinRwyLen=long", [] { MinRwyLen = 9; },
       [] { EXPECT_EQ(MinRwyLen, 0); }},
      {"half goes to the even neighbour down", "MinRwyLen=1500.5", [] {},
       [] { EXPECT_EQ(MinRwyLen, 1500); }},
      {"half goes to the even neighbour up", "MinRwyLen=1501.5", [] {},
       [] { EXPECT_EQ(MinRwyLen, 1502); }},
      {"zoom beyond 2000 becomes -2000", "Zoom=-2500", [] {},
       [] { EXPECT_EQ(Settings.Zoom, -2000); }},
      {"positive zoom beyond 2000 becomes -2000", "Zoom=2500", [] {},
       [] { EXPECT_EQ(Settings.Zoom, -2000); }},
      {"zoom 1500 stays", "Zoom=1500", [] {}, [] { EXPECT_EQ(Settings.Zoom, 1500); }},
      {"font size is a single", "FontSize=1.1", [] {}, [] { EXPECT_EQ(Settings.FontSize, 1.1f); }},
      {"record flag yes is -1", "ShowMap=on", [] {}, [] { EXPECT_EQ(Settings.ShowMap.raw(), -1); }},
      {"1-or-0 switch yes is 1", "AircraftTarget=on", [] {},
       [] { EXPECT_EQ(Settings.AircraftTarget.raw(), 1); }},
      {"1-or-0 switch no is 0", "AircraftTarget=off",
       [] { Settings.AircraftTarget = Switch16::FromFile(-1); },
       [] { EXPECT_EQ(Settings.AircraftTarget.raw(), 0); }},
      {"double flag yes is -1", "CommandbarFactor=on", [] {},
       [] { EXPECT_EQ(CommandbarFactor, -1.0); }},
      {"double flag no is 0", "CommandbarFactor=off", [] { CommandbarFactor = 1.0; },
       [] { EXPECT_EQ(CommandbarFactor, 0.0); }},
      {"ScreenSelect 0 is not stored", "ScreenSelect=0", [] { ScreenSelect = 7000; },
       [] { EXPECT_EQ(ScreenSelect, 7000); }},
      {"ScreenSelect stored when not 0", "ScreenSelect=9600", [] {},
       [] { EXPECT_EQ(ScreenSelect, 9600); }},
      {"iCommandY is never read", "iCommandY=55", [] { CommandbarY = 7; },
       [] { EXPECT_EQ(CommandbarY, 7); }},
      {"AtaType kept lower case", "AtaType=CR2", [] {}, [] { EXPECT_EQ(AtaType, "cr2"); }},
      {"empty AtaType becomes 320", "AtaType=", [] { AtaType = "737"; },
       [] { EXPECT_EQ(AtaType, "320"); }},
      {"LastScreen upper case", "LastScreen=map", [] {}, [] { EXPECT_EQ(LastScreen, "MAP"); }},
      {"LastScreen position is MAIN", "LastScreen=Position Set", [] {},
       [] { EXPECT_EQ(LastScreen, "MAIN"); }},
      {"LastScreen with fsc connect", "LastScreen=my fsc Connect page", [] {},
       [] { EXPECT_EQ(LastScreen, "FSC CONNECT"); }},
      {"logger channel upper case", "log3=  n1 left  ", [] {},
       [] { EXPECT_EQ(LogChannel[3], "N1 LEFT"); }},
      {"read-only keys", "font=Courier New\r\ndisablevoice=yes", [] {},
       [] {
         EXPECT_EQ(FontName, "courier new");
         EXPECT_TRUE(DisableVoice);
       }},
      {"3dButton names ThreeDButton", "3DBUTTON=off", [] { ThreeDButton = true; },
       [] { EXPECT_FALSE(ThreeDButton); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ResetSettingsState();
    r.before();
    ReadIniText(r.text);
    r.check();
  }
}

TEST_F(SettingsFile, NumbersTooLargeForTheirFieldAreLimitedAndLogged) {
  struct Row {
    const char* name;
    std::string text;
    std::function<void()> check;
    const char* logged;
  } rows[] = {
      {"16-bit above", "FillSequence=99999", [] { EXPECT_EQ(FillSequence, 32767); },
       "FillSequence=99999 out of range, set to 32767"},
      {"16-bit below", "FontSmooth=-40000", [] { EXPECT_EQ(Settings.FontSmooth, -32768); },
       "FontSmooth=-40000 out of range, set to -32768"},
      {"32-bit above", "FillRate=1e12", [] { EXPECT_EQ(FillRate, INT32_MAX); },
       "FillRate=1000000000000 out of range, set to 2147483647"},
      {"32-bit below", "Left=-3000000000", [] { EXPECT_EQ(Settings.Left, INT32_MIN); },
       "Left=-3000000000 out of range, set to -2147483648"},
      {"single above", "FontSize=1e39", [] { EXPECT_EQ(Settings.FontSize, FLT_MAX); },
       "FontSize=1E+39 out of range, set to 3.402823E+38"},
      {"beyond a Double, into 32 bits", "MinRwyLen=-1e999", [] { EXPECT_EQ(MinRwyLen, INT32_MIN); },
       "MinRwyLen=-1e999 out of range, set to -2147483648"},
      {"beyond a Double, into a Double", "CommandX=2e400", [] { EXPECT_EQ(CommandX, DBL_MAX); },
       "CommandX=2e400 out of range, set to 1.79769313486232E+308"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TempFolder dir(/*enter=*/true);
    ResetSettingsState();
    ReadIniText(r.text + "\r\nShowMap=on");
    r.check();
    EXPECT_TRUE(Settings.ShowMap) << "lines after it are still read";
    std::string log = dir.read(RunLogFileName());
    EXPECT_NE(log.find(std::string("ini ") + r.logged), std::string::npos) << log;
  }
}

TEST_F(SettingsFile, AtaTypeCopiesItsFailureTablesIntoPlace) {
  dir_.write("configs/ataCR2.txt", "cr2 table");
  dir_.write("configs/ataCR2desc.txt", "cr2 descriptions");
  dir_.write("configs/ata.txt", "old table");
  ReadIniText("AtaType=CR2");
  EXPECT_EQ(dir_.read("configs/ata.txt"), "cr2 table");
  EXPECT_EQ(dir_.read("configs/atadesc.txt"), "cr2 descriptions");

  ReadIniText("AtaType=737");  // no tables for this type: the old ones stay
  EXPECT_EQ(AtaType, "737");
  EXPECT_EQ(dir_.read("configs/ata.txt"), "cr2 table");
}

TEST_F(SettingsFile, FileIsReadWhenPresentAndAnUnreadableOneCountsAsMissing) {
  Settings.ShowMap = false;
  EXPECT_FALSE(ReadIniFile());

  dir_.write("veltrane.INI", "[Display]\r\nShowMap=On\r\n");  // any case of the name
  EXPECT_TRUE(ReadIniFile());
  EXPECT_TRUE(Settings.ShowMap);

  TempFolder other(/*enter=*/true);
  other.write("Veltrane.ini/x", "a folder in the file's place");
  EXPECT_FALSE(ReadIniFile());
  EXPECT_NE(other.read(RunLogFileName())
                .find("settings not read: Veltrane.ini: not a file; the defaults are used, the "
                      "file is left as it is"),
            std::string::npos);
}

// A settings file that cannot be used is said in one line (what, why, what
// stays), and is not marked as read, so the exit leaves it as it is: one in
// another encoding still holds the user's settings.
TEST_F(SettingsFile, AFileThatCannotBeUsedIsSaidOnceAndLeftAsItIs) {
  const std::string tail = "; the defaults are used, the file is left as it is";
  std::string utf16;
  for (char c : std::string("[Display]\r\nZoom=-700\r\n")) utf16 += std::string{c, '\0'};
  struct Case {
    const char* name;
    std::string bytes;
    std::string line;
  } cases[] = {
      {"over the limit of 1 MiB", std::string((1 << 20) + 1, 'z'),
       "settings not read: Veltrane.ini: 1048577 bytes, more than the 1048576 of a "
       "configuration file" +
           tail},
      {"binary", std::string("\x01\x02\xFF\xFEgarbage\x00\x10", 13),
       "settings not read: Veltrane.ini: no settings in it (damaged, or not a text file)" + tail},
      {"saved as UTF-16", utf16,
       "settings not read: Veltrane.ini: no settings in it (damaged, or not a text file)" + tail},
      {"more lines with control bytes than without",
       "ShowMap=Off\r\n\x89PNG\x1A\r\n\x01\x02\xFF\r\n",
       "settings not read: Veltrane.ini: no settings in it (damaged, or not a text file)" + tail},
      {"text without a key or a section", "this is not\r\na settings file\r\n",
       "settings not read: Veltrane.ini: no settings in it (damaged, or not a text file)" + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder work(/*enter=*/true);
    work.write("Veltrane.ini", c.bytes);
    SettingsFileRead = false;
    EXPECT_FALSE(ReadIniFile());
    EXPECT_FALSE(SettingsFileRead);  // the exit does not write it
    const std::string log = work.read(RunLogFileName());
    EXPECT_EQ(log.substr(std::min<size_t>(18, log.size())), c.line + "\r\n") << log;
    EXPECT_EQ(work.read("Veltrane.ini"), c.bytes);
  }
}

std::vector<std::pair<std::string, std::string>> Snapshot();

// A power loss during a save can leave a good file with NUL bytes where
// its end (or a stretch of it) never reached the disk, and its last line
// cut inside a value; other damage leaves control bytes in a line. The
// lines that read whole are the user's settings: they are used, one line
// says what was left out, and the exit writes the file whole, with the
// values the damaged lines did not change. A value a user's editor wrote
// (UTF-8 or Windows-1252) comes back in lower case with its letters.
TEST_F(SettingsFile, ADamagedFileKeepsTheSettingsThatReadWhole) {
  const std::string good =
      "[Veltrane INI file]\r\n[Build 154]\r\n\r\n[Display]\r\n"
      "ShowMap=Off\r\nZoom=-700\r\n";
  const std::string nul(1, '\0');
  // The instructor edition's file (its [Instructor] texts included), with
  // LocationName damaged; what the other 68 keys give, read undamaged.
  std::string many = Fixture("zqInst.ini");
  const std::string location = "LocationName=kasmoor\r\n";
  ASSERT_NE(many.find(location), std::string::npos);
  many.erase(many.find(location), location.size());
  ResetSettingsState();
  ReadIniText(many);
  const auto manyRead = Snapshot();
  many.insert(many.find("zqVideoServer="), "LocationName=Ka\x01\x1Bsm\x7Fir\r\n");

  // The good lines read, and no switch turned on by a cut "Off" or a cut
  // key read as a bare "yes".
  const auto goodKept = [] {
    EXPECT_FALSE(Settings.ShowMap);
    EXPECT_EQ(Settings.Zoom, -700);
    EXPECT_FALSE(DisableTCAS);
    EXPECT_FALSE(Settings.ShowRose);
    EXPECT_FALSE(Settings.AircraftHeading);
  };
  struct Row {
    const char* name;
    std::string bytes;
    std::string leftOut;  // as the run-log line names it; "" when nothing is
    std::function<void()> check;
    std::string savedLine = {};  // a line of the file written at exit
    std::string location = {};   // LocationName read
  } rows[] = {
      {"trailing NULs after the last line end", good + std::string(4096, '\0'), "4096 NUL bytes",
       goodKept},
      {"a line of NULs with its line end", good + std::string(512, '\0') + "\r\n", "512 NUL bytes",
       goodKept},
      {"a stretch of NULs between good lines",
       "[Display]\r\nShowMap=Off\r\n" + std::string(100, '\0') + "\r\nZoom=-700\r\n",
       "100 NUL bytes", goodKept},
      {"the last line cut by NULs", good + "LocationName=Kasm" + std::string(300, '\0'),
       "300 NUL bytes and the cut line \"LocationName=Kasm\"", goodKept},
      {"a cut key without a value at the end", good + "Zoom=", "the cut line \"Zoom=\"", goodKept},
      {"a cut key without = at the end", good + "DisableTCAS", "the cut line \"DisableTCAS\"",
       goodKept},
      {"nothing but NULs", std::string(2048, '\0'), "2048 NUL bytes",
       [] {
         EXPECT_TRUE(Settings.ShowMap);
         EXPECT_EQ(Settings.Zoom, -200);
       }},
      // "O" is a part of "yeson": read, it would switch each of them on.
      {"DisableTCAS cut inside Off", good + "DisableTCAS=O", "the cut line \"DisableTCAS=O\"",
       goodKept, "DisableTCAS=Off\r\n"},
      {"ShowRose cut inside Off", good + "ShowRose=O", "the cut line \"ShowRose=O\"", goodKept,
       "ShowRose=Off\r\n"},
      {"AircraftHeading cut inside Off", good + "  AircraftHeading = o",
       "the cut line \"  AircraftHeading = o\"", goodKept, "AircraftHeading=Off\r\n"},
      {"a number cut after its sign", good + "Zoom=-", "the cut line \"Zoom=-\"", goodKept,
       "Zoom=-700\r\n"},
      {"a number cut inside its exponent", good + "Zoom=-7E", "the cut line \"Zoom=-7E\"", goodKept,
       "Zoom=-700\r\n"},
      {"a whole switch word on the unended last line", good + "AircraftHeading=Yes", "",
       [] { EXPECT_TRUE(Settings.AircraftHeading); }, "AircraftHeading=On\r\n"},
      {"a whole number on the unended last line", good + "Zoom=-350", "",
       [] { EXPECT_EQ(Settings.Zoom, -350); }, "Zoom=-350\r\n"},
      {"a text on the unended last line is whole as it stands", good + "LocationName=Kasmoor Fie",
       "", goodKept, "LocationName=kasmoor fie\r\n", "kasmoor fie"},
      {"a control byte in one value of 69", many,
       "the line with control bytes \"LocationName=Ka\\x01\\x1Bsm\\x7Fir\"",
       [&] { EXPECT_EQ(Snapshot(), manyRead); }, "LocationName=\r\n"},
      {"a garbage tail after the last line", good + std::string("\x1F\x8B\x08\x00garbage", 11),
       "1 NUL byte and the line with control bytes \"\\x1F\xE2\x80\xB9\\x08garbage\"", goodKept},
      {"a UTF-8 value", good + "LocationName=K\xC3\xA4sm\xC3\xAFr \xCE\xA9\r\n", "", goodKept,
       "LocationName=k\xC3\xA4sm\xC3\xAFr \xCF\x89\r\n", "k\xC3\xA4sm\xC3\xAFr \xCF\x89"},
      {"a Windows-1252 value", good + "LocationName=K\xC4SM\xCFR \xD8\r\n", "", goodKept,
       "LocationName=k\xE4sm\xEFr \xF8\r\n", "k\xE4sm\xEFr \xF8"},
      // A value cut inside a UTF-8 letter is left out as a cut number is: read
      // as Windows-1252 it came back "k\xE3\xA4sm\xE3", its a-umlaut turned
      // into two other letters.
      {"a UTF-8 value cut after the first byte of a two-byte letter",
       good + "LocationName=K\xC3\xA4sm\xC3", "the cut line \"LocationName=K\xC3\xA4sm\"", goodKept,
       "LocationName=\r\n"},
      {"a UTF-8 value cut after the first byte of a three-byte letter",
       good + "LocationName=K\xC3\xA4sm\xE2", "the cut line \"LocationName=K\xC3\xA4sm\"", goodKept,
       "LocationName=\r\n"},
      {"a UTF-8 value cut after the second byte of a three-byte letter",
       good + "LocationName=K\xC3\xA4sm\xE2\x82", "the cut line \"LocationName=K\xC3\xA4sm\"",
       goodKept, "LocationName=\r\n"},
      {"a UTF-8 value whole on the unended last line", good + "LocationName=K\xC3\xA4sm\xC3\x96",
       "", goodKept, "LocationName=k\xC3\xA4sm\xC3\xB6\r\n", "k\xC3\xA4sm\xC3\xB6"},
      {"a Windows-1252 value on the unended last line ends in a letter",
       good + "LocationName=Caf\xC9", "", goodKept, "LocationName=caf\xE9\r\n", "caf\xE9"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TempFolder work(/*enter=*/true);
    work.write("Veltrane.ini", r.bytes);
    ResetSettingsState();
    BaseName = "Veltrane";
    InstructorStation = true;  // the edition that writes LocationName
    Settings.ShowMap = true;
    Settings.Zoom = -200;
    Settings.ShowRose = Settings.AircraftHeading = false;
    EXPECT_TRUE(ReadIniFile());
    EXPECT_TRUE(SettingsFileRead);  // the exit rewrites it
    r.check();
    EXPECT_EQ(LocationName, r.location);
    const std::string log = work.read(RunLogFileName());
    if (r.leftOut.empty()) {
      EXPECT_EQ(log, "<missing>");
    } else {
      EXPECT_NE(log.find("settings read: Veltrane.ini: " + r.leftOut + " left out"),
                std::string::npos)
          << log;
      EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }

    ASSERT_TRUE(SaveIni({.logoDone = true}));
    const std::string saved = work.read("Veltrane.ini");
    EXPECT_EQ(saved.find(nul), std::string::npos);
    EXPECT_EQ(saved, BuildIniText({.logoDone = true}));
    if (!r.savedLine.empty()) {
      EXPECT_NE(saved.find("\n" + r.savedLine), std::string::npos) << saved;
    }
  }
  ResetSettingsState();
}

// A save stopped part-way (the program killed while it writes) leaves its
// temporary files beside the settings files. The next start removes them
// before it reads the files, and so does the next save; files that only
// look like them stay, and the settings file is read as it was.
TEST_F(SettingsFile, WhatAnInterruptedSaveLeftGoesAtTheNextStartOrSave) {
  const std::vector<std::string> left = {
      ".Veltrane.ini.tmpAb12Cd",   // a write of the settings file itself
      ".oVeltrane.ini.tmpXy34Zq",  // a write of its temporary file
      "oVeltrane.ini",             // stopped before the last rename
      ".Veltrane.Set.tmpQq56Rr",   // a write of the record file
      ".Other.ini.tmpAbCdEf",      // another file's, in the folder saved into
  };
  const std::vector<std::string> kept = {
      ".Veltrane.ini.tmpAB", "Veltrane.ini.tmpAbCdEf", ".Other.ini.tmpAbCdE",
      "ooVeltrane.ini",      ".Veltrane.ini.bak",
  };
  struct Case {
    const char* name;
    std::function<void()> run;
    const char* logged;  // a line the run log holds afterwards
  } cases[] = {
      {"next start",
       [] {
         RemoveLeftTemporariesOfSaves();
         ReadSettingsRecord();
         ReadIniFile();
       },
       "oVeltrane.ini of an interrupted save removed; Veltrane.ini is read as it is"},
      {"next save",
       [] {
         ASSERT_TRUE(SaveIni({.logoDone = true}));
         ASSERT_TRUE(WriteSettingsRecord());
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder work(/*enter=*/true);
    work.write("Veltrane.ini", "[Display]\r\nZoom=-700\r\n");
    for (const std::string& n : left) work.write(n, "[Display]\r\nZoom=-");
    for (const std::string& n : kept) work.write(n, "keep");
    c.run();
    for (const std::string& n : left) EXPECT_EQ(work.read(n), "<missing>") << n;
    for (const std::string& n : kept) EXPECT_EQ(work.read(n), "keep") << n;
    EXPECT_NE(work.read("Veltrane.ini"), "<missing>");
    const std::string log = work.read(RunLogFileName());
    if (c.logged) {
      EXPECT_NE(log.find(c.logged), std::string::npos) << log;
      EXPECT_NE(log.find("Veltrane.ini: 1 temporary file of an interrupted save removed"),
                std::string::npos)
          << log;
      EXPECT_EQ(Settings.Zoom, -700);  // the settings file as it was
    }
  }
}

TEST_F(SettingsFile, BackupIsCopiedOnlyWhenTheFileIsMissing) {
  // nullptr: no such file. An empty file counts as missing.
  struct Row {
    const char* name;
    const char* ini;
    const char* bni;
    bool copied;
    const char* iniAfter;
  } rows[] = {
      {"only the backup", nullptr, "backup", true, "backup"},
      {"both", "current", "backup", false, "current"},
      {"only the file", "current", nullptr, false, "current"},
      {"neither", nullptr, nullptr, false, "<missing>"},
      {"an empty file and the backup", "", "backup", true, "backup"},
      {"an empty backup", nullptr, "", false, "<missing>"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TempFolder dir(/*enter=*/true);
    if (r.ini) dir.write("Veltrane.ini", r.ini);
    if (r.bni) dir.write("Veltrane.bni", r.bni);
    EXPECT_EQ(RestoreIniFromBackup(), r.copied);
    EXPECT_EQ(dir.read("Veltrane.ini"), r.iniAfter);
    if (r.bni) {
      EXPECT_EQ(dir.read("Veltrane.bni"), r.bni);
    }
  }
}

// ---- Writing -------------------------------------------------------------

TEST(SettingsRemark, RemarksAreWrappedIntoPiecesOfAboutThirtyCharacters) {
  const std::string p(30, ' ');
  struct Row {
    const char* name;
    const char* text;
    std::vector<std::string> pieces;
  } rows[] = {
      {"short text whole, no trailing blank", "Map Zoom", {"Map Zoom"}},
      {"exactly 20 characters whole", "Autohide of Toolbar.", {"Autohide of Toolbar."}},
      {"21 characters get a trailing blank", "Map Display Font Size", {"Map Display Font Size "}},
      {"three lines",
       "Forces Instructor into full screen mode (not transparent on top of map)",
       {"Forces Instructor into full screen ", "mode (not transparent on top of ", "map)"}},
      {"piece runs one word over",
       "Will use large scratchpad for mouse/touchscreen entry",
       {"Will use large scratchpad for mouse/touchscreen ", "entry"}},
      {"trailing blanks removed first", "Smoothes Font     ", {"Smoothes Font"}},
      {"one long word",
       "abcdefghijklmnopqrstuvwxyz0123456789",
       {"abcdefghijklmnopqrstuvwxyz0123456789 "}},
      {"empty text still writes a line", "", {""}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string expect;
    for (const std::string& piece : r.pieces) expect += p + "/ " + piece + "\r\n";
    std::string out;
    IniRemark(out, r.text);
    EXPECT_EQ(out, expect);
  }
}

TEST(SettingsValue, FlagsAreOnOrOff) {
  EXPECT_EQ(SaveValue(true), "On");
  EXPECT_EQ(SaveValue(false), "Off");
  EXPECT_EQ(SaveValue(-1.0), "On");
  EXPECT_EQ(SaveValue(0.5), "On");
  EXPECT_EQ(SaveValue(0.0), "Off");
}

// The settings both golden files were worked out from.
void KnownSettings() {
  SetDisplayDefaults(Settings);
  AllowSetFrq = CommandView = PhaseMonitor = ThreeDButton = true;
  MenuX = 0.25;
  MenuY = -10;
  MenuZ = -390;
  iMenuX = iMenuY = 0;
  iMenuZ = -390;
  iMenuXFull = iMenuYFull = 0;
  iMenuZFull = -330;
  CommandY = -230;
  CommandZ = -390;
  MinRwyLen = 1500;
  InhibitMenus = "map fail";
  LogChannel[1] = "IAS";
  LogChannel[2] = "ALT";
  Settings.FontSize = 1.5f;
  Settings.FontSmooth = 2;
  Settings.ShowAirp = true;
  Settings.Topmost = true;
  CommandbarFactor = 1.0;
  CommandbarY = 12.5;
  AtaType = "cr2";
  DisableTCAS = true;
  BackGroundWorld = true;
  FirstRun = 91;  // written as this build whatever it was
}

TEST_F(SettingsFile, MapEditionFileMatchesTheGoldenFileByteForByte) {
  KnownSettings();
  CurrentPage = "MAP";  // not written in this edition
  IniExitFacts facts{true, 1200, 300, false};
  ASSERT_TRUE(SaveIni(facts));
  EXPECT_EQ(dir_.read("Veltrane.ini"), Fixture("Veltrane.ini"));
  EXPECT_EQ(dir_.read("oVeltrane.ini"), "<missing>");
}

TEST_F(SettingsFile, InstructorEditionFileMatchesTheGoldenFileByteForByte) {
  BaseName = "zqInst";
  InstructorStation = true;
  KnownSettings();
  DAVAzedede = true;  // InhibitMenus is then not written; its remark is
  SimulatorName = "sim one";
  LocationName = "kasmoor";
  ForceFlightFreeze = FullScreenMode = WeightKG = true;
  FillRate = 250;
  FillSequence = 2;
  CurrentPage = "MAP";
  IniExitFacts facts{true, 0, 7000, true};
  ASSERT_TRUE(SaveIni(facts));
  EXPECT_EQ(dir_.read("zqInst.ini"), Fixture("zqInst.ini"));
}

TEST_F(SettingsFile, LastScreenAndScreenSelectComeFromTheStateAtExit) {
  InstructorStation = true;
  struct Row {
    const char* name;
    std::string page;
    bool maximised;
    int32_t left;
    const char* lastScreenLine;
    std::string pageAfter;
    const char* screenSelectLine;
  } rows[] = {
      {"page kept", "MAP", false, 7000, "LastScreen=MAP\r\n", "MAP", "ScreenSelect= 0\r\n"},
      {"sessions not kept", "SESSIONS", true, 7000, "LastScreen=\r\n", "",
       "ScreenSelect= 7000\r\n"},
      {"flight model not kept", "FLIGHT MODEL", true, 5000, "LastScreen=\r\n", "",
       "ScreenSelect= 0\r\n"},
      {"part of the word list not kept", "PAD", true, 5001, "LastScreen=\r\n", "",
       "ScreenSelect= 5001\r\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CurrentPage = r.page;
    IniExitFacts facts{true, 0, r.left, r.maximised};
    ASSERT_TRUE(SaveIni(facts));
    std::string text = dir_.read("Veltrane.ini");
    EXPECT_NE(text.find(r.lastScreenLine), std::string::npos);
    EXPECT_NE(text.find(r.screenSelectLine), std::string::npos);
    EXPECT_EQ(CurrentPage, r.pageAfter);
  }
}

TEST_F(SettingsFile, NothingIsWrittenBeforeTheLogoPhaseEnds) {
  dir_.write("Veltrane.ini", "old settings");
  IniExitFacts facts;  // logoDone false
  EXPECT_FALSE(SaveIni(facts));
  EXPECT_EQ(dir_.read("Veltrane.ini"), "old settings");
  EXPECT_EQ(dir_.read("oVeltrane.ini"), "<missing>");
}

// The temporary name is the program's own: what someone else put there,
// or a file there that cannot be replaced, is left as it is, one line names
// it (not the settings file), and the settings are saved all the same.
TEST_F(SettingsFile, WhatStandsAtTheTemporaryNameIsLeftAndTheSaveGoesOn) {
  struct Row {
    const char* name;
    std::function<void(const TempFolder&)> make;
    std::function<bool(const TempFolder&)> untouched;
    const char* why;
    bool immutable = false;  // the file made is then made immutable
  } rows[] = {
      {"a named pipe",
       [](const TempFolder& d) { ASSERT_EQ(mkfifo(d.at("oVeltrane.ini").c_str(), 0600), 0); },
       [](const TempFolder& d) {
         struct stat st;
         return lstat(d.at("oVeltrane.ini").c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
       },
       "a named pipe, not a file"},
      {"a folder", [](const TempFolder& d) { d.write("oVeltrane.ini/x", "in the way"); },
       [](const TempFolder& d) { return d.read("oVeltrane.ini/x") == "in the way"; },
       "a folder, not a file"},
      {"a link to a user's file",
       [](const TempFolder& d) {
         d.write("mine.txt", "keepme");
         ASSERT_EQ(symlink("mine.txt", d.at("oVeltrane.ini").c_str()), 0);
       },
       [](const TempFolder& d) {
         std::error_code ec;
         return d.read("mine.txt") == "keepme" &&
                std::filesystem::read_symlink(d.at("oVeltrane.ini"), ec) == "mine.txt";
       },
       "a link, not a file"},
      {"a link into a missing folder",
       [](const TempFolder& d) {
         ASSERT_EQ(symlink("gone/oVeltrane.ini", d.at("oVeltrane.ini").c_str()), 0);
       },
       [](const TempFolder& d) {
         std::error_code ec;
         return std::filesystem::read_symlink(d.at("oVeltrane.ini"), ec) == "gone/oVeltrane.ini" &&
                !std::filesystem::exists(d.at("gone"));
       },
       "a link, not a file"},
      // An ordinary file no rename can replace (another owner's in a
      // sticky folder is refused alike, but not to root).
      {"an immutable file", [](const TempFolder& d) { d.write("oVeltrane.ini", "pinned"); },
       [](const TempFolder& d) { return d.read("oVeltrane.ini") == "pinned"; },
       "operation not permitted", true},
  };
  std::string notMade;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    LoggedOnce.clear();  // each row a run of its own
    TempFolder work(/*enter=*/true);
    work.write("Veltrane.ini", "old settings");
    r.make(work);
    std::unique_ptr<vt_test::ImmutableFile> pinned;
    if (r.immutable) {
      pinned = std::make_unique<vt_test::ImmutableFile>(work.at("oVeltrane.ini"));
      if (!pinned->Why().empty()) {
        notMade += std::string(r.name) + ": " + pinned->Why() + "; ";
        continue;
      }
    }
    // At the start too, the thing is not taken for a save's leftover.
    ReadIniFile();
    Settings.Zoom = -800;
    EXPECT_TRUE(SaveIni({true, 0, 0, false}));
    EXPECT_TRUE(r.untouched(work));
    EXPECT_EQ(work.read("Veltrane.ini"), BuildIniText({true, 0, 0, false}));
    const std::string log = work.read(RunLogFileName());
    EXPECT_NE(log.find(std::string("oVeltrane.ini: ") + r.why +
                       "; left as it is, Veltrane.ini is written without it"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("settings not saved"), std::string::npos) << log;
  }
  // The other rows have run; a row this machine cannot make is said.
  if (!notMade.empty()) GTEST_SKIP() << notMade;
}

// A disk full from the start: the settings file keeps its old contents, and
// its failed write is said on stderr, where the run log cannot take it.
TEST_F(SettingsFile, AFullDiskSaysTheFailedWriteOnStderr) {
  dir_.write("Veltrane.ini", "old settings");
  vt_test::StderrCapture capture;
  {
    vt_test::DiskFullAt full(0);
    EXPECT_FALSE(SaveIni(IniExitFacts{true, 0, 0, false}));
  }
  const std::string err = capture.Finish();
  EXPECT_EQ(dir_.read("Veltrane.ini"), "old settings");
  // The file-size limit stands for the full disk here: the system's words
  // differ ("no space left on device" there), the line is the same.
  EXPECT_NE(err.find("settings not saved: Veltrane.ini: file too large; the old file is kept"),
            std::string::npos)
      << err;
}

// Settings shared through a link stay shared: a save of the settings file
// or of the record writes the file the link names, whole, in that file's
// folder, and keeps the link. A link to what is no file is refused with its
// reason and left as it is.
TEST_F(SettingsFile, SavesThroughALinkWriteTheFileItNames) {
  struct File {
    const char* name;
    bool (*save)();
    std::string (*expected)();
  } files[] = {
      {"Veltrane.ini", [] { return SaveIni({.logoDone = true}); },
       [] { return BuildIniText({.logoDone = true}); }},
      {"Veltrane.Set", [] { return WriteSettingsRecord(); },
       [] { return EncodeSettingsRecord(Settings); }},
  };
  struct Place {
    const char* name;
    const char* linkTo;
    const char* why;  // nullptr: saved
  } places[] = {
      {"a link to a file in another folder", "shared/file", nullptr},
      {"a link to a device", "/dev/null", "a device, not a file"},
  };
  for (const File& f : files) {
    for (const Place& p : places) {
      SCOPED_TRACE(std::string(f.name) + " as " + p.name);
      TempFolder work(/*enter=*/true);
      work.write("shared/file", "old");
      ASSERT_EQ(symlink(p.linkTo, f.name), 0);
      EXPECT_EQ(f.save(), p.why == nullptr);
      char to[64] = {};
      EXPECT_EQ(readlink(f.name, to, sizeof to - 1), static_cast<ssize_t>(strlen(p.linkTo)));
      EXPECT_STREQ(to, p.linkTo) << "the link was replaced";
      EXPECT_EQ(work.read("shared/file"), p.why ? "old" : f.expected());
      // No temporary file is left, beside the link or the file.
      std::vector<std::string> left;
      for (const char* folder : {".", "shared"})
        for (const auto& e : std::filesystem::directory_iterator(folder))
          if (e.path().filename() != RunLogFileName()) left.push_back(e.path().filename());
      std::sort(left.begin(), left.end());
      EXPECT_EQ(left, (std::vector<std::string>{f.name, "file", "shared"}));
      const std::string log = work.read(RunLogFileName());
      if (p.why) {
        EXPECT_NE(log.find("settings not saved: " + std::string(f.name) + ": " + p.why),
                  std::string::npos)
            << log;
      }
    }
  }
}

TEST_F(SettingsFile, AnInterruptedWriteBeforeTheRenameLeavesTheOldFileInForce) {
  // A temporary file written by a run that ended before its rename.
  dir_.write("Veltrane.ini", "[Display]\r\nZoom=-700\r\n");
  dir_.write("oVeltrane.ini", "[Display]\r\nZoom=-5");
  ASSERT_TRUE(ReadIniFile());
  EXPECT_EQ(Settings.Zoom, -700);
  // The next save replaces both with one whole file.
  Settings.Zoom = -800;
  ASSERT_TRUE(SaveIni({true, 0, 0, false}));
  EXPECT_EQ(dir_.read("oVeltrane.ini"), "<missing>");
  EXPECT_NE(dir_.read("Veltrane.ini").find("\r\nZoom=-800\r\n"), std::string::npos);
}

// Gives every key a value of its own, different from the process-start one.
void DistinctValues() {
  int n = 0;
  for (const IniRow& row : IniLayout()) {
    if (row.type != IniRowType::Key) continue;
    ++n;
    std::visit(
        [&](auto p) {
          using T = std::remove_pointer_t<decltype(p)>;
          if constexpr (std::is_same_v<T, bool> || kIsOnOff16<T>) {
            *p = n % 3 != 0;
          } else if constexpr (std::is_same_v<T, std::string>) {
            *p = row.rule == IniRule::LogChannel ? "CH" + std::to_string(n)
                                                 : "text " + std::to_string(n);
          } else if constexpr (std::is_same_v<T, double>) {
            *p = row.kind == IniKind::FlagDouble ? -1.0 : -1.25 * n;
          } else if constexpr (std::is_same_v<T, float>) {
            *p = 0.5f + n;
          } else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t>) {
            *p = static_cast<T>(-7 * n);
          }
        },
        row.target);
  }
  DAVAzedede = false;  // else InhibitMenus is not written
}

// Each key's variable as text, to compare before and after.
std::vector<std::pair<std::string, std::string>> Snapshot() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const IniRow& row : IniLayout()) {
    if (row.type != IniRowType::Key) continue;
    std::string v;
    std::visit(
        [&](auto p) {
          using T = std::remove_pointer_t<decltype(p)>;
          if constexpr (std::is_same_v<T, std::string>) {
            v = *p;
          } else if constexpr (kIsOnOff16<T>) {
            v = std::to_string(p->raw());
          } else if constexpr (!std::is_same_v<T, std::monostate>) {
            v = std::to_string(*p);
          }
        },
        row.target);
    out.emplace_back(row.text, v);
  }
  return out;
}

TEST_F(SettingsFile, EveryWrittenKeyIsReadBackEqual) {
  BaseName = "zqInst";
  InstructorStation = true;  // the edition that writes every key
  DistinctValues();
  CurrentPage = "LOAD/FUEL";
  IniExitFacts facts{true, -15, 6000, true};
  auto expected = Snapshot();
  ASSERT_TRUE(SaveIni(facts));

  ResetSettingsState();
  BaseName = "zqInst";
  ASSERT_TRUE(ReadIniFile());
  auto got = Snapshot();
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    const std::string& key = expected[i].first;
    SCOPED_TRACE(key);
    std::string want = expected[i].second;
    // Keys written from the state at exit, and the keys never written.
    if (key == "LastScreen") want = "LOAD/FUEL";
    if (key == "FirstRun") want = std::to_string(kProgramBuild);
    if (key == "Top") want = "-15";
    if (key == "Left" || key == "ScreenSelect") want = "6000";
    if (key == "font") want = "";
    if (key == "disablevoice") want = "0";
    EXPECT_EQ(got[i].second, want);
  }
}

}  // namespace
