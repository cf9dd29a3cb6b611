// The example sysvar.txt and configuration files shipped in data/: they load
// without a skipped line or an unknown name, every variable a page names
// resolves, and the variables other parts of the program look up by name
// are where those parts expect them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/core/control_pages.h"
#include "app/core/fail_pages.h"
#include "app/core/sessions_file.h"
#include "app/core/sys_vars.h"
#include "app/core/text_utils.h"
#include "app/core/weather_presets.h"
#include "tests/core/link_test_env.h"
#include "tests/core/named_vars_env.h"

namespace {

using vt_test::LinkedCore;
namespace fs = std::filesystem;

const fs::path kData = fs::path(VT_SOURCE_DIR) / "data";

// The tests work on copies of the shipped files in the test's own folder, so nothing they do
// reaches data/. The base class is set up first because folder_ comes from it, and the tear-down
// runs in the reverse order.
class ShippedConfigs : public LinkedCore {
 protected:
  void SetUp() override {
    LinkedCore::SetUp();
    vt_test::ResetNamedVarsAndPages();
    fs::copy_file(kData / "sysvar.txt", folder_.at("sysvar.txt"));
    fs::copy(kData / "configs", folder_.at("configs"));
  }
  void TearDown() override {
    vt_test::ResetNamedVarsAndPages();
    LinkedCore::TearDown();
  }
  // Capital digits only, and an empty field is refused: 564B passes, 564b and 0x564B do not. A
  // variable name left unresolved in the field normally fails here through its other letters.
  static bool IsHex(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789ABCDEF") == std::string::npos;
  }
};

TEST_F(ShippedConfigs, FilesAreWindowsTextLines) {
  for (const auto& f : {kData / "sysvar.txt", kData / "configs/control.txt",
                        kData / "configs/fail.txt", kData / "configs/weather.txt",
                        kData / "configs/sessions.txt"}) {
    // The path relative to data/ is also the path inside the copy, so it is the copied file that
    // is read.
    std::string text = folder_.read(fs::relative(f, kData).string());
    // The size is tested first because size() - 2 is unsigned and would wrap to a huge offset on a
    // shorter text.
    ASSERT_GT(text.size(), 2u) << f;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << f;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        ASSERT_EQ(text[i - 1], '\r') << f << " at " << i;
      }
      ASSERT_NE(text[i], '\t') << f << " at " << i;
    }
  }
}

TEST_F(ShippedConfigs, PagesLoadAndEveryNamedVariableResolves) {
  LoadControl();
  LoadFail();
  // The read gives this text for a file that does not exist, so the loaders did not even create a
  // log.
  EXPECT_EQ(folder_.read(RunLogFileName()), "<missing>");  // nothing logged
  ASSERT_GT(ControlLines.size(), 10u);
  ASSERT_GT(FailLines.size(), 10u);
  EXPECT_EQ(FailPageCount, 4);
  EXPECT_FALSE(AtaMode);
  for (const auto* lines : {&ControlLines, &FailLines}) {
    // The entries that count start at index 1, as the two lines compared at the end of the test
    // show, so element 0 is passed over here and in the loops below.
    for (size_t i = 1; i < lines->size(); ++i) {
      const std::string& line = (*lines)[i];
      const std::string f1 = FieldComma(line, 1);
      // These lines only shape the page and name no variable, so the checks of offset and size do
      // not apply to them.
      if (f1 == "PAGE" || f1 == "RETURN" || f1 == "SPACE" || f1 == "=") continue;
      EXPECT_NE(f1.find('/'), std::string::npos) << line;
      EXPECT_TRUE(IsHex(FieldComma(line, 2))) << line;
      // The third field is a size of 1, 2 or 4, or a dot and one digit from 0 to 7. In
      // WHEEL/CHOCKS,5660,.0,1,0 the label has its slash, 5660 is hexadecimal and .0 is of the
      // dotted kind.
      const std::string size = FieldComma(line, 3);
      EXPECT_TRUE(size == "1" || size == "2" || size == "4" ||
                  (size.size() == 2 && size[0] == '.' && size[1] >= '0' && size[1] <= '7'))
          << line;
    }
  }
  EXPECT_EQ(ControlLines[1], "WHEEL/CHOCKS,5660,.0,1,0");
  EXPECT_EQ(FailLines[2], "ENG 1 FIRE/,564B,.0,1,0,W ,0");
}

// The lines before the first PAGE line are drawn on the CONTROL overview
// beside its own buttons: none of them may be one of those again.
TEST_F(ShippedConfigs, TheControlOverviewLinesRepeatNoneOfItsOwnButtons) {
  LoadControl();
  // This list is a copy kept by hand: a button added to the overview has to be added here too, or
  // a repeated label goes unnoticed.
  const std::vector<std::string> own = {"DISPLAY/ACTIVE", "INSTANT/REPLAY", "SIM/RATE", "COLD/DARK",
                                        "EXT/PWR", "APU/START", "APU/STOP", "RESET/ZQSYS",
                                        "SHUT/DOWN", "ENG1/START", "ENG2/START", "ENG3/START",
                                        "ENG4/START", "ENG1/STOP", "ENG2/STOP", "ENG3/STOP",
                                        "ENG4/STOP", "OVERVIEW", "PREV PAGE", "NEXT PAGE", "EDIT FILE"};
  for (size_t i = 1; i < ControlLines.size(); ++i) {
    const std::string label = FieldComma(ControlLines[i], 1);
    // Lines after the first PAGE belong to other pages, where the same label may appear again.
    if (label == "PAGE") break;
    EXPECT_EQ(std::count(own.begin(), own.end(), label), 0) << ControlLines[i];
  }
}

TEST_F(ShippedConfigs, WeatherAndSessions) {
  LoadWeather();
  LoadSessions();
  // Six entries mean five lines in use, 1 to 5. The ASSERT stops the test if the number differs.
  ASSERT_EQ(WeatherLines.size(), 6u);
  int remote = 0;
  for (size_t i = 1; i < WeatherLines.size(); ++i) {
    const std::string& line = WeatherLines[i];
    if (line.find("PRESET") != std::string::npos) ++remote;
    // Field 1 is not a code and is skipped. FieldComma gives an empty text past the last field,
    // which ends the loop, and of each field only the first two letters are looked up.
    for (int n = 2; !FieldComma(line, n).empty(); ++n) {
      const std::string code = FieldComma(line, n).substr(0, 2);
      EXPECT_NE(std::string("VDVBVTCBCTCCWTWDWSCIICTUTTPRPBPT").find(code), std::string::npos)
          << line;
    }
  }
  EXPECT_EQ(remote, 1);
  EXPECT_EQ(SessionLines[6], "[SESSION]");
  EXPECT_EQ(SessionLines[7], "CIRCUITS");
  EXPECT_EQ(std::count(SessionLines.begin(), SessionLines.end(), "[ENDSESSION]"), 2);
}

// Offset and size are both needed to tell variables apart, since several share an offset:
// gen1fault and gen2fault both lie at 0x561F and differ only in 100 and 101. Moving a variable in
// sysvar.txt means changing its row here and whatever code relies on it.
TEST_F(ShippedConfigs, VariablesOtherPartsLookUpByName) {
  struct Row {
    const char* name;
    int32_t offset;
    int32_t size;
  } rows[] = {
      {"wheelchock", 0x5660, 100},     {"apun", 0x5602, 2},
      {"atacode", 0x574A, 4},          {"AtaSet", 0x5749, 1},
      {"atamode", 0x574E, 2},          {"APUMode", 0x560E, 1},
      {"APUStartOn", 0x560F, 1},       {"apumasterfault", 0x5600, 100},
      {"fwd1pump", 0x56B1, 100},       {"aft2pump", 0x56B1, 103},
      {"fwd1pumpfault", 0x56B0, 100},  {"aft2pumpfault", 0x56B0, 103},
      {"HydEng1Fault", 0x56D0, 100},   {"HydElec2Fault", 0x56D0, 103},
      {"HydPtuFault", 0x56D2, 100},    {"gen1", 0x5620, 1},
      {"Gen2", 0x5621, 1},             {"gen1fault", 0x561F, 100},
      {"gen2fault", 0x561F, 101},      {"fscutoff1", 0x0890, 2},
      {"fscutoff2", 0x0928, 2},        {"fsstarter2", 0x092A, 2},
      {"fsStartFlag4", 0x0A5C, 2},     {"apubotdischarged", 0x5647, 102},
      {"rbotdischarged", 0x5647, 104}, {"firesolenoideng1", 0x564C, 101},
      {"firesolenoidapu", 0x564C, 105}, {"rbotdischarged2", 0x564C, 107},
      {"firelight2", 0x564B, 101},     {"fireextinguished", 0x563C, 106},
      {"fireout", 0x5638, 100},        {"apufirehandlepull", 0x5652, 106},
      {"valvecomp", 0x56AF, 100},      {"crossfeedopen", 0x56B3, 100},
      {"ElecFault", 0x563B, 103},      {"Drive2", 0x5635, 105},
      {"GenBus1", 0x561D, 104},        {"HydElec2", 0x56D1, 105},
      {"HydElec1Ovht", 0x56D6, 104},   {"StbyHydLowP", 0x56E2, 106},
      {"CaptPFDDim", 0x55F0, 1},       {"HydEng1Fail", 0x56D6, 100},
      {"Eng3Fail", 0x0B6B, 102},       {"MasterCaution", 0x56F7, 100},
      {"MasterWarning", 0x56F7, 102},  {"fsGear", 0x0BE8, 4},
      {"TankSelector", 0x0AF8, 2},     {"SETAPALT", 0x5406, 2},
  };
  for (const Row& r : rows) {
    // FindVar leaves its result in the globals LastVarOffset and LastVarSize, so both have to be
    // checked before the next call replaces them.
    FindVar(r.name);
    EXPECT_EQ(LastVarOffset, r.offset) << r.name;
    EXPECT_EQ(LastVarSize, r.size) << r.name;
  }
  EXPECT_EQ(folder_.read(RunLogFileName()), "<missing>");  // nothing logged
}

}  // namespace
