// The CONTROL and FAIL page definition loaders: every line form of the
// definition files as the page builders receive it, the order of the
// files, the modes and flags, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "app/core/config_text.h"
#include "app/core/control_pages.h"
#include "app/core/fail_pages.h"
#include "app/core/page_line_form.h"
#include "app/core/run_log.h"
#include "app/core/sessions_file.h"
#include "app/core/sys_vars_state.h"
#include "app/core/sysvar_file.h"
#include "app/core/weather_presets.h"
#include "tests/core/link_test_env.h"
#include "tests/core/named_vars_env.h"

namespace {

using vt_test::LinkedCore;
using Lines = std::vector<std::string>;

constexpr const char* kSysVar =
    "56B1 .0 Fwd1Pump\r\n"
    "564B .0 FireLight1\r\n"
    "574A 4 ATACode\r\n"
    "5602 2 APUN .1\r\n"
    "XXXX 2 NoAddress\r\n";

class PageDefs : public LinkedCore {
 protected:
  void SetUp() override {
    LinkedCore::SetUp();
    vt_test::ResetNamedVarsAndPages();
    folder_.write("sysvar.txt", kSysVar);
    AtaType = "320";
  }
  void TearDown() override {
    vt_test::ResetNamedVarsAndPages();
    AtaType.clear();
    LinkedCore::TearDown();
  }
  // Writes .\configs\<name> with the lines, each ended by CR LF.
  void WriteConfig(const std::string& name, const Lines& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    folder_.write("configs/" + name, text);
  }
  static Lines With0(Lines lines) {
    lines.insert(lines.begin(), "");
    return lines;
  }
};

struct LineRow {
  const char* name;
  const char* written;
  const char* stored;  // nullptr: the line is dropped
};

Lines Written(const std::vector<LineRow>& rows) {
  Lines out;
  for (const auto& r : rows) out.push_back(r.written);
  return out;
}
Lines Stored(const std::vector<LineRow>& rows) {
  Lines out{""};
  for (const auto& r : rows) {
    if (r.stored) out.push_back(r.stored);
  }
  return out;
}

TEST_F(PageDefs, ControlLineForms) {
  const std::vector<LineRow> rows = {
      {"variable resolved, label marked", "Fuel pump,FWD1PUMP", "FUEL PUMP/,56B1,.0,1,0"},
      {"label already holds /, field 5 dropped", "A/B,FWD1PUMP,X,Y,Z", "A/B,56B1,.0,X,Y"},
      {"field 3 empty, field 4 given", "Value,FWD1PUMP,,7,8", "VALUE/,56B1,.0,7,8"},
      {"field 3 given, field 4 empty", "Lamp,FWD1PUMP,1", "LAMP/,56B1,.0,1,"},
      {"whole value", "Whole,ATACODE,5", "WHOLE/,574A,4,5,"},
      {"blanks around the name", " Bleed , FWD1PUMP ", " BLEED /,56B1,.0,1,0"},
      {"tabs removed first", "Tab\tbed,FWD1\tPUMP", "TABBED/,56B1,.0,1,0"},
      {"name of 4 characters is not looked up", "Word,apun", "WORD/,APUN"},
      {"field 2 only 3 characters", "LBL,APU,,5,6", "LBL/,APU,,5,6"},
      {"GOTO", "LBL,GOTO,PAGE2", "LBL/,GOTO,PAGE2"},
      {"unknown name left as written", "Pump,NOSUCHNAME", "PUMP/,NOSUCHNAME"},
      {"entry without address left as written", "Nothing,NOADDRESS", "NOTHING/,NOADDRESS"},
      {"offset given directly", "Direct,56b1,.2,1,0", "DIRECT/,56B1,.2,1,0"},
      {"keyword SPACE", "SPACE", "SPACE"},
      {"keyword SPACE with a field", "SPACE,2", "SPACE,2"},
      {"keyword PAGE", "Page,1", "PAGE,1"},
      {"keyword RETURN", "RETURN", "RETURN"},
      {"keyword COMMAND", "COMMAND,FWD1PUMP", "COMMAND,FWD1PUMP"},
      {"empty field 1 is a keyword", ",FWD1PUMP", ",FWD1PUMP"},
      {"tail of a keyword", "age,FWD1PUMP", "AGE,FWD1PUMP"},
      {"tail of a keyword (2)", "URN", "URN"},
      {"a single letter in a keyword", "E,FWD1PUMP", "E,FWD1PUMP"},
      {"label without a comma gets no /", "Label only", "LABEL ONLY"},
      {"a line of blanks is kept", "   ", "   "},
      {"Windows-1252 letters upper-cased", "Pompe \xE0 eau,X", "POMPE \xC0 EAU/,X"},
      {"comment", "// the pumps", nullptr},
      {"indented comment", "   / the pumps", nullptr},
      {"comment indented with a tab", "\t/ the pumps", nullptr},
      {"empty line", "", nullptr},
      {"only tabs", "\t\t", nullptr},
  };
  WriteConfig("control.txt", Written(rows));
  LoadControl();
  EXPECT_EQ(ControlLines, Stored(rows));
}

TEST_F(PageDefs, FailLineForms) {
  const std::vector<LineRow> rows = {
      {"variable resolved after \" ,0\"", "FIRE LT 1,FIRELIGHT1", "FIRE LT 1/,564B,.0,0,"},
      {"ATA reference not looked up", "HYD PUMP,29-10", "HYD PUMP/,29-10 ,0"},
      {"no comma", "ENGINE FIRE", "ENGINE FIRE /,0"},
      {"offset given directly, pulse letter", "HYD ENG1/FAIL,56D6,.0,1,0,C",
       "HYD ENG1/FAIL,56D6,.0,1,0,C ,0"},
      {"byte", "PFD DIM,55F0,1,1", "PFD DIM/,55F0,1,1 ,0"},
      {"continuation", "=,55F1,1,1", "=,55F1,1,1"},
      {"whole value by name", "ATA/CODE,ATACODE,2901,0", "ATA/CODE,574A,4,2901,0 "},
      {"bit written as 1.2", "LAMP,56F7,1.2,1", "LAMP/,56F7,1.2,1 ,0"},
      {"page", "PAGE,ENGINES", "PAGE,ENGINES"},
      {"OK", "OK", "OK"},
      {"command NOFIRE", "COMMAND,NOFIRE", nullptr},
      {"command holding ATA", "COMMAND,DATA", nullptr},
      {"empty field 1: a page line and a command line", ",X", nullptr},
      {"type line", "ATATYPE=737", nullptr},
      {"type line in small letters is an entry", "atatype=737", "ATATYPE=737 /,0"},
      {"comment", "  / engines", nullptr},
      {"comment indented with a tab is an entry", "\t/ engines", "\t/ ENGINES ,0"},
      {"tabs are kept", "HYD\tB,FIRELIGHT1", "HYD\tB/,564B,.0,0,"},
  };
  WriteConfig("fail.txt", Written(rows));
  LoadFail();
  EXPECT_EQ(FailLines, Stored(rows));
  EXPECT_EQ(FailPageCount, 2);
  EXPECT_TRUE(AtaNoFail);
  EXPECT_TRUE(AtaNoFire);
  EXPECT_FALSE(AtaMode);
  EXPECT_EQ(AtaType, "737");
  EXPECT_EQ(AtaOkLines, Lines{""});

  // The file edited: without the command lines the flags go back.
  WriteConfig("fail.txt", {"PAGE,ENGINES", "ENG FIRE,FIRELIGHT1"});
  LoadFail();
  EXPECT_FALSE(AtaNoFail);
  EXPECT_FALSE(AtaNoFire);
  EXPECT_EQ(FailPageCount, 1);
  EXPECT_EQ(AtaType, "737");  // kept without a type line
  EXPECT_EQ(FailLines, With0({"PAGE,ENGINES", "ENG FIRE/,564B,.0,0,"}));
}

TEST_F(PageDefs, FurtherFilesFollowInListingOrder) {
  WriteConfig("control.txt", {"First,FWD1PUMP"});
  WriteConfig("control_b.txt", {"Third"});
  WriteConfig("Control_A.txt", {"Second"});
  WriteConfig("controls.ini", {"Not read"});
  WriteConfig("other.txt", {"Not read"});
  LoadControl();
  EXPECT_EQ(ControlLines, With0({"FIRST/,56B1,.0,1,0", "SECOND", "THIRD"}));

  WriteConfig("fail.txt", {"ONE"});
  WriteConfig("fail2.txt", {"TWO"});
  LoadFail();
  EXPECT_EQ(FailLines, With0({"ONE /,0", "TWO /,0"}));
}

TEST_F(PageDefs, TheFirstFileUnderAnotherCaseIsReadOnce) {
  WriteConfig("Control.TXT", {"Only"});
  WriteConfig("control2.txt", {"Two"});
  LoadControl();
  EXPECT_EQ(ControlLines, With0({"ONLY", "TWO"}));
}

TEST_F(PageDefs, WithoutTheFirstFileNothingIsRead) {
  WriteConfig("control2.txt", {"Two"});
  WriteConfig("fail2.txt", {"Two"});
  ControlLines.push_back("OLD");
  LoadControl();
  LoadFail();
  EXPECT_EQ(ControlLines, Lines{""});
  EXPECT_EQ(FailLines, Lines{""});
  // An empty file counts as missing.
  WriteConfig("control.txt", {});
  LoadControl();
  EXPECT_EQ(ControlLines, Lines{""});
}

TEST_F(PageDefs, NoFailEndsTheReadingAfterTheCurrentFile) {
  WriteConfig("fail.txt", {"ONE", "COMMAND,NOFAIL", "ONE MORE"});
  WriteConfig("fail2.txt", {"TWO"});
  LoadFail();
  EXPECT_EQ(FailLines, With0({"ONE /,0", "ONE MORE /,0"}));
  EXPECT_FALSE(AtaNoFail);
}

TEST_F(PageDefs, AtaModeReadsTheAtaFileAloneWithItsStates) {
  WriteConfig("fail.txt", {"FROM FAIL"});
  WriteConfig("fail2.txt", {"FROM FAIL 2"});
  WriteConfig("ata.txt", {"page,ATA26", "26 FIRE=,goto,ATA26", "ENG FIRE=,26-15-00",
                          "MODE|2615,ATACODE,2615,0"});
  WriteConfig("ata2.txt", {"NOT READ"});
  WriteConfig("ataok.txt", {"// states", "", "26 FIRE\tOK  "});
  LoadFail();
  EXPECT_TRUE(AtaMode);
  EXPECT_TRUE(AtaNoFire);
  EXPECT_EQ(FailPageCount, 1);
  EXPECT_EQ(FailLines, With0({"PAGE,ATA26", "26 FIRE=/,GOTO,ATA26 ,0", "ENG FIRE=/,26-15-00 ,0",
                              "MODE|2615/,574A,4,2615,0 "}));
  EXPECT_EQ(AtaOkLines, With0({"// states", "", "26 FIRE\tOK  "}));
}

TEST_F(PageDefs, DescriptionsBecomeDotLeaderLinesOnceARun) {
  const std::string dots44(44, '.');
  const std::string longText(58, 'X');
  const std::vector<LineRow> rows = {
      {"five dot-blank pairs", "ENGINE FIRE . . . . . 26-15", nullptr},
      {"four pairs lose the separator", "ENGINE FIRE . . . . 26-15", "ENGINE FIRE 26-15"},
      {"dollar", "APU FIRE $49-10", nullptr},
      {"dollar and point", "HYD LOW$.29-10", nullptr},
      {"no separator", "PLAIN TEXT", "PLAIN TEXT"},
  };
  Lines written = Written(rows);
  written.push_back(longText + "$AB$CD");
  WriteConfig("atadesc.txt", written);
  WriteConfig("fail.txt", {"ONE"});
  LoadFail();
  Lines expected = {"",
                    "ENGINE FIRE " + dots44 + " 26-15",
                    "ENGINE FIRE 26-15",
                    "APU FIRE " + std::string(47, '.') + " 49-10",
                    "HYD LOW " + std::string(48, '.') + " 29-10",
                    "PLAIN TEXT",
                    longText + " ... AB ... CD"};
  EXPECT_EQ(AtaDescLines, expected);
  EXPECT_EQ(AtaDescLines[1].size(), 62u);
  // Read once: a changed file counts at the next start.
  WriteConfig("atadesc.txt", {"CHANGED"});
  LoadFail();
  EXPECT_EQ(AtaDescLines, expected);
}

TEST(PageLineForm, CountSlash) {
  EXPECT_EQ(CountSlash("A/B/"), 2);
  EXPECT_EQ(CountSlash(""), 0);
  EXPECT_EQ(CountSlash("ABC"), 0);
}

// Damaged configuration files: nothing crashes, a binary file gives no
// lines (more of its lines hold control bytes than not), and the run log
// gets a bounded number of lines. (Files past the size
// a configuration file may have are not read at all: config_files_test.)
TEST_F(PageDefs, EmptyBinaryAndLargeFiles) {
  const auto limit = static_cast<size_t>(kMaxConfigFileBytes);
  std::mt19937 random(7);
  std::string binary(limit, '\0');
  for (char& c : binary) c = static_cast<char>(random() & 0xFF);
  std::string text;
  while (text.size() + 33 <= limit) text += "Fuel pump,FWD1PUMP,,1,0\r\nPAGE,2\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    size_t minLines;
    size_t controlLines;  // at least; a binary control.txt gives none
  } cases[] = {
      {"empty", "", 1, 1},
      {"only CR LF", "\r\n\r\n", 1, 1},
      {"binary", binary, 1, 1},
      {"1 MB of text", text, 60000, 60000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.write("configs/control.txt", c.bytes);
    folder_.write("configs/fail.txt", c.bytes);
    folder_.write("configs/weather.txt", c.bytes);
    folder_.write("configs/sessions.txt", c.bytes);
    folder_.write("sysvar.txt", c.bytes);
    vt_test::ResetNamedVarsAndPages();
    LoadControl();
    LoadFail();
    LoadWeather();
    LoadSessions();
    LoadSysVarFile();
    EXPECT_EQ(WeatherLines[0], "");
    EXPECT_GE(SessionLines.size(), c.minLines);
    EXPECT_GE(ControlLines.size(), c.controlLines);
    EXPECT_GE(FailLines.size(), std::min<size_t>(c.minLines, 1));
    EXPECT_EQ(ControlLines[0], "");
  }
  // The sysvar.txt of random bytes is not read at all; its name is not
  // blamed for the control file's bytes.
  EXPECT_EQ(LogLinesEnding("skipped: offset above FFFF").size(), 0u);
  EXPECT_EQ(LogLinesEnding("sysvar.txt not read: not a text file: no simulator variable can be "
                           "looked up; the file is looked for again every 30 s")
                .size(),
            1u);
  EXPECT_EQ(LogLinesEnding("control.txt not read: not a text file; the CONTROL pages are built "
                           "without it")
                .size(),
            1u);
  for (const char* file : {"fail.txt", "weather.txt", "sessions.txt"}) {
    EXPECT_EQ(LogLinesEnding(std::string(file) + " not read: not a text file").size(), 1u) << file;
  }
}

// A line holding a control byte (a power loss, an editor for another kind
// of file) is left out of every file read as lines: the file's other lines
// are used, and one run-log line names the line left out.
TEST_F(PageDefs, ALineWithControlBytesIsLeftOutAndTheOtherLinesUsed) {
  const std::string tail = " left out (control bytes in it); the other lines are used";
  struct Row {
    const char* name;
    const char* file;
    std::string bytes;
    std::function<void()> load;
    std::function<void()> check;
    std::string logged;  // the end of the run-log line
  } rows[] = {
      {"control.txt with a \\x01", "configs/control.txt",
       "PAGE,ONE\r\nFuel\x01 pump,FWD1PUMP\r\nFuel pump,FWD1PUMP\r\n", LoadControl,
       [] {
         EXPECT_EQ(ControlLines, With0({"PAGE,ONE", "FUEL PUMP/,56B1,.0,1,0"}));
       },
       "configs/control.txt: line 2 \"Fuel\\x01 pump,FWD1PUMP\"" + tail},
      {"sysvar.txt with a NUL", "sysvar.txt",
       std::string("02BC 4 IAS\r\n0300 2 Oth\0er\r\n0400 4 New\r\n", 39), LoadSysVarFile,
       [] {
         ASSERT_GE(SysVars.size(), 3u);
         EXPECT_EQ(SysVars[1].Name, "IAS");
         EXPECT_EQ(SysVars[2].Name, "New");
         EXPECT_EQ(SysVarFirst.count("other"), 0u);
         EXPECT_EQ(SysVarFirst.count("oth"), 0u);
       },
       "sysvar.txt: line 2 \"0300 2 Other\"" + tail},
      {"fail.txt with a DEL", "configs/fail.txt",
       "PAGE,ENGINES\r\nENG\x7F FIRE,FIRELIGHT1\r\nENGINE FIRE\r\n", LoadFail,
       [] {
         EXPECT_EQ(FailLines, With0({"PAGE,ENGINES", "ENGINE FIRE /,0"}));
       },
       "configs/fail.txt: line 2 \"ENG\\x7F FIRE,FIRELIGHT1\"" + tail},
      {"weather.txt with an escape", "configs/weather.txt", "Rain\x1B,vb2\r\nFog,vb0\r\n",
       LoadWeather, [] { EXPECT_EQ(WeatherLines, With0({"FOG,VB0"})); },
       "configs/weather.txt: line 1 \"Rain\\x1B,vb2\"" + tail},
      // The line keeps its place: a session's name is the line after its marker.
      {"sessions.txt with a \\x02", "configs/sessions.txt", "[SESSION]\r\nAl\x02pha\r\nBETA\r\n",
       LoadSessions,
       [] {
         EXPECT_EQ(SessionLines, With0({"[SESSION]", "", "BETA"}));
       },
       "configs/sessions.txt: line 2 \"Al\\x02pha\"" + tail},
      // Upper-cased as Windows-1252 the cut line's letters would turn into
      // others; it is named without its cut bytes.
      {"weather.txt cut inside its last UTF-8 letter", "configs/weather.txt",
       "Fog,vb0\r\nN\xC3\xA4sse,vb2 \xE2\x82", LoadWeather,
       [] { EXPECT_EQ(WeatherLines, With0({"FOG,VB0"})); },
       "configs/weather.txt: line 2 \"N\xC3\xA4sse,vb2 \" left out (cut inside a letter); the "
       "other lines are used"},
      {"control.txt cut inside its last UTF-8 letter", "configs/control.txt",
       "PAGE,ONE\r\nFuel pump,56B1,.0,1,0\r\nK\xC3\xBChlung \xC3", LoadControl,
       [] { EXPECT_EQ(ControlLines, With0({"PAGE,ONE", "FUEL PUMP/,56B1,.0,1,0"})); },
       "configs/control.txt: line 3 \"K\xC3\xBChlung \" left out (cut inside a letter); the "
       "other lines are used"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    vt_test::ResetNamedVarsAndPages();
    std::remove(RunLogFileName().c_str());
    folder_.write(r.file, r.bytes);
    r.load();
    r.load();  // said once for the same file
    r.check();
    EXPECT_EQ(LogLinesEnding(r.logged).size(), 1u) << folder_.read(RunLogFileName());
  }
}

// Every line-read file changes case as UTF-8 where a line is UTF-8 and byte
// by byte where it is Windows-1252, line by line, so a file with lines of
// either keeps each line's letters (byte by byte, "\xC4\x9E" G-breve
// became "\xC4\x8E" D-caron and Cyrillic stayed small).
TEST_F(PageDefs, EveryLineKeepsItsLettersThroughTheCaseChange) {
  folder_.write("configs/weather.txt",
                "\xD0\xB4\xD0\xBE\xD0\xB6\xD0\xB4\xD1\x8C \xC4\x9E,vb2\r\nN\xE4sse,vb1\r\n");
  folder_.write("configs/sessions.txt", "[SESSION]\r\nK\xC3\xBChl \xC5\xA1\r\nK\xFChl \x9A\r\n");
  WriteConfig("control.txt", {"PAGE,ONE", "K\xC3\xBChlung,FWD1PUMP"});
  vt_test::ResetNamedVarsAndPages();
  LoadWeather();
  LoadSessions();
  LoadControl();
  EXPECT_EQ(WeatherLines,
            With0({"\xD0\x94\xD0\x9E\xD0\x96\xD0\x94\xD0\xAC \xC4\x9E,VB2", "N\xC4SSE,VB1"}));
  EXPECT_EQ(SessionLines, With0({"[SESSION]", "K\xC3\x9CHL \xC5\xA0", "K\xDCHL \x8A"}));
  EXPECT_EQ(ControlLines, With0({"PAGE,ONE", "K\xC3\x9CHLUNG/,56B1,.0,1,0"}));
}

// A binary control.txt gives no page lines and one line that names it, not
// a line for every "name" its bytes hold (raw bytes in the log).
TEST_F(PageDefs, ABinaryControlFileIsNamedOnceAndGivesNoLines) {
  WriteConfig("control.txt", {"First,FWD1PUMP"});
  folder_.write("configs/control2.txt", std::string("\x80\x81,\xFE\x01\x02,\xFF\r\n", 10));
  LoadControl();
  EXPECT_EQ(ControlLines, With0({"FIRST/,56B1,.0,1,0"}));  // the good file still counts
  EXPECT_EQ(LogLinesEnding("control2.txt not read: not a text file; the CONTROL pages are built "
                           "without it")
                .size(),
            1u);
  EXPECT_EQ(LogLinesEnding("not found in sysvar.txt: \x80\x81").size(), 0u);
}

}  // namespace

namespace {

// A name a page file gives that sysvar.txt does not hold is mended in the
// page file: the run-log line names that file and line, and its letters
// (Windows-1252 in the file) read as letters.
TEST_F(PageDefs, ANameNotFoundSaysThePageFileAndLineThatWroteIt) {
  struct Row {
    const char* name;
    std::function<void()> load;
    std::string lookedFor;  // as the run log shows it, UTF-8
    std::string namedIn;    // the end of the line
  } rows[] = {
      {"control.txt",
       [this] {
         WriteConfig("control.txt", {"// cabin", "TEMP\xC9RATURE,CABINTEMP\xC9"});
         LoadControl();
       },
       "CABINTEMP\xC3\x89", "configs/control.txt line 2"},
      {"the ATA pages built from the type's table",
       [this] {
         WriteConfig("ata/ata320.csv", {"1=ENTRY,LABEL"});
         WriteConfig("ata.txt", {"page,ATA32", "TRAIN=,GEARLEVER\xC9"});
         LoadFail();
       },
       "GEARLEVER\xC3\x89", "configs/ata.txt line 2 (built from configs/ata/ata320.csv)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    r.load();
    const auto lines = LogLinesEnding(r.namedIn);
    ASSERT_EQ(lines.size(), 1u) << folder_.read(RunLogFileName());
    EXPECT_NE(lines[0].find("looking for sysvar, not found in sysvar.txt: " + r.lookedFor +
                            ", named in " + r.namedIn),
              std::string::npos)
        << lines[0];
  }
  EXPECT_EQ(VarNamedIn, "");  // a lookup after the load names no file
}

}  // namespace
