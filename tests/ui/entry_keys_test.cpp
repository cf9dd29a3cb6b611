// Keys of the value entry and of the option list, through the key chain as
// the window delivers them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program/main_cycle.h"
#include "app/ui/dialog_open.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/input_handlers.h"
#include "tests/support/program_state.h"

namespace {

// These bits add up in the shift argument of Form_KeyDown, so Ctrl with Shift is 2 | 1 = 3.
constexpr int16_t kShift = 1, kCtrl = 2, kAlt = 4;

class EntryKeys : public ::testing::Test {
 protected:
  void SetUp() override { vt_test::ResetProgramState(); }
  void TearDown() override { vt_test::ResetProgramState(); }
};

struct KeyPress {
  // The zero default lets a table row write a plain key as {109}; a second value is needed only
  // for a key with modifiers.
  int16_t code, shift = 0;
};

struct KeyCase {
  const char* name;
  const char* preset;
  // 0 means no limit: the row with maxLen 0 keeps all six digits, while maxLen 10 drops the
  // eleventh key.
  int16_t maxLen;
  std::vector<KeyPress> keys;
  const char* text;
};

TEST_F(EntryKeys, WhatTheKeysType) {
  const KeyCase cases[] = {
      {"digits, signs and point after text", "12", 5, {{109}, {190}, {8}}, "12-"},
      {"minus key on an empty entry", "", 5, {{189}}, "-"},
      {"keypad signs on an empty entry give signs", "", 5, {{109}, {107}}, "-+"},
      {"equals key only after text", "", 5, {{187}, {'1'}, {187}}, "1+"},
      {"point keys on an empty entry", "", 5, {{46}, {110}, {190}}, "..."},
      {"keypad digits and divide", "", 5, {{96}, {105}, {111}}, "09/"},
      {"letters and blank, Shift allowed", "", 5, {{'A'}, {' '}, {'Z', kShift}}, "A Z"},
      {"keys that type no value character", "", 5, {{112}, {123}, {45}, {9}, {36}}, ""},
      {"Backspace on an empty entry", "", 5, {{8}}, ""},
      {"the longest value",
       "",
       10,
       {{'1'}, {'2'}, {'3'}, {'4'}, {'5'}, {'6'}, {'7'}, {'8'}, {'9'}, {'0'}, {'1'}},
       "1234567890"},
      {"no limit", "", 0, {{'1'}, {'2'}, {'3'}, {'4'}, {'5'}, {'6'}}, "123456"},
      {"Ctrl and Alt keys do not type", "1", 5, {{'2', kCtrl}, {'3', kAlt}}, "1"},
  };
  // Program state is not reset between rows, and the entry is still open from the row before, so
  // AskForValue has to replace its text and limit.
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    AskForValue("FIND", "FIND NAVAID/AIRPORT", c.maxLen, c.preset);
    // Form_KeyDown takes its arguments by reference and can rewrite them, so k is a copy and the
    // const table stays as written.
    for (KeyPress k : c.keys) Form_KeyDown(k.code, k.shift);
    EXPECT_EQ(EntryText, c.text);
    EXPECT_TRUE(EntryOpen);
    EXPECT_FALSE(EntryEnter);
  }
}

TEST_F(EntryKeys, KeypadDigitIsRewrittenForTheCaller) {
  AskForValue("FIND", "FIND NAVAID/AIRPORT", 10);
  // Keypad digits start at 96, so 103 is 103 - 96 = 7, and the caller's variable must come back as
  // the character '7', not only the entry's text.
  int16_t key = 103, shift = 0;
  Form_KeyDown(key, shift);
  EXPECT_EQ(key, '7');
  EXPECT_EQ(EntryText, "7");
}

TEST_F(EntryKeys, EnterSubmitsAndEscCancels) {
  AskForValue("SETALTITUDE", "SET ALTITUDE#", 5, "3000");
  int16_t enter = 13, none = 0;
  Form_KeyDown(enter, none);
  EXPECT_FALSE(EntryOpen);
  EXPECT_TRUE(EntryEnter);
  EXPECT_EQ(EntryText, "3000");

  // Enter left this flag set; it is cleared so that the check after Esc does not see the earlier
  // result.
  EntryEnter = false;
  AskForValue("SETALTITUDE", "SET ALTITUDE#", 5, "3000");
  CycleTraceOn = true;
  // Emptied just before Esc, so element 0 is the first step of the cycle that this key causes.
  CycleTrace.clear();
  int16_t esc = 27;
  Form_KeyDown(esc, none);
  CycleTraceOn = false;
  EXPECT_FALSE(EntryOpen);
  EXPECT_FALSE(EntryEnter);
  EXPECT_EQ(EntryText, "");
  ASSERT_FALSE(CycleTrace.empty());  // one main cycle at once
  EXPECT_EQ(CycleTrace[0].step, "start");
}

TEST_F(EntryKeys, EscClosesListAndEntryTogether) {
  OpenMessageList("SETPOSITION", "SET ACFT POS/ALT&");
  AskForValue("SETALTITUDE", "SET ALTITUDE#", 5, "3000");
  int16_t esc = 27, shift = kCtrl;  // whatever the modifiers
  Form_KeyDown(esc, shift);
  EXPECT_FALSE(MessageActive);
  EXPECT_FALSE(EntryOpen);
  EXPECT_FALSE(EntryEnter);
  EXPECT_EQ(EntryText, "");
}

TEST_F(EntryKeys, CtrlFAsksForANavaidSearch) {
  int16_t f = 'F', shift = kCtrl | kShift;
  Form_KeyDown(f, shift);
  EXPECT_TRUE(EntryOpen);
  EXPECT_EQ(EntryCommand, "FIND");
  EXPECT_EQ(EntryPrompt, "FIND NAVAID/AIRPORT");
  EXPECT_EQ(EntryMaxLen, 10);
  // F without Ctrl goes to the open entry as a letter.
  int16_t plain = 0;
  // f still holds 'F' and the entry is still open from Ctrl+F, so only the modifier differs
  // between the two presses.
  Form_KeyDown(f, plain);
  EXPECT_EQ(EntryText, "F");
}

}  // namespace
