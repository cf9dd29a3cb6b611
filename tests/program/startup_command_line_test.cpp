// The command line: whole-text switches, host handles anywhere in the text,
// and the edition chosen by the executable's own name.
#include <gtest/gtest.h>

#include "app/core/command_line.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"

namespace {

// Runs three pieces of command-line code against tables of cases: whole-text switches, host
// handles, and the edition read from the executable's name. The first two leave their results in
// process-wide variables (DAVAzedede, CommandLinePage, PresetDC, HostWnd), so the fixture resets
// that state before and after each test. The third only returns a value and needs no state.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetStartupState(), ResetSettingsState(); }
  void TearDown() override { ResetStartupState(), ResetSettingsState(); }
};

TEST_F(CommandLineTest, SwitchesMatchOnlyTheWholeLowerCasedText) {
  struct Case {
    const char* name;
    const char* text;
    bool davazedede;
    const char* page;
  } cases[] = {
      {"connector mode in capitals", "DAVAZEDEDE", true, ""},
      {"connector mode with slash", "/davazedede", true, ""},
      {"connector mode with dash, mixed case", "-DavaZedede", true, ""},
      {"trailing blank is not trimmed", "davazedede ", false, ""},
      {"leading blank is not trimmed", " hardware", false, ""},
      {"two switch words set nothing", "hardware script", false, ""},
      {"hardware page", "hardware", false, "HARDWARE"},
      {"script page", "Script", false, "SCRIPT"},
      {"objects page", "OBJECTS", false, "OBJECTS"},
      {"flight model page", "flightmodel", false, "FLIGHT MODEL"},
      {"page name with a blank is no switch", "flight model", false, ""},
      {"host handles are no switch", "hwnd=5", false, ""},
      {"empty text", "", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once per test, not once per row. Without these two resets a page set by one row
    // would still stand in a later row that expects none.
    ResetStartupState();
    ResetSettingsState();
    ApplyCommandLineSwitches(c.text);
    EXPECT_EQ(DAVAzedede, c.davazedede);
    EXPECT_EQ(CommandLinePage, c.page);
  }
}

TEST_F(CommandLineTest, HostHandlesAreReadAnywhereAndStopAtTheFirstUncutNumber) {
  // The cut-off lies between 29 and 30 characters: 27 zeros followed by 42 make 29 and still give
  // 42, while these 30 sevens give 0.
  const std::string thirty(30, '7');  // no blank within the 30 characters after a key
  struct Case {
    const char* name;
    std::string text;
    int32_t dc, wnd;
  } cases[] = {
      {"both handles", "hwnd=3412 hdc=77", 77, 3412},
      {"capitals read the same", "HWND=3412 HDC=77", 77, 3412},
      {"number reader stops at the x", "hdc=12 hwnd=0x1A", 12, 0},
      {"hexadecimal the classic way", "hwnd=&h1A", 0, 26},
      {"key inside another word", "xhwnd=7", 0, 7},
      {"no keys leave both 0", "objects", 0, 0},
      {"key without a number", "hwnd=abc", 0, 0},
      {"halves round to even", "hdc=12.5 hwnd=13.5", 12, 14},
      {"number at the very end", "script hwnd=42", 0, 42},
      {"uncut hwnd leaves only hwnd 0", "hdc=5 hwnd=" + thirty, 5, 0},
      {"uncut hdc stops before hwnd", "hdc=" + thirty + " hwnd=5", 0, 0},
      {"29 characters are still cut", "hwnd=" + std::string(27, '0') + "42", 0, 42},
      {"too large for 32 bits stops", "hdc=99999999999 hwnd=5", 0, 0},
  };
  // The uncut rows fix the reading order. A bad hdc leaves both handles 0 although hwnd=5 follows,
  // but a bad hwnd keeps hdc=5, so hdc is read first wherever it stands.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetStartupState();
    // ParseHostHandles takes no argument and reads this variable, so the text goes in after the
    // reset and before the call.
    CommandLine = c.text;
    ParseHostHandles();
    EXPECT_EQ(PresetDC, c.dc);
    EXPECT_EQ(HostWnd, c.wnd);
    EXPECT_EQ(CommandLine, c.text) << "the command line itself is not changed";
  }
}

// The four letters must stand together, at any place in the name: setup_installer matches, in_st
// does not.
TEST_F(CommandLineTest, EditionFollowsFourLettersOfTheExecutableNameInAnyCase) {
  struct Case {
    const char* name;
    const char* exe;
    bool instructor;
  } cases[] = {
      {"instructor edition", "zqInst", true},
      {"map edition", "Veltrane", false},
      {"installer names count too", "setup_installer", true},
      {"capitals", "MYINSTR", true},
      {"split letters do not", "in_st", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsInstructorExeName(c.exe), c.instructor);
  }
}

}  // namespace
