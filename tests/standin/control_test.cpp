// The stand-in's control lines, fault texts and seed files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standin/control.h"
#include "standin/faults.h"
#include "tests/support/temp_folder.h"

namespace {

using standin::FaultKind;

// A kind alone counts once, and a number after it is the count. After reply the first number is
// the word to answer with and the second the count, so "reply 2 5" gives value 2 and count 5. A
// reply without its word is refused.
TEST(FaultText, ParsesKindsCountsAndReplyWords) {
  struct Case {
    const char* text;
    bool ok;
    FaultKind kind;
    // The order is not that of the text: count stands before value.
    uint32_t count, value;
  };
  const Case cases[] = {
      {"timeout", true, FaultKind::kTimeout, 1, 0},
      {"timeout 3", true, FaultKind::kTimeout, 3, 0},
      {"reply 0", true, FaultKind::kReply, 1, 0},
      {"reply 2 5", true, FaultKind::kReply, 5, 2},
      {"refuse 2", true, FaultKind::kRefuse, 2, 0},
      {"late", true, FaultKind::kLate, 1, 0},
      {"drop", true, FaultKind::kDrop, 1, 0},
      {"corrupt", true, FaultKind::kCorrupt, 1, 0},
      {"reply", false, FaultKind::kReply, 0, 0},
      {"timeout -1", false, FaultKind::kTimeout, 0, 0},
      {"timeout 3 4", false, FaultKind::kTimeout, 0, 0},
      {"explode", false, FaultKind::kTimeout, 0, 0},
      {"", false, FaultKind::kTimeout, 0, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.text);
    auto f = standin::ParseFault(t.text);
    // Asserted rather than expected, since the lines below look into the optional and must not do
    // so when it is empty.
    ASSERT_EQ(f.has_value(), t.ok);
    // In a refused row the kind, count and value are fillers and are not compared.
    if (!t.ok) continue;
    EXPECT_EQ(f->kind, t.kind);
    EXPECT_EQ(f->count, t.count);
    EXPECT_EQ(f->value, t.value);
  }
}

TEST(ControlLines, SetGetFaultLogAndErrors) {
  standin::Standin s;  // not started: the control lines work on its state
  bool quit = false;
  struct Case {
    const char* line;
    const char* last;  // the answer's last line
  };
  // The bytes of a set may be run together or spaced apart. For "get FFFFFFFF 65536" the end,
  // summed in 32 bits, would wrap to FFFF and seem to lie inside the space, so the row holds the
  // bounds check to a sum that does not wrap.
  const Case cases[] = {
      {"set 0560 00 11 2233", "ok"},
      {"get 0560 4", "ok 00112233"},
      // Only offsets inside the space 0..1FFFF, in the seed reader's words: a
      // write past its end would be dropped without a word.
      {"set 1FFFF 7F", "ok"},
      {"get 1FFFF 1", "ok 7F"},
      {"set 1FFFF 0102", "error offset 1FFFF (2 bytes) lies outside the offset space 0 to 1FFFF"},
      {"set 20000 01", "error offset 20000 (1 bytes) lies outside the offset space 0 to 1FFFF"},
      {"get 20000 1", "error offset 20000 (1 bytes) lies outside the offset space 0 to 1FFFF"},
      {"get 1FFFF 2", "error offset 1FFFF (2 bytes) lies outside the offset space 0 to 1FFFF"},
      {"get FFFFFFFF 65536",
       "error offset FFFFFFFF (65536 bytes) lies outside the offset space 0 to 1FFFF"},
      {"set 05G0 00", "error usage: set <hex offset> <hex bytes>"},
      {"set 0560 0", "error usage: set <hex offset> <hex bytes>"},
      {"set 0560", "error usage: set <hex offset> <hex bytes>"},
      {"get 0560 0", "error usage: get <hex offset> <size 1..65536>"},
      {"get 0560 1.5", "error usage: get <hex offset> <size 1..65536>"},
      {"get 0560 nan", "error usage: get <hex offset> <size 1..65536>"},
      {"fault timeout 3", "ok"},
      {"fault clear", "ok"},
      {"fault nonsense", "error usage: fault refuse|timeout|late|drop|corrupt [n] | reply <word> [n] | clear"},
      {"log", "ok 0"},
      {"demo 95 10", "error usage: demo <lat> <lon> [half side in nm]"},
      {"demo nan 10", "error usage: demo <lat> <lon> [half side in nm]"},
      {"demo 50 10 inf", "error usage: demo <lat> <lon> [half side in nm]"},
      {"bogus", "error unknown command: bogus"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.line);
    auto out = standin::HandleControlLine(s, t.line, &quit);
    // Calling back() on an empty answer would be undefined, so the test stops here first.
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), t.last);
  }
  // Checked after the whole table: neither an accepted nor a refused line may raise the flag.
  EXPECT_FALSE(quit);
  EXPECT_EQ(s.GetValue<uint8_t>(0x1FFFF), 0x7F);  // the refused write changed nothing
  standin::HandleControlLine(s, "quit", &quit);
  EXPECT_TRUE(quit);
}

TEST(ControlLines, SiblingProgramWordsAndTexts) {
  standin::Standin s;
  bool quit = false;
  struct Case {
    const char* line;
    const char* last;
  };
  // The refused key rows come after "key 577" on purpose: 70000 cut to 16 bits would be 4464, and
  // the check for 577 below shows that nothing of it was stored.
  const Case cases[] = {
      {"request 20101", "ok"},
      {"standalone 20005", "ok"},
      {"key 577", "ok"},
      {"route -1", "ok"},
      {"aircraft-title JET2 COCKPIT", "ok"},
      {"net-folder \\\\SERVER\\SHARE\\", "ok"},
      {"request", "error usage: request <16-bit number>"},
      {"key 70000", "error usage: key <16-bit number>"},
      {"key 1.5", "error usage: key <16-bit number>"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.line);
    auto out = standin::HandleControlLine(s, t.line, &quit);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), t.last);
  }
  EXPECT_EQ(s.GetValue<uint16_t>(0x5584), 20101);
  EXPECT_EQ(s.GetValue<uint16_t>(0x5552), 20005);
  EXPECT_EQ(s.GetValue<uint16_t>(0x542C), 577);
  // -1 is accepted and stored as its 16-bit two's complement.
  EXPECT_EQ(s.GetValue<uint16_t>(0x0514), 0xFFFF);
  // Twelve characters and the ending zero. The explicit length 13 keeps that zero in the expected
  // string, which would otherwise end before it.
  auto title = s.Get(0x3D00, 13);
  EXPECT_EQ(std::string(title.begin(), title.end()), std::string("JET2 COCKPIT\0", 13));
  // A shorter text clears what a longer one left; a text that does not fit
  // changes nothing.
  standin::HandleControlLine(s, "aircraft-title A", &quit);
  // The third byte was the T of JET2: writing only the new text and its ending zero would leave it
  // there.
  EXPECT_EQ(s.Get(0x3D00, 3), (std::vector<uint8_t>{'A', 0, 0}));
  EXPECT_EQ(standin::HandleControlLine(s, "net-folder " + std::string(128, 'x'), &quit).back(),
            "error net-folder text longer than 127");
  // The 15 characters and ending zero set in the table must have outlived the refused text.
  auto folder = s.Get(0x5B00, 16);
  EXPECT_EQ(std::string(folder.begin(), folder.begin() + 16), std::string("\\\\SERVER\\SHARE\\\0", 16));
}

TEST(SeedFile, LoadsAllOrNothing) {
  vt_test::TempFolder dir;
  dir.write("good.txt", "# aircraft title\r\n3D00 57 69 6E 67 73 00\n\n  0BE8 FF3F\n");
  dir.write("bad.txt", "3D00 41\n0BE8 FF3\n");
  standin::Standin s;
  std::string error;
  // The bad file goes first, while 3D00 is still zero; after the good one the check below could
  // not tell a partly applied file. Its second line fails on an odd number of hex digits.
  EXPECT_FALSE(standin::LoadSeedFile(dir.at("bad.txt"), s, &error));
  EXPECT_NE(error.find("bad.txt:2"), std::string::npos) << error;
  EXPECT_EQ(s.GetValue<uint8_t>(0x3D00), 0);  // the good first line was not applied
  ASSERT_TRUE(standin::LoadSeedFile(dir.at("good.txt"), s, &error)) << error;
  auto title = s.Get(0x3D00, 6);
  EXPECT_EQ(std::string(title.begin(), title.end() - 1), "Wings");
  // Bytes go to rising offsets, so FF 3F reads back as the little-endian word 3FFF.
  EXPECT_EQ(s.GetValue<uint16_t>(0x0BE8), 0x3FFF);
  EXPECT_FALSE(standin::LoadSeedFile(dir.at("missing.txt"), s, &error));
}

// Seed lines end with CR LF, LF or CR alone; a line whose bytes would lie
// past the offset space is refused, by its line number.
TEST(SeedFile, AnyLineEndsAndOnlyOffsetsInsideTheSpace) {
  vt_test::TempFolder dir;
  struct Case {
    const char* name;
    const char* text;
    const char* refusedAt;  // "" when it loads
  } cases[] = {
      {"CR alone", "# seed\r3D00 41\r0BE8 FF3F\r", ""},
      {"last byte of the space", "1FFFF 7F\n", ""},
      {"offset FFFFFFFF", "3D00 41\r\nFFFFFFFF 01020304\r\n", "seed.txt:2: offset FFFFFFFF (4 bytes)"},
      {"running past the end", "1FFFF 0102\n", "seed.txt:1: offset 1FFFF (2 bytes)"},
      {"first offset past the end", "# a\r# b\r20000 01\r", "seed.txt:3: offset 20000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("seed.txt", c.text);
    standin::Standin s;
    std::string error;
    const bool loaded = standin::LoadSeedFile(dir.at("seed.txt"), s, &error);
    if (*c.refusedAt == 0) {
      EXPECT_TRUE(loaded) << error;
      continue;
    }
    EXPECT_FALSE(loaded);
    EXPECT_NE(error.find(c.refusedAt), std::string::npos) << error;
    EXPECT_EQ(s.GetValue<uint8_t>(0x3D00), 0);  // nothing of the file applied
  }
  // The last line has no line end and must still be loaded. The table checks only that good files
  // are accepted; here their bytes are read back.
  dir.write("seed.txt", "3D00 41\r0BE8 FF3F\r1FFFF 7F");
  standin::Standin s;
  std::string error;
  ASSERT_TRUE(standin::LoadSeedFile(dir.at("seed.txt"), s, &error)) << error;
  EXPECT_EQ(s.GetValue<uint8_t>(0x3D00), 0x41);
  EXPECT_EQ(s.GetValue<uint16_t>(0x0BE8), 0x3FFF);
  EXPECT_EQ(s.GetValue<uint8_t>(0x1FFFF), 0x7F);
}

}  // namespace
