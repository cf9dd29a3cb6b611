// The weather presets and training sessions files, and which failure
// definition file the main cycle watches for a new modification time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "app/core/config_text.h"
#include "app/core/control_pages.h"
#include "app/core/fail_pages.h"
#include "app/core/page_lines_state.h"
#include "app/core/run_log.h"
#include "app/core/settings_read_state.h"
#include "app/core/settings_record.h"
#include "app/core/sys_vars_state.h"
#include "app/core/sysvar_file.h"
#include "app/core/settings_file.h"
#include "app/core/settings_state.h"
#include "app/program/housekeeping.h"
#include "app/core/sessions_file.h"
#include "app/core/weather_presets.h"
#include "tests/core/link_test_env.h"
#include "tests/core/named_vars_env.h"

namespace {

using vt_test::LinkedCore;
using Lines = std::vector<std::string>;

class ConfigFiles : public LinkedCore {
 protected:
  void SetUp() override {
    LinkedCore::SetUp();
    vt_test::ResetNamedVarsAndPages();
  }
  void TearDown() override {
    vt_test::ResetNamedVarsAndPages();
    LinkedCore::TearDown();
  }
  void WriteConfig(const std::string& name, const std::string& text) {
    folder_.write("configs/" + name, text);
  }
  // Sets the file's modification time `seconds` after an hour ago, so that
  // each step of a test has a time of its own whatever the file system's
  // resolution.
  void SetMTime(const std::string& name, int seconds) {
    namespace fs = std::filesystem;
    auto t = fs::file_time_type::clock::now() - std::chrono::hours(1) + std::chrono::seconds(seconds);
    fs::last_write_time(folder_.at("configs/" + name), t);
  }
};

TEST_F(ConfigFiles, WeatherPresets) {
  WriteConfig("weather.txt",
              "// presets\r\n"
              "  / indented comment\r\n"
              "\t/ a tab is no blank\r\n"
              "\r\n"
              "Fog,vb0,vt1000,vd0.25\r\n"
              "Remote PRESET,cb2000,ct4000,cc6\r\n");
  LoadWeather();
  EXPECT_EQ(WeatherLines, (Lines{"", "\t/ A TAB IS NO BLANK", "FOG,VB0,VT1000,VD0.25",
                                 "REMOTE PRESET,CB2000,CT4000,CC6"}));
  // Without the file the presets stay as they are.
  std::filesystem::remove(folder_.at("configs/weather.txt"));
  LoadWeather();
  EXPECT_EQ(WeatherLines.size(), 4u);
}

TEST_F(ConfigFiles, TrainingSessions) {
  WriteConfig("sessions.txt",
              "[session]  // first\r\n"
              "  Alpha  \r\n"
              "  speed = 250\r\n"
              "   x\r\n"
              "\r\n"
              "  [TRAINEE]\r\n"
              "wpt1=kjfk // leg one\r\n"
              "// only a comment\r\n");
  LoadSessions();
  EXPECT_EQ(SessionLines, (Lines{"", "[SESSION]  ", "  ALPHA  ", "SPEED = 250", "   X", "",
                                 "[TRAINEE]", "WPT1=KJFK ", ""}));
  // While a session runs its lines are kept.
  SessionsLoaded = "ALPHA|PILOT1";
  WriteConfig("sessions.txt", "[SESSION]\r\nBETA\r\n");
  LoadSessions();
  EXPECT_EQ(SessionLines.size(), 9u);
  SessionsLoaded.clear();
  LoadSessions();
  EXPECT_EQ(SessionLines, (Lines{"", "[SESSION]", "BETA"}));
  // Without the file only element 0 remains.
  std::filesystem::remove(folder_.at("configs/sessions.txt"));
  LoadSessions();
  EXPECT_EQ(SessionLines, Lines{""});
}

// The failure loader itself finds the mode; the check follows it.
TEST_F(ConfigFiles, TheFailureFileWatchedFollowsTheMode) {
  WriteConfig("fail.txt", "FROM FAIL\r\n");
  SetMTime("fail.txt", 0);
  ConfigReloadStep();
  EXPECT_EQ(FailLines, (Lines{"", "FROM FAIL /,0"}));
  EXPECT_FALSE(AtaMode);

  // ata.txt appears and fail.txt changes: the fail.txt check loads, and the
  // load finds ATA mode.
  WriteConfig("ata.txt", "FROM ATA\r\n");
  SetMTime("ata.txt", 5);
  SetMTime("fail.txt", 10);
  plat::AdvanceVirtualMs(101000);
  ConfigReloadStep();
  EXPECT_TRUE(AtaMode);
  EXPECT_EQ(FailLines, (Lines{"", "FROM ATA /,0"}));

  // From now on ata.txt is the file watched.
  WriteConfig("ata.txt", "ATA TWO\r\n");
  SetMTime("ata.txt", 30);
  plat::AdvanceVirtualMs(101000);
  ConfigReloadStep();
  EXPECT_EQ(FailLines, (Lines{"", "ATA TWO /,0"}));
}

// Files edited on another system: LF or CR alone ends a line as CR LF does,
// in every file the program reads; what it writes back ends in CR LF.
TEST_F(ConfigFiles, EveryLineEndReadsTheSame) {
  const struct {
    const char* name;
    const char* eol;
  } rows[] = {{"CR LF", "\r\n"}, {"LF alone", "\n"}, {"CR alone", "\r"}};
  BaseName = "Veltrane";
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    auto text = [&](std::initializer_list<const char*> lines) {
      std::string t;
      for (const char* l : lines) t += std::string(l) + r.eol;
      return t;
    };
    WriteConfig("sessions.txt", text({"[SESSION]", "ALPHA"}));
    SessionLines.clear();
    LoadSessions();
    EXPECT_EQ(SessionLines, (Lines{"", "[SESSION]", "ALPHA"}));

    WriteConfig("fail.txt", text({"ATATYPE=320", "FROM FAIL"}));
    AtaType.clear();
    LoadFail();
    EXPECT_EQ(AtaType, "320");
    EXPECT_EQ(FailLines, (Lines{"", "FROM FAIL /,0"}));

    folder_.write("Veltrane.ini", text({"[Display]", "ShowMap=On", "AtaType=737"}));
    ASSERT_TRUE(ReadIniFile());
    EXPECT_EQ(AtaType, "737");
    const std::string written = BuildIniText(IniExitFacts{true, 0, 0, false});
    EXPECT_NE(written.find("\r\nAtaType=737\r\n"), std::string::npos) << written;
  }
  ResetSettingsState();
}

// A configuration file far larger than any of its kind (damage, or no text
// at all) is not read: the start does not stall on it and nothing of it is
// taken in; one run-log line names it and its size, however often the
// reader runs. The settings files stay as they are at the exit (not read).
TEST_F(ConfigFiles, AFileTooLargeForItsKindIsRefusedWithOneLineNamingIt) {
  BaseName = "Veltrane";
  const std::string kept = "; the defaults are used, the file is left as it is";
  struct Row {
    const char* name;
    const char* file;
    void (*load)();
    bool (*tookNothing)();
    std::string head, tail;  // the line is head + the reason + tail
  } rows[] = {
      {"weather presets", "configs/weather.txt", LoadWeather, [] { return WeatherLines.size() <= 1; },
       "", ""},
      {"training sessions", "configs/sessions.txt", LoadSessions,
       [] { return SessionLines.size() <= 1; }, "", ""},
      {"failure definitions", "configs/fail.txt", LoadFail, [] { return FailLines.size() <= 1; },
       "", ""},
      {"control pages", "configs/control.txt", LoadControl, [] { return ControlLines.size() <= 1; },
       "", ""},
      {"named variables", "sysvar.txt", LoadSysVarFile, [] { return SysVars.size() <= 1; },
       "sysvar.txt not read: ",
       ": no simulator variable can be looked up; the file is looked for again every 30 s"},
      {"settings file", "Veltrane.ini", [] { ReadIniFile(); }, [] { return !SettingsFileRead; },
       "settings not read: Veltrane.ini: ", kept},
      {"settings record", "Veltrane.Set", [] { ReadSettingsRecord(); },
       [] { return !SettingsRecordRead; }, "settings not read: Veltrane.Set: ", kept},
  };
  const auto tooLarge = static_cast<uintmax_t>(kMaxConfigFileBytes) + 1;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    folder_.write(r.file, "");
    std::filesystem::resize_file(folder_.at(r.file), tooLarge);
    r.load();
    r.load();
    EXPECT_TRUE(r.tookNothing());
    const std::string why = std::to_string(tooLarge) + " bytes, more than the " +
                            std::to_string(kMaxConfigFileBytes) + " of a configuration file";
    const std::string said =
        r.head.empty() ? std::string(r.file) + " not read: " + why : r.head + why + r.tail;
    EXPECT_EQ(LogLinesEnding(" " + said).size(), 1u);
    if (!r.head.empty()) {
      EXPECT_EQ(LogLinesEnding(std::string(r.file) + " not read: " + why).size(), 0u)
          << "a second line for one event";
    }
    std::filesystem::remove(folder_.at(r.file));
  }
  // One of the size of the limit is still read.
  std::string presets;
  while (presets.size() + 9 <= static_cast<size_t>(kMaxConfigFileBytes)) presets += "FOG,VB0\r\n";
  presets.resize(static_cast<size_t>(kMaxConfigFileBytes), '/');
  WriteConfig("weather.txt", presets);
  LoadWeather();
  EXPECT_GT(WeatherLines.size(), 100000u);
  ResetSettingsState();
}

// A binary file in the place of fail.txt: the run log gets a bounded
// account in printable text, not the file's bytes.
TEST_F(ConfigFiles, ABinaryFailureFileLeavesAShortPrintableLog) {
  std::string bytes(256 * 1024, '\0');
  uint32_t x = 12345;
  for (char& c : bytes) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 23);
  }
  WriteConfig("fail.txt", bytes);
  LoadFail();
  LoadFail();
  const std::string log = folder_.read(RunLogFileName());
  EXPECT_LT(log.size(), 16u * 1024);
  for (size_t i = 0; i < log.size(); ++i) {
    const auto c = static_cast<unsigned char>(log[i]);
    if (c == '\r' && i + 1 < log.size() && log[i + 1] == '\n') {
      ++i;
      continue;
    }
    ASSERT_TRUE(c >= 0x20 && c != 0x7F) << "byte " << int(c) << " at " << i;
  }
}

}  // namespace
