// The option-list actions chosen as a user chooses them (list frame,
// pointer, press), with the writes the stand-in saw; paging and
// cancelling; saved positions and logs from files; number formatting.
#include <cstring>
#include <fstream>

#include "app/core/reference_airport_state.h"
#include "app/core/cycle_callbacks.h"
#include "app/core/flight_logger_state.h"
#include "app/core/link_wrappers.h"
#include "app/core/config_files_state.h"
#include "app/core/remote_requests_state.h"
#include "app/core/action_callbacks.h"
#include "platform/files.h"
#include "app/core/housekeeping_state.h"
#include "app/core/settings_state.h"
#include "app/core/setters_state.h"
#include "app/gfx/dialog_state.h"
#include "app/core/startup_state.h"
#include "app/ui/list_choice_state.h"
#include "app/instructor/item_selection.h"
#include "app/instructor/page_format.h"
#include "app/ui/reposition_state.h"
#include "app/gfx/overlay_state.h"
#include "tests/instructor/instructor_fixture.h"

namespace {

using instest::Wr;
using Strings = std::vector<std::string>;

class ListChoices : public instest::InstructorTest {};

std::string Options(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "OPT" + std::to_string(i) + "&";
  return s;
}

struct WriteRow {
  const char* name;
  const char* id;
  std::string options;
  int option;
  Strings writes;
};

TEST_F(ListChoices, SimulatorWritesOfEachChoice) {
  const std::string tanks = Options(15);
  const WriteRow rows[] = {
      {"sim rate 1 x", "SIM RATE", "NORMAL FLIGHT&SIM RATE 2 X&SIM RATE 4 X&SIM RATE 8 X&", 1,
       {Wr(0x0C1A, 2, 256)}},
      {"sim rate 8 x", "SIM RATE", "NORMAL FLIGHT&SIM RATE 2 X&SIM RATE 4 X&SIM RATE 8 X&", 4,
       {Wr(0x0C1A, 2, 2048)}},
      {"simulation rate by position", "SIMULATION RATE", Options(4), 2, {Wr(0x0C1A, 2, 512)}},
      {"tank selector option 13 writes 12", "TANK SELECTOR", tanks, 13, {Wr(0x0AF8, 2, 12)}},
      {"tank selector option 14 writes 14", "TANK SELECTOR", tanks, 14, {Wr(0x0AF8, 2, 14)}},
      {"tank selector option 1 writes 0", "TANK SELECTOR", tanks, 1, {Wr(0x0AF8, 2, 0)}},
      {"shutdown: no", "SHUTDOWN SIM",
       "NO - RETURN TO PROGRAM&QUIT - PROGRAM ONLY&YES - PROCEED WITH SIM SHUTDOWN&", 1, {}},
      {"shutdown: yes, the word twice", "SHUTDOWN SIM",
       "NO - RETURN TO PROGRAM&QUIT - PROGRAM ONLY&YES - PROCEED WITH SIM SHUTDOWN&", 3,
       {Wr(0x3320, 2, 0xABCD), Wr(0x3320, 2, 0xABCD)}},
      // The map edition's bar lists QUIT first: its second option is NO
      // (by number it would end the program).
      {"shutdown in the bar's order: no", "SHUTDOWN SIM",
       "QUIT - PROGRAM ONLY&NO - RETURN TO PROGRAM&YES - PROCEED WITH SIM SHUTDOWN&", 2, {}},
      {"shutdown in the bar's order: yes", "SHUTDOWN SIM",
       "QUIT - PROGRAM ONLY&NO - RETURN TO PROGRAM&YES - PROCEED WITH SIM SHUTDOWN&", 3,
       {Wr(0x3320, 2, 0xABCD), Wr(0x3320, 2, 0xABCD)}},
  };
  for (const WriteRow& r : rows) {
    SCOPED_TRACE(r.name);
    sim_.ClearLog();
    Choose(r.id, r.options, r.option);
    EXPECT_FALSE(MessageActive);
    LinkRequest();  // what is only queued goes with the next exchange
    EXPECT_EQ(Writes(), r.writes);
  }
  EXPECT_EQ(SimShutdownTime, uitest::kStartOfDay);
}

// The list as the instructor's EXIT item opens it in full screen (NO,
// QUIT, YES), each option chosen with the pointer: NO changes nothing, YES
// asks the simulator to shut down. (QUIT, which ends the process, is the
// same text test.)
TEST_F(ListChoices, TheInstructorsExitListActsOnTheChosenText) {
  struct Row {
    const char* name;
    int row;  // as the list shows it
    Strings writes;
  } rows[] = {
      {"NO - RETURN TO PROGRAM", 1, {}},
      {"YES - PROCEED WITH SIM SHUTDOWN", 3, {Wr(0x3320, 2, 0xABCD), Wr(0x3320, 2, 0xABCD)}},
  };
  FullScreenMode = true;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string item = "EXIT";
    IMenuSel(item, 0, "");
    ASSERT_TRUE(MessageActive);
    ASSERT_EQ(MessageId, "SHUTDOWN SIM");
    Frame();
    ASSERT_EQ(MessageList[r.row], std::string(r.name) + "&");
    sim_.ClearLog();
    Press(r.row);
    EXPECT_FALSE(MessageActive);
    LinkRequest();
    EXPECT_EQ(Writes(), r.writes);
  }
}

struct PageRow {
  const char* name;
  int options;           // given by the opener; "ESC - CANCEL" comes on top
  std::vector<int> rows;  // pressed in turn
  int chosen;             // option number the action saw; 0 = none
  bool open;              // the list still open afterwards
};

TEST_F(ListChoices, PagingAndCancelArithmetic) {
  const PageRow rows[] = {
      {"row 3 of page 2 takes option 14", 14, {12, 3}, 14, false},
      {"row 4 of page 2 is the cancel row", 14, {12, 4}, 0, false},
      {"an empty row of the last page chooses nothing", 14, {12, 6}, 0, true},
      {"the page row of the last page shows page 1", 14, {12, 12, 2}, 2, false},
      {"one page of twelve: row 12 is an option", 11, {12}, 0, false},
      {"one page of eleven plus cancel: row 11", 11, {11}, 11, false},
  };
  int seen = 0;
  static int* gSeen;
  gSeen = &seen;
  RegisterListChoice({"PAGES", false, [] {
                        *gSeen = MessageItem;
                        return true;
                      }});
  for (const PageRow& r : rows) {
    SCOPED_TRACE(r.name);
    seen = 0;
    OpenMessageList("PAGES", Options(r.options));
    Frame();
    for (int row : r.rows) Press(row);
    EXPECT_EQ(seen, r.chosen);
    EXPECT_EQ(MessageActive, r.open);
  }
}

TEST_F(ListChoices, MapPositionHereTakesTheAircraftState) {
  // The aircraft's state comes from a poll of the stand-in's aircraft.
  sim_.server().EnableAircraft(true);
  auto a = sim_.server().AircraftState();
  a.latDeg = 47;
  a.lonDeg = 8;
  a.headingDeg = 0;
  a.onGround = true;
  sim_.server().SetAircraftState(a);
  MouseLat = 46.25;
  MouseLon = 7.75;
  RepositionTarget = "RUNWAY";
  const std::string options =
      "RETURN TO FS POSITION&SET ACFT POSITION HERE&SET ACFT POS/ALT&SET ACFT "
      "POS/ALT/HDG/IAS&MEASURE DISTANCE&";
  Choose("SETPOSITION", options, 2);
  EXPECT_EQ(RepositionRequest, 1);
  EXPECT_EQ(PendingLat, 46.25);
  EXPECT_EQ(PendingLon, 7.75);
  EXPECT_EQ(PendingAlt, 0);  // on the ground
  EXPECT_EQ(PendingHdg, 360);  // north kept
  EXPECT_EQ(RepositionTarget, "GROUND");
  a.onGround = false;
  a.altFt = 3000;
  sim_.server().SetAircraftState(a);
  Choose("SETPOSITION", options, 2);
  EXPECT_NEAR(PendingAlt, 3000, 1);
  EXPECT_EQ(RepositionTarget, "POSITION");
  Choose("SETPOSITION", "A&B&C&D&E&", 4);
  EXPECT_TRUE(EntryOpen);
  EXPECT_EQ(EntryCommand, "SETPAHI1");
  EXPECT_EQ(EntryPrompt, "SET ALTITUDE#");
  EXPECT_EQ(EntryMaxLen, 5);
  Choose("SETPOSITION", "A&B&C&D&E&", 5);
  EXPECT_TRUE(MeasureLine);
  EXPECT_EQ(MeasureLineTime, uitest::kStartOfDay);
}

TEST_F(ListChoices, SavedPositionByWholeNameValidatedFirst) {
  std::ofstream("positions.txt")
      << "ABC#, 047.5, 008.5, 03000.0, 00000.0, 00005.0\r\n"
      << "XABC#, 010.0, 010.0, 09000.0, 00090.0, 00250.0\r\n"
      << "FAR#, 091.0, 008.0, 03000.0, 00090.0, 00250.0\r\n"
      << "DUP#, 001.0, 001.0, 01000.0, 00010.0, 00200.0\r\n"
      << "DUP#, 002.0, 002.0, 02000.0, 00020.0, 00220.0\r\n";
  Choose("LOAD POSITION", "ABC&XABC&FAR&DUP&", 1);
  EXPECT_EQ(RepositionRequest, 1);
  EXPECT_EQ(PendingLat, 47.5);  // not XABC's, saved later
  EXPECT_EQ(PendingAlt, 3000);
  EXPECT_EQ(PendingHdg, 360);  // north kept
  EXPECT_EQ(MoveSpeed, 5);
  EXPECT_EQ(RepositionTarget, "GROUND");

  Choose("LOAD POSITION", "ABC&XABC&FAR&DUP&", 4);
  EXPECT_EQ(PendingLat, 2.0);  // the later of two equal names
  EXPECT_EQ(RepositionTarget, "POSITION");

  RepositionRequest = 0;
  Choose("LOAD POSITION", "ABC&XABC&FAR&DUP&", 3);
  EXPECT_EQ(RepositionRequest, 0);
  EXPECT_EQ(PendingLat, 2.0);
  EXPECT_EQ(StatusText, "POSITION NOT VALID");
}

TEST_F(ListChoices, LoggerChannelsSpanAndRate) {
  Choose("VALUE3", "IAS&TAS&", 2);
  EXPECT_EQ(LogChannel[3], "TAS");
  Choose("VALUEX", "IAS&TAS&", 1);
  EXPECT_EQ(LogChannel[0], "IAS");
  Choose("LOGDATASET", "COMPLETE DATA&120 SECONDS&", 1);
  EXPECT_EQ(LogDataSet, "COMPLETE");
  Choose("LOGDATASET", "COMPLETE DATA&120 SECONDS&", 2);
  EXPECT_EQ(LogDataSet, "120 SECONDS");
  Choose("SAMPLE RATE", Options(6), 1);
  EXPECT_FLOAT_EQ(LoggerRate, 0.2f);
  Choose("CONTROL OVERVIEW", Options(4), 3);
  EXPECT_EQ(ControlPage, 2);
  Choose("FAILURES OVERVIEW", "MAIN&ENGINES&", 1);
  EXPECT_EQ(FailPage, 0);
}

TEST_F(ListChoices, SavedLogReadOnlyWholeSamples) {
  std::string bytes(1440 + 100, '\0');
  for (int i = 0; i < 10; ++i) bytes[i * 144 + 16] = static_cast<char>(i + 1);  // LogIAS low byte
  std::ofstream("flight1.log", std::ios::binary) << bytes;
  int minMax = 0;
  static int* gMinMax;
  gMinMax = &minMax;
  LoggerActive = 1;  // recording, as from the start
  CycleCallbacks().LoggerMinMax = [](int16_t mode) { *gMinMax = *gMinMax * 10 + mode + 1; };
  Choose("LOADLOG", "flight1.log 12:00&missing.log&", 1);
  CycleCallbacks().LoggerMinMax = {};
  ASSERT_EQ(LogData.size(), 11u);
  EXPECT_EQ(LogCursor, 9);
  EXPECT_EQ(std::memcmp(&LogData[9], bytes.data() + 9 * 144, 144), 0);
  EXPECT_EQ(LogData[10], LogValues{});
  EXPECT_EQ(minMax, 12);  // reset, then taken over the samples
  EXPECT_EQ(LoggerActive, 0) << "the logger stops recording";

  // A missing file is not created and changes nothing.
  Choose("LOADLOG", "flight1.log 12:00&missing.log&", 2);
  EXPECT_FALSE(plat::FileExists(folder_.path() + "/missing.log"));
  EXPECT_EQ(LogCursor, 9);
  EXPECT_EQ(StatusText, "LOG NOT FOUND");
}

// The plan's path as the simulator reads it: the root of its own folder,
// cut at the first separator of either kind, then fsplans and the file,
// joined with the separator the simulator writes.
TEST_F(ListChoices, FlightPlanPathIntoThePlanArea) {
  const struct {
    const char* fsPath;
    const char* written;
  } rows[] = {
      {"\\\\PC\\FS\\", "\\\\PC\\fsplans\\A.PLN"},
      {"C:\\FS\\", "C:\\fsplans\\A.PLN"},
      {"C:/FS/", "C:/fsplans/A.PLN"},
      {"//PC/FS/", "//PC/fsplans/A.PLN"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.fsPath);
    sim_.ClearLog();
    FsPath = r.fsPath;
    FsPlanFiles = {"", "A.PLN"};
    Choose("LOADLESS", "A.PLN&", 1);
    std::string expected = r.written;
    expected.resize(250, '\0');
    EXPECT_EQ(sim_.Read(0x3F04, 250), std::vector<uint8_t>(expected.begin(), expected.end()));
    const auto exchanges = WriteExchanges();
    ASSERT_EQ(exchanges.size(), 3u);
    EXPECT_EQ(exchanges[0].size(), 250u);
    EXPECT_EQ(exchanges[1].size(), 250u);
    EXPECT_EQ(exchanges[2], (instest::Exchange{Wr(0x3F00, 2, 0)}));
  }
  FsPlanFiles = {"", "A.PLN", std::string(240, 'B') + ".PLN"};

  // Too long for the area with its closing zero: refused.
  sim_.ClearLog();
  Choose("LOADLESS", "A.PLN&LONG&", 2);
  EXPECT_TRUE(WriteExchanges().empty());
  EXPECT_EQ(StatusText, "FLIGHT PLAN PATH TOO LONG");
}

// The plan list looks into the simulator's plan folder only where the
// mount points put it: a folder named out of them, though it holds plans,
// is not listed, and the status line says why.
TEST_F(ListChoices, TheFlightPlanListLooksOnlyInsideTheMappedFolders) {
  folder_.write("share/fsplans/A.PLN", "x");
  folder_.write("station/fsplans/SECRET.PLN", "x");
  // A POSIX path's root is cut at its first "/" from the third character.
  const std::string station = folder_.at("station");
  const std::string posix = station.substr(0, station.find('/', 2) + 1) + "fsplans";
  struct Row {
    const char* name;
    std::string fsPath;
    std::string status;  // "": the list opens
  } rows[] = {
      {"the plan share, mapped", "\\\\PC\\FS\\", ""},
      {"a name in the working folder", "station\\FS\\",
       "OPEN FAILED, OUTSIDE THE SIMULATOR FOLDER: station\\fsplans"},
      {"a path of this computer", folder_.at("station") + "\\FS\\",
       "OPEN FAILED, OUTSIDE THE SIMULATOR FOLDER: " + posix},
      // What is missing is a mount point, not a way back in.
      {"a drive no mount point maps", "E:\\FS\\",
       "OPEN FAILED, NO MOUNT POINT FOR THE FOLDER: E:\\fsplans"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    MessageActive = false;
    MessageId.clear();
    StatusText.clear();
    plat::SetMountPoints({{"\\\\PC\\", folder_.at("share")}});
    FsPath = r.fsPath;
    OpenFlightPlanList();
    if (r.status.empty()) {
      EXPECT_TRUE(MessageActive);
      EXPECT_EQ(MessageId, "LOADLESS");
      EXPECT_EQ(FsPlanFiles, (Strings{"", "A.PLN"}));
      continue;
    }
    EXPECT_FALSE(MessageActive);
    EXPECT_EQ(FsPlanFiles, Strings{""});
    EXPECT_EQ(StatusText, r.status);
  }
}

TEST_F(ListChoices, WeatherPresetsByWholeName) {
  WeatherLines = {"", "FOG,VV0100", "FOG 2,VV0050", ",XX", "FOG 2,TT10"};
  static Strings* gApplied;
  Strings applied;
  gApplied = &applied;
  auto saved = ActionCallbacks().ApplyWeatherPreset;
  ActionCallbacks().ApplyWeatherPreset = [](const std::string& line) { gApplied->push_back(line); };
  Choose("OTHER WEATHER SETTINGS", "FOG&FOG 2&", 2);
  ActionCallbacks().ApplyWeatherPreset = saved;
  EXPECT_EQ(applied, (Strings{"FOG 2,VV0050", "FOG 2,TT10"}));
}

struct FormatRow {
  double value;
  const char* pattern;
  const char* text;
};

TEST_F(ListChoices, NumberFormatsAndItemHelpers) {
  const FormatRow rows[] = {
      {109.5, "000.00", "109.50"}, {5, "000", "005"},         {-2.5, "   0.0", "  -2.5"},
      {-12.5, "00.0", "12.5"},     {1234.5, "000.00", "234.50"}, {2.25, "0.0 NM ", "2.3 NM "},
      {7, "0#", "07"},
  };
  for (const FormatRow& r : rows) EXPECT_EQ(Myformat(r.value, r.pattern), r.text) << r.value;
  EXPECT_EQ(MyformatMin(3, "000", 5), "---");
  EXPECT_EQ(MyformatMin(3, "000000000000", 5), "  ----------");
  EXPECT_EQ(MyformatMin(6, "000", 5), "006");
  EXPECT_EQ(ItemYPos(1, 0, false), 164);
  EXPECT_EQ(ItemYPos(1, 0, true), 126);
  EXPECT_EQ(IsActive(0), "");
  EXPECT_EQ(IsActive(-1), "$");
  EXPECT_EQ(IsActive(1), "$");
  int16_t flag = -1;
  iFlip(flag);
  EXPECT_EQ(flag, 0);
  iFlip(flag);
  EXPECT_EQ(flag, -1);
}

}  // namespace
