// The entered-value commands: the simulator writes of the speed commands
// at the stand-in through libzq.so, and the commands that change the
// program's own state (reposition requests, the navaid search, the
// reference airport and runway, the minimum runway length).
#include "app/program/entry_commands.h"
#include "app/ui/entry_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/link_wrappers.h"
#include "app/core/settings_state.h"
#include "app/core/setters_state.h"
#include "app/ui/reposition_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/navdata/navaid_record.h"
#include "app/navdata/navdata_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/menu_state.h"
#include "app/ui/reference_state.h"
#include "platform/clock.h"
#include "tests/core/link_test_env.h"
#include "tests/support/program_state.h"
#include "tests/support/temp_folder.h"

namespace {

using vt_test::LinkedCore;
using Sends = std::vector<std::vector<std::string>>;

bool Exec(const char* command, const char* text) {
  EntryCommand = command;
  EntryText = text;
  return ExecuteEntryCommand();
}

// ---- Writes at the stand-in ---------------------------------------------------

class CommandWrites : public LinkedCore {
 protected:
  void SetUp() override {
    LinkedCore::SetUp();
    vt_test::ResetProgramState();
    ConnectNow();
    sim_.ClearLog();
  }
  void TearDown() override {
    vt_test::ResetProgramState();
    LinkedCore::TearDown();
  }
  // The exchanges since the log was cleared: writes with their bytes
  // (little-endian, in offset order), reads without.
  Sends Sent() const {
    Sends out;
    for (const auto& x : sim_.Log()) {
      std::vector<std::string> records;
      const auto plain = vt_test::StandinFixture::Records(x);
      const auto bytes = vt_test::StandinFixture::Records(x, true);
      for (size_t i = 0; i < plain.size(); ++i)
        records.push_back(plain[i][0] == 'W' ? bytes[i] : plain[i]);
      out.push_back(records);
    }
    return out;
  }
};

TEST_F(CommandWrites, SpeedCommands) {
  VT_REQUIRE_EXPORTS("fsWriteI", "fsWriteL", "fsRequest");
  struct Case {
    const char* command;
    const char* text;
    Sends sent;  // the command's own, then the test's flush of what it queued
    int16_t defaultIas, forcedIas;
  } cases[] = {
      // An empty entry only sets the default speed (0 becomes 220 kt); the
      // aircraft's airspeed is left alone.
      {"SETIAS", "", {{"W 0558/2=DC00", "R 02C8/2"}}, 220, 250},
      {"SETIAS",
       "95",
       {{"W 0558/2=6400", "W 02BC/4=802F0000", "R 02C8/2"}, {"R 02C8/2"}},
       100,
       250},
      {"SETIAS",
       "250",
       {{"W 0558/2=FA00", "W 02BC/4=007D0000", "R 02C8/2"}, {"R 02C8/2"}},
       250,
       250},
      // 999 kt: the default speed at most 390, the airspeed at most 400.
      {"SETIAS",
       "999",
       {{"W 0558/2=8601", "W 02BC/4=00C80000", "R 02C8/2"}, {"R 02C8/2"}},
       390,
       250},
      {"SETIAS",
       "-20",
       {{"W 0558/2=6400", "W 02BC/4=00000000", "R 02C8/2"}, {"R 02C8/2"}},
       100,
       250},
      // The forced speed is corrected; the default speed takes the number as typed.
      {"SETIASNOW", "50", {{"W 0558/2=6400", "R 02C8/2"}}, 50, 100},
      {"SETIASNOW", "0", {{"W 0558/2=DC00", "R 02C8/2"}}, 0, 220},
      {"SETIASNOW", "395", {{"W 0558/2=8601", "R 02C8/2"}}, 395, 390},
      // Commands that write nothing.
      {"SETALTITUDE", "3000", {{"R 02C8/2"}}, 220, 250},
      {"SCRIPTCOMMAND", "HELLO", {{"R 02C8/2"}}, 220, 250},
      {"FRQINPUT", "113.45", {{"R 02C8/2"}}, 220, 250},
      {"setias", "95", {{"R 02C8/2"}}, 220, 250},  // names compare exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " \"" + c.text + "\"");
    DefaultIas = 220;
    ForcedIas = 250;
    sim_.ClearLog();
    EXPECT_FALSE(Exec(c.command, c.text));
    LinkRequest();
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(DefaultIas, c.defaultIas);
    EXPECT_EQ(ForcedIas, c.forcedIas);
  }
}

TEST_F(CommandWrites, NothingTravelsWhileTheLinkIsDown) {
  FsConnected = false;
  Exec("SETIAS", "95");
  Exec("SETIASNOW", "95");
  FsConnected = true;
  LinkRequest();
  EXPECT_EQ(Sent(), (Sends{{"R 02C8/2"}}));
  EXPECT_EQ(DefaultIas, 95);  // the program's own value is still set
}

// ---- The program's own state ----------------------------------------------------

class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetVirtualClock({2026, 3, 2, 10, 0, 0, 0});
    vt_test::ResetProgramState();
  }
  void TearDown() override {
    vt_test::ResetProgramState();
    plat::SetRealClock();
  }
  vt_test::TempFolder folder_{true};
};

NavaidRecord Record(const char* kind, const char* ident, const char* name, double lat = 0,
                    double lon = 0) {
  NavaidRecord r;
  r.Kind.Set(kind);
  r.Ident.Set(ident);
  r.Name.Set(name);
  r.Lat = lat;
  r.Lon = lon;
  return r;
}

// A hit as the search lists it: every field at its full width.
std::string Hit(std::string kind, std::string ident, std::string name) {
  ident.resize(5, ' ');
  name.resize(30, ' ');
  return kind + " " + ident + " " + name;
}

void SetNavaids(const std::vector<NavaidRecord>& records) {
  Navaids.assign(1, NavaidRecord{});
  Navaids.insert(Navaids.end(), records.begin(), records.end());
}

TEST_F(Commands, AltitudeRequestsARepositionWithinItsRange) {
  FsConnected = true;  // a simulator to take the move
  AcftHdg = 271.5;
  struct Case {
    const char* text;
    bool requested;
  } cases[] = {{"500", false}, {"501", true},  {"49999", true}, {"50000", false},
               {"", false},    {"ABC", false}, {"3000.5", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RepositionRequest = 0;
    PendingAlt = 0;
    Exec("SETALTITUDE", c.text);
    EXPECT_EQ(RepositionRequest, c.requested ? 1 : 0);
    if (c.requested) {
      EXPECT_EQ(PendingAlt, EntryWholeNumber(c.text));
      EXPECT_FLOAT_EQ(PendingHdg, 271.5f);
    }
  }
  Exec("SETALTITUDE", "3000.5");
  EXPECT_EQ(PendingAlt, 3000);  // halves to even

  // The link lost while the altitude was typed: refused, nothing stored.
  FsConnected = false;
  RepositionRequest = 0;
  PendingAlt = 0;
  Exec("SETALTITUDE", "4000");
  EXPECT_EQ(RepositionRequest, 0);
  EXPECT_EQ(PendingAlt, 0);
  EXPECT_EQ(StatusText, "POSITION: NO SIMULATOR");
}

TEST_F(Commands, FindListsTheFirstFortyInTableOrder) {
  std::vector<NavaidRecord> table;
  table.push_back(Record("VOR", "AM", "small ams"));  // lower case: no hit
  for (int i = 1; i <= 45; ++i)
    table.push_back(Record("NDB", ("N" + std::to_string(i)).c_str(),
                           ("AMSTERDAM " + std::to_string(i)).c_str()));
  SetNavaids(table);
  Exec("FIND", "AMS");
  EXPECT_TRUE(MenuOpen);
  EXPECT_EQ(MenuName, "FIND");
  EXPECT_EQ(FindList[0], "");
  EXPECT_EQ(FindList[1], Hit("NDB", "N1", "AMSTERDAM 1"));
  EXPECT_EQ(FindList[1].size(), 40u);
  EXPECT_EQ(FindList[40], Hit("NDB", "N40", "AMSTERDAM 40"));
  EXPECT_EQ(StatusText, "");

  Exec("FIND", "ams");
  EXPECT_EQ(FindList[1], Hit("VOR", "AM", "small ams"));
  EXPECT_EQ(FindList[2], "");

  // The ident is searched with the name: ident, a blank, the name.
  Exec("FIND", "N7    AMS");
  EXPECT_EQ(FindList[1], Hit("NDB", "N7", "AMSTERDAM 7"));
  EXPECT_EQ(FindList[2], "");
}

TEST_F(Commands, FindWithoutAHit) {
  SetNavaids({Record("VOR", "SPY", "SPIJKERBOOR")});
  FindList[3] = "left over";
  Exec("FIND", "ZZZ");
  EXPECT_EQ(StatusText, "NOT FOUND");
  EXPECT_TRUE(MenuOpen);
  for (const auto& hit : FindList) EXPECT_EQ(hit, "");
  // An empty search does nothing at all.
  MenuOpen = false;
  StatusText.clear();
  Exec("FIND", "");
  EXPECT_FALSE(MenuOpen);
  EXPECT_EQ(StatusText, "");
}

TEST_F(Commands, ReferenceAirport) {
  SetNavaids({Record("VOR", "PAM", "PAMPUS", 52.3, 5.1),
              Record("ICA", "EHAM", "SCHIPHOL", 52.31, 4.76),
              Record("ICA", "EHAM", "SECOND", 1, 1)});
  Exec("REFAIRP", "EHAM");
  EXPECT_EQ(Settings.RefAirportCode, "EHAM");
  EXPECT_EQ(Settings.RefAirportPos1, 52.31);
  EXPECT_EQ(Settings.RefAirportPos2, 4.76);
  EXPECT_EQ(StatusText, "");

  // The same code with a position stored: nothing, no message.
  Settings.RefAirportPos1 = 50;
  Exec("REFAIRP", "EHAM");
  EXPECT_EQ(Settings.RefAirportPos1, 50);
  // A code of fewer characters is stored blank-padded.
  Exec("REFAIRP", "PAM");
  EXPECT_EQ(Settings.RefAirportCode, "PAM ");
  EXPECT_EQ(Settings.RefAirportPos1, 52.3);

  Exec("REFAIRP", "EGLL");
  EXPECT_EQ(StatusText, "NOT FOUND");
  EXPECT_EQ(Settings.RefAirportCode, "PAM ");
}

TEST_F(Commands, ReferenceRunway) {
  NavaidRecord rwe = Record("RWE", "18R", "18R     EHAM", 52.36, 4.71);
  rwe.Freq = -11;
  rwe.Heading = 183.2;
  SetNavaids({Record("RWE", "09", "09      EGLL"), rwe, Record("RWY", "18R", "18R     EHAM")});
  RunwayIdx = {0, 1, 3, 2};
  Exec("SELREFAIRP", "EHA");
  EXPECT_EQ(StatusText, "");
  EXPECT_EQ(RefAirport, "");

  plat::AdvanceVirtualMs(1500);
  Exec("SELREFAIRP", "EHAM");
  EXPECT_EQ(RefAirport, "EHAM");
  EXPECT_EQ(Settings.RefAirportCode, "EHAM");
  EXPECT_EQ(RefRunway, "18R");
  EXPECT_EQ(RefLat, 52.36);
  EXPECT_EQ(RefLon, 4.71);
  EXPECT_EQ(RefAlt, -11);
  EXPECT_EQ(RefHdg, 183.2);
  EXPECT_FLOAT_EQ(RefSetTime, 36001.5f);

  Exec("SELREFAIRP", "KJFK");
  EXPECT_EQ(StatusText, "NOT FOUND");
  EXPECT_EQ(RefAirport, "EHAM");
}

TEST_F(Commands, MinimumRunwayLengthReloadsTheDatabase) {
  BaseName = "Veltrane";
  NavaidRecord shortRwe = Record("RWE", "09", "09      EHXX");
  shortRwe.Value2 = 3000;
  NavaidRecord longRwe = Record("RWE", "18R", "18R     EHAM");
  longRwe.Value2 = 12000;
  std::string bytes(2 * kNavaidRecordSize, '\0');
  EncodeNavaidRecord(shortRwe, reinterpret_cast<unsigned char*>(bytes.data()));
  EncodeNavaidRecord(longRwe, reinterpret_cast<unsigned char*>(bytes.data()) + kNavaidRecordSize);
  folder_.write("data/Veltrane.dat", bytes);
  SetNavaids({Record("VOR", "OLD", "FROM BEFORE")});

  Exec("MINRWYLEN", "5000");
  EXPECT_EQ(MinRwyLen, 5000);
  ASSERT_EQ(Navaids.size(), 3u);
  EXPECT_EQ(Navaids[1].Ident.trimmed(), "09");
  EXPECT_EQ(RunwayIdx, (std::vector<int32_t>{0, 2}));

  Exec("MINRWYLEN", "");  // nothing
  EXPECT_EQ(MinRwyLen, 5000);
}

}  // namespace
