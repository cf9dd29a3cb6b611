/*
 * Pins the byte layout of the 430-byte settings record and the way it is saved, loaded and filled
 * from the window geometry. The layout tests work in memory: a record goes through
 * EncodeSettingsRecord, and its bytes are compared, or patched and handed to DecodeSettingsRecord.
 * The file tests work in a temporary folder on the global Settings, which the fixture resets
 * before and after each test. Expected bytes come from small helpers here and not from the
 * encoder, so an encoder and a decoder that share one wrong offset still fail.
 */
#include "app/core/settings_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "tests/support/temp_folder.h"

namespace {

using vt_test::TempFolder;

// Shifts the low byte out first, so the expected text is the same whatever the byte order of the
// machine: LE(0x3561, 2) gives 61 35. Bits above the asked width are dropped, and a negative
// number is given by its two's complement pattern, as 0xFFFE for -2 in two bytes.
std::string LE(uint64_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}
// The bit pattern is copied, not the value converted: 1.25f is 0x3FA00000 and comes out as 00 00
// A0 3F, where a cast to an integer would give 1.
std::string LEf(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return LE(u, 4);
}
std::string LEd(double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  return LE(u, 8);
}

// A record in which every field, the reserved ones included, holds a value
// of its own, so that a field landing at the wrong place shows.
SettingsRecord Distinct() {
  SettingsRecord r;
  r.ShowName = true;
  r.ShowAirp = true;
  r.ShowVOR = true;
  r.ShowNDB = true;
  r.ShowILS = true;
  r.ShowMap = true;
  r.Showgrid = true;
  r.FontSize = 1.25f;
  // Four different bytes, so a wrong byte order shows: the file has to hold 04 03 02 01.
  r.Scanrate = 0x01020304;
  r.Zoom = -345.5;
  // 8 characters and 292 more make exactly 300, the full width of the field at offset 44. Its last
  // character therefore lies at 343, and neither padding nor cutting comes into play.
  r.SavedPath = std::string("d:\\maps\\") + std::string(292, 'x');
  r.TitleHide = true;
  r.NavaidRange = 120;
  r.MapSize = -2;
  r.SmoothLines = 1;
  r.Reserved356 = 0x3561;
  r.Reserved358 = 0x3581;
  r.Topmost = true;
  r.WindowWidth = 15000;
  r.WindowHeight = 9000;
  r.Top = -120;
  r.Left = 30000;
  r.FontSmooth = 2;
  r.WindowState = 2;
  r.Reserved380 = -380;
  r.Reserved382 = 382;
  r.ScaleFlag2 = true;
  r.GreenLevel = 0.75;
  r.FixDisplay = true;
  r.RefAirportCode = "EDDF";
  r.Reserved406 = 406;
  r.CircleStep = 16;
  r.RefAirportPos1 = 50.0333;
  r.RefAirportPos2 = 8.5706;
  r.AircraftTarget = true;
  return r;
}

TEST(SettingsRecordLayout, FieldsLieAtTheirOffsetsLittleEndian) {
  const std::string b = EncodeSettingsRecord(Distinct());
  // An ASSERT, because the rows below cut pieces out by offset and substr throws when the offset
  // lies beyond the end. The last field begins at 428 and takes two bytes, which gives the 430.
  ASSERT_EQ(b.size(), 430u);
  // Only as many bytes are compared as the row expects, so a row can cover one field, two
  // neighbours or just the start of a long text. Negative values stand as their patterns: Top -120
  // is 0xFFFFFF88, Reserved380 -380 is 0xFE84.
  struct Row {
    const char* name;
    size_t offset;
    std::string bytes;
  } rows[] = {
      {"ShowName true is -1", 0, LE(0xFFFF, 2)},
      {"ShowFreq false is 0", 2, LE(0, 2)},
      {"ShowAirp", 4, LE(0xFFFF, 2)},
      {"AircraftHeading last flag", 26, LE(0, 2)},
      {"FontSize single", 28, LEf(1.25f)},
      {"Scanrate int32", 32, LE(0x01020304, 4)},
      {"Zoom double", 36, LEd(-345.5)},
      {"SavedPath start", 44, "d:\\maps\\x"},
      {"SavedPath end", 343, "x"},
      {"TitleHide", 346, LE(0xFFFF, 2)},
      {"NavaidRange", 350, LE(120, 2)},
      {"MapSize negative", 352, LE(0xFFFE, 2)},
      {"reserved 356 and 358", 356, LE(0x3561, 2) + LE(0x3581, 2)},
      {"Topmost", 360, LE(0xFFFF, 2)},
      {"WindowWidth and WindowHeight", 362, LE(15000, 2) + LE(9000, 2)},
      {"PlanMode false", 366, LE(0, 2)},
      {"Top negative", 368, LE(0xFFFFFF88, 4)},
      {"Left", 372, LE(30000, 4)},
      {"FontSmooth and WindowState", 376, LE(2, 2) + LE(2, 2)},
      {"reserved 380 and 382", 380, LE(0xFE84, 2) + LE(382, 2)},
      {"ScaleFlag1 and ScaleFlag2", 384, LE(0, 2) + LE(0xFFFF, 2)},
      {"GreenLevel", 390, LEd(0.75)},
      {"FixDisplay", 400, LE(0xFFFF, 2)},
      {"RefAirportCode", 402, "EDDF"},
      {"reserved 406 and CircleStep", 406, LE(406, 2) + LE(16, 2)},
      {"RefAirportPos1", 410, LEd(50.0333)},
      {"RefAirportPos2", 418, LEd(8.5706)},
      {"AirportCircle off is 0, AircraftTarget on is 1", 426, LE(0, 2) + LE(1, 2)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(b.substr(r.offset, r.bytes.size()), r.bytes);
  }
}

// Text fields have a fixed width, since every later offset depends on it. A longer text loses its
// end (LOWWX becomes LOWW) and a shorter one is filled with blanks, not with zero bytes. The
// default path c: is followed by 298 blanks to make 300.
TEST(SettingsRecordLayout, TextsArePaddedWithBlanksOrCut) {
  SettingsRecord r;
  SetDisplayDefaults(r);
  r.RefAirportCode = "LOWWX";
  std::string b = EncodeSettingsRecord(r);
  EXPECT_EQ(b.substr(44, 300), "c:" + std::string(298, ' '));
  EXPECT_EQ(b.substr(402, 4), "LOWW");
  r.RefAirportCode = "EG";
  EXPECT_EQ(EncodeSettingsRecord(r).substr(402, 4), "EG  ");
}

TEST(SettingsRecordLayout, DecodeGivesBackEveryFieldAndAnyNonZeroFlagIsTrue) {
  SettingsRecord in = Distinct();
  // The extra bytes show that decoding takes the first 430 and accepts a longer input.
  std::string b = EncodeSettingsRecord(in) + "tail";
  SettingsRecord out;
  ASSERT_TRUE(DecodeSettingsRecord(b, out));
  EXPECT_EQ(out, in);

  b[2] = 1;  // ShowFreq written as 1 by some other program
  ASSERT_TRUE(DecodeSettingsRecord(b, out));
  EXPECT_TRUE(out.ShowFreq);

  // With 429 bytes, one too few, decoding has to fail before it stores anything: a caller that
  // ignores the result still holds its old values, not a mixture.
  SettingsRecord untouched = Distinct();
  EXPECT_FALSE(DecodeSettingsRecord(b.substr(0, 429), untouched));
  EXPECT_EQ(untouched, Distinct());
}

// A flag another program wrote as 1 (or any value but -1) is True for the
// program and goes back to the file as it came; a flag the program sets is
// written -1 or 0. The two 1-or-0 switches alike: a -1 an earlier run saved
// is on and kept, and what the program sets is 1 or 0.
TEST(SettingsRecordLayout, FlagsReadFromTheFileAreWrittenBackAsTheyWere) {
  SettingsRecord in;
  SetDisplayDefaults(in);
  // Only flag words are patched in an otherwise encoded default record, so the comparison with the
  // whole of b further down also shows that no other field changed on the way.
  std::string b = EncodeSettingsRecord(in);
  b.replace(2, 2, LE(1, 2));         // ShowFreq: 1
  // The low byte of this word is zero, so a decoder that looked at one byte only would read the
  // flag as off.
  b.replace(360, 2, LE(0x8000, 2));  // Topmost: -32768
  b.replace(426, 2, LE(0xFFFF, 2));  // AirportCircle: -1
  b.replace(428, 2, LE(0xFFFF, 2));  // AircraftTarget: -1
  SettingsRecord out;
  ASSERT_TRUE(DecodeSettingsRecord(b, out));
  EXPECT_TRUE(out.ShowFreq);
  EXPECT_TRUE(out.Topmost);
  EXPECT_TRUE(out.AirportCircle);
  EXPECT_TRUE(out.AircraftTarget);
  EXPECT_EQ(EncodeSettingsRecord(out), b);

  // The flag is already true here, yet assigning it counts as setting it: the 1 kept from the file
  // gives way to -1.
  out.ShowFreq = true;
  out.Topmost = false;
  out.AirportCircle = !out.AirportCircle;  // one press turns -1 off
  out.AircraftTarget = true;
  std::string set = EncodeSettingsRecord(out);
  EXPECT_EQ(set.substr(2, 2), LE(0xFFFF, 2));
  EXPECT_EQ(set.substr(360, 2), LE(0, 2));
  EXPECT_EQ(set.substr(426, 2), LE(0, 2));
  EXPECT_EQ(set.substr(428, 2), LE(1, 2));
}

// Each test gets a new fixture object, so dir_ is a fresh folder that exists before SetUp and
// outlasts TearDown. The reset comes first in SetUp, so that the base name and the defaults set
// after it stand.
class SettingsRecordFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsState();
    BaseName = "Veltrane";
    SetDisplayDefaults(Settings);
  }
  void TearDown() override { ResetSettingsState(); }
  std::string Log() const { return dir_.read(RunLogFileName()); }
  TempFolder dir_{/*enter=*/true};
};

TEST_F(SettingsRecordFile, WrittenRecordIsReadBackWholeAndBytesAfterItKept) {
  // The old record is all zeros, so the comparison below tells a replaced record from one left
  // alone, while the text after byte 430 has to survive.
  dir_.write("Veltrane.Set", std::string(430, '\0') + "extra bytes");
  Settings = Distinct();
  ASSERT_TRUE(WriteSettingsRecord());
  std::string file = dir_.read("Veltrane.Set");
  EXPECT_EQ(file, EncodeSettingsRecord(Distinct()) + "extra bytes");

  // Settings is emptied first; otherwise the read could do nothing and the comparison would still
  // hold.
  Settings = SettingsRecord{};
  ASSERT_TRUE(ReadSettingsRecord());
  EXPECT_EQ(Settings, Distinct());
}

// The write keeps the bytes after the record: what it cannot read whole it
// leaves as it is, and says so.
TEST_F(SettingsRecordFile, AFileThatCannotBeReadWholeIsNotOverwritten) {
  ASSERT_EQ(mkfifo(dir_.at("Veltrane.Set").c_str(), 0644), 0);
  EXPECT_FALSE(WriteSettingsRecord());
  // lstat looks at the directory entry itself, so this proves the pipe is still there and was not
  // replaced by a regular file.
  struct stat st {};
  ASSERT_EQ(lstat(dir_.at("Veltrane.Set").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_NE(Log().find("settings not saved: Veltrane.Set: a named pipe, not a file; the old file "
                       "is kept"),
            std::string::npos)
      << Log();
}

TEST_F(SettingsRecordFile, ExistingFileIsFoundWhateverTheCaseOfItsName) {
  dir_.write("veltrane.set", EncodeSettingsRecord(Distinct()));
  ASSERT_TRUE(ReadSettingsRecord());
  EXPECT_EQ(Settings, Distinct());
}

TEST_F(SettingsRecordFile, MissingShortOrUnreadableFileKeepsTheDefaults) {
  struct Row {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing and get the folder as
    // an argument. An ASSERT inside one returns from that lambda only, not from the test.
    void (*prepare)(const TempFolder&);
    bool logged;
  } rows[] = {
      {"missing", [](const TempFolder&) {}, false},
      {"empty", [](const TempFolder& d) { d.write("Veltrane.Set", ""); }, false},
      {"short", [](const TempFolder& d) { d.write("Veltrane.Set", std::string(100, '\x7f')); },
       true},
      {"one byte short",
       [](const TempFolder& d) { d.write("Veltrane.Set", std::string(429, '\x7f')); }, true},
      {"a folder in its place", [](const TempFolder& d) { d.write("Veltrane.Set/x", "x"); },
       true},
      {"a named pipe in its place (not waited on)",
       [](const TempFolder& d) { ASSERT_EQ(mkfifo(d.at("Veltrane.Set").c_str(), 0644), 0); },
       true},
  };
  SettingsRecord defaults;
  SetDisplayDefaults(defaults);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A folder for each row, inside the fixture's own, keeps the file and the log lines of one row
    // out of the next.
    TempFolder dir(/*enter=*/true);
    r.prepare(dir);
    Settings = defaults;
    EXPECT_FALSE(ReadSettingsRecord());
    // The short files are filled with 0x7f, so a read that stored even some fields before giving
    // up would differ from the defaults here.
    EXPECT_EQ(Settings, defaults);
    std::string log = dir.read(RunLogFileName());
    EXPECT_EQ(log.find("Veltrane.Set") != std::string::npos, r.logged) << log;
  }
}

// The read still reports failure, but it leaves an empty file behind. The next read then meets the
// "empty" case above, which fails without a log line.
TEST_F(SettingsRecordFile, MissingFileIsCreatedEmptyByTheRead) {
  EXPECT_FALSE(ReadSettingsRecord());
  EXPECT_EQ(dir_.read("Veltrane.Set"), "");
}

TEST_F(SettingsRecordFile, WindowGeometryIsStoredByWindowState) {
  struct Row {
    const char* name;
    int state;
    double width, height;
    int32_t top, left;
    int16_t expectWidth, expectHeight;
    int32_t expectTop, expectLeft;
    int16_t expectState;
    bool logged;
  } rows[] = {
      {"normal stores all", 0, 12000, 9000, 300, 450, 12000, 9000, 300, 450, 0, false},
      {"maximised stores left only", 2, 12000, 9000, 300, 28800, 111, 222, 333, 28800, 2, false},
      {"minimised stores nothing", 1, 12000, 9000, 300, 450, 111, 222, 333, 444, 1, false},
      {"width beyond 16 bits limited", 0, 38400, 21600, 0, 0, 32767, 21600, 0, 0, 0, true},
      {"height beyond 16 bits limited", 0, 1000, 40000, 5, 6, 1000, 32767, 5, 6, 0, true},
      {"half twips round to even", 0, 1000.5, 1001.5, 5, 6, 1000, 1002, 5, 6, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TempFolder dir(/*enter=*/true);
    // Start values that no row passes in, so a field the call must leave alone is told from one it
    // wrote.
    Settings.WindowWidth = 111;
    Settings.WindowHeight = 222;
    Settings.Top = 333;
    Settings.Left = 444;
    Settings.WindowState = 1;
    StoreWindowGeometry(r.state, r.width, r.height, r.top, r.left);
    EXPECT_EQ(Settings.WindowWidth, r.expectWidth);
    EXPECT_EQ(Settings.WindowHeight, r.expectHeight);
    EXPECT_EQ(Settings.Top, r.expectTop);
    EXPECT_EQ(Settings.Left, r.expectLeft);
    EXPECT_EQ(Settings.WindowState, r.expectState);
    EXPECT_EQ(dir.read(RunLogFileName()).find("twips") != std::string::npos, r.logged);
  }
}

}  // namespace
