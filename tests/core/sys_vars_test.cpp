// The named-variable table: the line format of sysvar.txt, the lazy load
// with its retry, which entry a name finds, and the log of unknown names.
#include "app/core/sys_vars.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/core/run_log.h"
#include "app/core/sysvar_file.h"
#include "app/core/text_utils.h"
#include "tests/core/link_test_env.h"
#include "tests/core/named_vars_env.h"

namespace {

using vt_test::LinkedCore;

class SysVarTable : public LinkedCore {
 protected:
  void SetUp() override {
    LinkedCore::SetUp();
    vt_test::ResetNamedVarsAndPages();
  }
  void TearDown() override {
    vt_test::ResetNamedVarsAndPages();
    LinkedCore::TearDown();
  }
  void WriteSysVar(const std::string& text) { folder_.write("sysvar.txt", text); }
  size_t NotFoundLines(const std::string& name) const {
    return LogLinesEnding("looking for sysvar, not found in sysvar.txt: " + name).size();
  }
  // Offset and size code a lookup of the name found.
  std::pair<int32_t, int32_t> Resolve(const std::string& name) {
    FindVar(name);
    return {LastVarOffset, LastVarSize};
  }
};

TEST_F(SysVarTable, LineFormat) {
  struct Row {
    const char* name;
    const char* line;
    int32_t offset;
    int16_t size;
    const char* varName;
    double factor;
  } rows[] = {
      {"whole value", "02BC 4 IAS", 0x02BC, 4, "IAS", 0},
      {"bit", "04F1 .0 InterCom", 0x04F1, 100, "InterCom", 0},
      {"bit 7", "56B1 .7 Aft4", 0x56B1, 107, "Aft4", 0},
      {"bit of .35 rounds half to even", "56B1 .35 Odd", 0x56B1, 104, "Odd", 0},
      {"factor", "5602 2 APUN .1", 0x5602, 2, "APUN", 0.1},
      {"no address", "XXXX 2 fsLat INT", 0, 2, "fsLat", 0},
      {"comment line", "// offset, length, name", 0, 0, "length,", 0},
      {"two blanks: empty length, the length becomes the name", "56B0  2 Gap", 0x56B0, 0, "2", 0},
      {"a tab is part of its word", "0890 2 EngMix\t// mixture", 0x0890, 2, "EngMix\t//", 0},
      {"words after the factor are ignored", "0B6B 1 EngFail 4 and more", 0x0B6B, 1, "EngFail", 4},
      {"lower-case hex, offset FFFF", "ffff 1 Top", 0xFFFF, 1, "Top", 0},
      {"leading hex digits", "04F1x 1 Odd", 0x04F1, 1, "Odd", 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    vt_test::ResetNamedVarsAndPages();
    ASSERT_TRUE(AddVar(r.line));
    ASSERT_EQ(SysVars.size(), 2u);
    EXPECT_EQ(SysVars[1].Offset, r.offset);
    EXPECT_EQ(SysVars[1].Size, r.size);
    EXPECT_EQ(SysVars[1].Name, r.varName);
    EXPECT_DOUBLE_EQ(SysVars[1].Factor, r.factor);
  }
}

TEST_F(SysVarTable, LinesThatCannotBeEntriesAreRefused) {
  struct Row {
    const char* line;
    const char* why;
  } rows[] = {
      {"10000 1 Beyond", "offset above FFFF"},
      {"FFFFFFFFF 4 Huge", "offset above FFFF"},
      {"0100 99999 Long", "length out of range"},
      {"0100 4000. Bit", "length out of range"},
  };
  for (const auto& r : rows) {
    vt_test::ResetNamedVarsAndPages();
    std::string why;
    EXPECT_FALSE(AddVar(r.line, &why)) << r.line;
    EXPECT_EQ(why, r.why) << r.line;
    EXPECT_EQ(SysVars.size(), 1u) << r.line;
  }
}

TEST_F(SysVarTable, LoadedOnFirstLookupWithBuiltInsAfterTheFileAndRefusedLinesLogged) {
  WriteSysVar(
      "// test variables\r\n"
      "\r\n"
      "0100 1 Dup\r\n"
      "12345 1 Beyond\r\n"
      "0200 2 DUP\r\n"
      "0300 8 RTrim\r\n");
  EXPECT_EQ(SysVars.size(), 1u);
  EXPECT_EQ(Resolve("dup"), std::make_pair(0x0100, 1));  // the first of two wins
  // The comment and 3 entries, then the six built-ins; the empty line and
  // the refused line are not entries.
  ASSERT_EQ(SysVars.size(), 1u + 4 + 6);
  EXPECT_EQ(SysVars[5].Name, "SETAPALT");
  EXPECT_EQ(SysVars[10].Name, "ATrim");
  EXPECT_EQ(Resolve("RTRIM"), std::make_pair(0x0300, 8));  // the file beats a built-in
  EXPECT_EQ(Resolve("SetApHdg"), std::make_pair(0x5406, 2));
  EXPECT_EQ(Resolve("apcommand"), std::make_pair(0x04F2, 2));
  EXPECT_EQ(LogLinesEnding("sysvar.txt line 4 skipped: offset above FFFF").size(), 1u);
  EXPECT_EQ(NotFoundLines("Beyond"), 0u);
}

TEST_F(SysVarTable, AMissingFileIsTriedAgainEvery30Seconds) {
  EXPECT_TRUE(FindVar("IAS").Empty());
  EXPECT_EQ(Resolve("SETAPALT"), std::make_pair(0, 1));  // no built-ins without the file
  WriteSysVar("02BC 4 IAS\r\n0300 2 Other\r\n");
  plat::AdvanceVirtualMs(29000);
  EXPECT_TRUE(FindVar("Third").Empty());
  EXPECT_EQ(SysVars.size(), 1u);
  plat::AdvanceVirtualMs(2000);
  EXPECT_EQ(Resolve("Other"), std::make_pair(0x0300, 2));
  // A name found missing stays so until its 60 s window ends.
  EXPECT_TRUE(FindVar("IAS").Empty());
  plat::AdvanceVirtualMs(30000);
  EXPECT_EQ(Resolve("IAS"), std::make_pair(0x02BC, 4));
  // Once loaded the table is kept: a changed file counts at the next start.
  WriteSysVar("0400 4 New\r\n");
  plat::AdvanceVirtualMs(60000);
  EXPECT_TRUE(FindVar("New").Empty());
}

TEST_F(SysVarTable, AnEmptyFileCountsAsMissing) {
  WriteSysVar("");
  EXPECT_TRUE(FindVar("SETAPALT").Empty());
  EXPECT_EQ(SysVars.size(), 1u);
}

// Without a usable sysvar.txt one line says why, once, in place of a line
// for every name the pages look up; binary bytes are not read as names.
TEST_F(SysVarTable, AnUnusableFileIsSaidOnceInPlaceOfEveryName) {
  const std::string tail =
      ": no simulator variable can be looked up; the file is looked for again every 30 s";
  struct Case {
    const char* name;
    std::string bytes;  // "<none>": no file
    std::string line;
  } cases[] = {
      {"missing", "<none>", "sysvar.txt missing" + tail},
      {"empty", "", "sysvar.txt empty" + tail},
      {"binary", std::string("\x7F" "ELF\x02\x01\x01\x00\xC3\x90 4 IAS", 16),
       "sysvar.txt not read: not a text file" + tail},
      {"over the limit of 1 MiB", std::string((1 << 20) + 1, '0'),
       "sysvar.txt not read: 1048577 bytes, more than the 1048576 of a configuration file" + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vt_test::ResetNamedVarsAndPages();
    std::remove(RunLogFileName().c_str());
    std::remove("sysvar.txt");
    if (c.bytes != "<none>") WriteSysVar(c.bytes);
    for (int round = 0; round < 2; ++round) {  // and again after the retry
      for (int i = 0; i < 14; ++i) FindVar("Name" + std::to_string(i));
      plat::AdvanceVirtualMs(31000);
    }
    EXPECT_EQ(SysVars.size(), 1u);
    EXPECT_EQ(LogLinesEnding(c.line).size(), 1u);
    EXPECT_EQ(LogLinesEnding("not found in sysvar.txt: Name0").size(), 0u);
    EXPECT_EQ(LogLinesEnding(" further sysvar names not found in sysvar.txt").size(), 0u);
  }
}

TEST_F(SysVarTable, SpecialEntriesAndUnknownNames) {
  WriteSysVar(
      "0890 2 EngMix\t// mixture\r\n"
      "56B0  2 Gap\r\n"
      "XXXX 2 fsLat INT\r\n");
  // The tab joins name and comment: EngMix itself is unknown.
  EXPECT_TRUE(FindVar("EngMix").Empty());
  EXPECT_EQ(LastVarOffset, 0);
  EXPECT_EQ(LastVarSize, 1);
  EXPECT_EQ(NotFoundLines("EngMix"), 1u);
  // Two blanks: the length ("2") became the name; its size code 0 reads 0.
  VarValue gap = FindVar("2");
  EXPECT_FALSE(gap.Empty());
  EXPECT_EQ(double(gap), 0);
  EXPECT_EQ(LastVarSize, 0);
  // No address: no value, and no log line either.
  EXPECT_TRUE(FindVar("FSLAT").Empty());
  EXPECT_EQ(LastVarOffset, 0);
  EXPECT_EQ(LastVarSize, 2);
  EXPECT_EQ(NotFoundLines("FSLAT"), 0u);
  // An empty value counts as 0.
  EXPECT_EQ(FindVar("nothing") + 1.5, 1.5);
}

TEST_F(SysVarTable, AnUnknownNameIsLoggedOncePer60Seconds) {
  WriteSysVar("02BC 4 IAS\r\n");
  for (int i = 0; i < 100; ++i) FindVar("NoSuchVar");
  EXPECT_EQ(NotFoundLines("NoSuchVar"), 1u);
  plat::AdvanceVirtualMs(59000);
  for (int i = 0; i < 100; ++i) FindVar("nosuchvar");
  EXPECT_EQ(LogLinesEnding("not found in sysvar.txt: nosuchvar").size(), 0u);
  plat::AdvanceVirtualMs(2000);
  for (int i = 0; i < 100; ++i) FindVar("NoSuchVar");
  EXPECT_EQ(NotFoundLines("NoSuchVar"), 2u);
}

TEST_F(SysVarTable, MidnightCountsAsALongInterval) {
  WriteSysVar("02BC 4 IAS\r\n");
  FindVar("NoSuchVar");
  plat::AdvanceVirtualMs(12 * 3600 * 1000 - 10000);  // 23:59:50
  FindVar("NoSuchVar");
  EXPECT_EQ(NotFoundLines("NoSuchVar"), 2u);
  plat::AdvanceVirtualMs(20000);  // 00:00:10: the clock went back
  FindVar("NoSuchVar");
  EXPECT_EQ(NotFoundLines("NoSuchVar"), 3u);
}

TEST(WordN, Cases) {
  EXPECT_EQ(WordN("5406 2 SETAPALT", 3), "SETAPALT");
  EXPECT_EQ(WordN("5406 2 SETAPALT", 4), "");
  EXPECT_EQ(WordN("5406 2 SETAPALT", 1), "5406");
  EXPECT_EQ(WordN("5406 2 SETAPALT", 0), "5406");
  EXPECT_EQ(WordN("5406  2 X", 2), "");
  EXPECT_EQ(WordN("5406  2 X", 3), "2");
  EXPECT_EQ(WordN("a\tb c", 1), "a\tb");
  EXPECT_EQ(WordN("", 1), "");
}

}  // namespace
