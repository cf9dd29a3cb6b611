// The reference airport, the aircraft detection, the simulator and network
// folders and route.bin, with the stand-in playing the simulator and the
// family's other programs.
#include "app/program/cycle_end.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/core/aircraft_state.h"
#include "app/core/cycle_end_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/map_frame_state.h"
#include "app/core/reference_airport_state.h"
#include "app/core/settings_state.h"
#include "app/core/simulator_files.h"
#include "app/core/startup_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/overlay_state.h"
#include "app/map/airport_diagram_state.h"
#include "app/navdata/navdata_state.h"
#include "app/program/reference_airport.h"
#include "app/ui/reference_state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "tests/program/remote_requests_env.h"
#include "tests/support/diagram_records.h"

namespace {

using vt_test::SiblingCycles;
using Lines = std::vector<std::string>;

TEST(AircraftTexts, TitlesAndConfigurationPaths) {
  struct Row {
    const char* in;
    const char* out;
  } titles[] = {
      {"JET2 COCKPIT VC+ - ACME", "JET2  ACME"},
      {"Trainer Cabin cabin", "TRAINER  CABIN"},
      {"JET3", "JET3"},
  };
  for (const Row& r : titles) EXPECT_EQ(CleanAircraftTitle(r.in), r.out) << r.in;
  // The configuration beside the model file, whichever separator the
  // simulator writes.
  const Row paths[] = {
      {"C:\\SIM\\AIRCRAFT\\JET2\\JET2.AIR", "C:\\SIM\\AIRCRAFT\\JET2\\aircraft.cfg"},
      {"c:/sim/aircraft/trainer two/t2.air", "C:/SIM/AIRCRAFT/TRAINER TWO/aircraft.cfg"},
      {"C:\\SIM/AIRCRAFT\\JET2/JET2.AIR", "C:\\SIM/AIRCRAFT\\JET2/aircraft.cfg"},
      {"C:/SIM\\AIRCRAFT/JET2\\JET2.AIR", "C:/SIM\\AIRCRAFT/JET2\\aircraft.cfg"},
      {"jet2.air", "JET2.AIR"},  // no folder: kept, and the editor refuses it
  };
  for (const Row& r : paths) EXPECT_EQ(AircraftCfgFromModelPath(r.in), r.out) << r.in;
}

TEST(RouteText, Lines) {
  struct Row {
    const char* name;
    Lines lines;
    const char* airports;
  } rows[] = {
      {"example", {"; route", "coroute=ABCDEF1", "orig=eddf", "dest=lirf", "crzalt=35000"}, "EDDF#LIRF#"},
      {"no dest: lower case", {"orig=eddf"}, "eddf#"},
      {"two dest lines: the first", {"orig=eddf", "dest=lirf", "dest=lfpg"}, "EDDF#LIRF#"},
      {"blanks around key and value", {"orig=eddf", " Dest = lirf "}, "EDDF#LIRF#"},
      {"comment lines", {"/orig=xxxx", "orig=egll", ";dest=yyyy", "dest=eham"}, "EGLL#EHAM#"},
  };
  for (const auto& r : rows) {
    RouteAirports = "OLD#";
    ReadRouteText(r.lines);
    EXPECT_EQ(RouteAirports, r.airports) << r.name;
  }
  RouteAirports.clear();
}

TEST(CycleEndHelpers, ConnectChangeAndMakeSL) {
  ConnectWord = 5;
  LastConnectWord = 1;
  EXPECT_TRUE(ConnectChange(4, 1));
  EXPECT_FALSE(ConnectChange(1, 0));
  EXPECT_FALSE(ConnectChange(4, 0));
  ConnectWord = LastConnectWord = 0;
  EXPECT_EQ(MakeSL(1234.5f), 1234);
  EXPECT_EQ(MakeSL(-7.0f), -7);
}

class CycleEnd : public SiblingCycles {
 protected:
  void SetUp() override {
    SiblingCycles::SetUp();
    folder_.write("net/marker", "");
    folder_.write("afile", "x");
    plat::SetMountPoints(plat::ParseMountPoints("\\\\SERVER\\SHARE=" + folder_.at("net") +
                                                ";\\\\SERVER\\FILE=" + folder_.at("afile")));
    sim_.SeedValue<uint16_t>(0x052A, 1);  // the sixth CDU mode word: the family is there
  }
  void TearDown() override {
    plat::SetMountPoints({});
    SiblingCycles::TearDown();
  }
  // The block read every 30 s is the one the poll after the previous read
  // fetched: a new folder is seen by the second read.
  void NetFolderRead() {
    for (int i = 0; i < 2; ++i) {
      plat::AdvanceVirtualMs(31000);
      Cycles(2);
    }
  }
};

TEST_F(CycleEnd, TheNetworkFolderIsTakenOnlyWhenItIsAnExistingMappedFolder) {
  folder_.write("sysvar.txt", "0100 1 Mine\r\n");
  folder_.write("net/sysvar.txt", "0200 2 Theirs\r\n");
  // An existing folder beside the mapped one, with a file the station does
  // not share.
  folder_.write("outside/sysvar.txt", "0300 3 Outside\r\n");
  const char* hostile[] = {"\\\\OTHER\\SHARE\\", "\\\\SERVER\\SHARE\\absent\\", "\\\\SERVER\\FILE",
                           "/etc/", "net\\", ".", "\\\\SERVER\\SHARE\\..\\outside\\"};
  for (const char* path : hostile) {
    SCOPED_TRACE(path);
    Sibling(std::string("net-folder ") + path);
    NetFolderRead();
    EXPECT_EQ(NetDir, "");
    EXPECT_EQ(folder_.read("sysvar.txt"), "0100 1 Mine\r\n");
  }
  EXPECT_EQ(LogLinesEnding("network folder not used (outside the simulator folder): "
                           "\\\\SERVER\\SHARE\\..\\outside\\")
                .size(),
            1u);
  // A share no mount point maps is said as the missing mount it is.
  EXPECT_EQ(LogLinesEnding("network folder not used (no mount point for the folder): "
                           "\\\\OTHER\\SHARE\\")
                .size(),
            1u);
  Sibling("net-folder \\\\SERVER\\SHARE\\");
  NetFolderRead();
  EXPECT_EQ(NetDir, "\\\\SERVER\\SHARE\\");
  EXPECT_EQ(folder_.read("sysvar.txt"), "0200 2 Theirs\r\n");
  EXPECT_EQ(LogLinesEnding("sysvar.txt copied from the network folder").size(), 1u);
  // A file that does not parse is not copied (and said once).
  folder_.write("net/sysvar.txt", "0200 2 Theirs\r\n12345 1 Beyond\r\n");
  NetFolderRead();
  NetFolderRead();
  EXPECT_EQ(folder_.read("sysvar.txt"), "0200 2 Theirs\r\n");
  EXPECT_EQ(LogLinesEnding("network sysvar.txt not copied: line 2: offset above FFFF").size(), 1u);
}

TEST_F(CycleEnd, RouteFileIsReadOnAChangeOfTheRouteWord) {
  Sibling("net-folder \\\\SERVER\\SHARE\\");
  NetFolderRead();
  ASSERT_EQ(NetDir, "\\\\SERVER\\SHARE\\");
  folder_.write("net/route.bin", "; route\r\ncoroute=ABCDEF1\r\norig=eddf\r\ndest=lirf\r\ncrzalt=35000\r\n");
  LogoDone = true;  // the map's lists may be rebuilt
  const size_t rebuilds = LogLinesEnding("opt done 2").size();
  Sibling("route 7");
  Cycles(3);
  EXPECT_EQ(RouteAirports, "EDDF#LIRF#");
  EXPECT_EQ(LogLinesEnding("opt done 2").size(), rebuilds + 1);
  // Not on a timer: the same word reads nothing more.
  folder_.write("net/route.bin", "orig=egll\r\ndest=eham\r\n");
  Cycles(3);
  EXPECT_EQ(RouteAirports, "EDDF#LIRF#");
}

// route.bin and sysvar.txt are read from inside the folder whether or not
// the simulator names it with its trailing separator, never from beside it.
TEST_F(CycleEnd, TheFolderFilesAreReadFromInsideItWithOrWithoutItsSeparator) {
  plat::SetMountPoints({{"C:\\", folder_.path()}});
  folder_.write("netroute.bin", "orig=xxxx\r\ndest=yyyy\r\n");  // beside the folder
  LogoDone = true;
  struct Row {
    const char* netDir;
    const char* route;
    const char* airports;
  } rows[] = {
      {"C:\\net", "orig=eddf\r\ndest=lirf\r\n", "EDDF#LIRF#"},
      {"C:\\net\\", "orig=egll\r\ndest=eham\r\n", "EGLL#EHAM#"},
      {"c:/net", "orig=lfpg\r\ndest=lemd\r\n", "LFPG#LEMD#"},
  };
  int routeWord = 7;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.netDir);
    const std::string vars = "0200 2 Net" + std::to_string(routeWord) + "\r\n";
    folder_.write("net/sysvar.txt", vars);
    folder_.write("net/route.bin", r.route);
    Sibling(std::string("net-folder ") + r.netDir);
    NetFolderRead();
    ASSERT_EQ(NetDir, r.netDir);
    EXPECT_EQ(folder_.read("sysvar.txt"), vars);
    Sibling("route " + std::to_string(++routeWord));
    Cycles(3);
    EXPECT_EQ(RouteAirports, r.airports);
  }
}

TEST_F(CycleEnd, CheckWordsAndTheSimulatorFolder) {
  // The connecting cycles found no folder yet: each was one attempt.
  const int32_t attempts = PathAttempts;
  ASSERT_LE(attempts, 10);
  Sibling("sim-folder C:\\SIMULATOR\\FS\\");  // 16 characters: three reads
  Cycles(2);
  EXPECT_EQ(FsPath, "C:\\SIMULATOR\\FS\\");
  EXPECT_EQ(FsPathState, "X");
  EXPECT_EQ(PathAttempts, attempts + 1);
  // The CDU asks for the folder again.
  Sibling("sim-folder D:\\SIM\\");
  Sibling("cdu-path 99");
  Cycles(3);
  EXPECT_EQ(FsPath, "D:\\SIM\\");
  EXPECT_EQ(PathAttempts, attempts + 2);
  CheckValue2 = 13;  // above 10: the engine type is taken off again
  sim_.SeedValue<uint16_t>(0x0AEC, 3);
  Cycles(1);
  EXPECT_EQ(CheckValue2, 3);
}

TEST_F(CycleEnd, AircraftIsDetectedOnACounterChangeWithoutBlockingACycle) {
  MapLat = 51.5;
  LogoDone = true;
  Navaids.resize(2);  // a database is loaded
  RefAirport = "EGLL";  // the reference airport is chosen already
  Sibling("aircraft-title JET2 COCKPIT VC+ - ACME");
  Sibling("model-path C:\\SIM\\AIRCRAFT\\JET2\\JET2.AIR");
  uint32_t longest = 0;
  for (int i = 0; i < 30 && AircraftTitle.empty(); ++i) {
    const uint32_t t = plat::TickMs();
    GPS_Timer();
    longest = std::max(longest, plat::TickMs() - t);
    plat::AdvanceVirtualMs(200);
  }
  EXPECT_EQ(AircraftTitle, "JET2  ACME");
  EXPECT_EQ(AircraftCfgPath, "C:\\SIM\\AIRCRAFT\\JET2\\aircraft.cfg");
  EXPECT_LT(longest, 500u) << "no cycle waits for the simulator to load";
  // A new aircraft: the counter changes.
  Sibling("aircraft-title JET3");
  sim_.SeedValue<uint16_t>(0x32FC, 2);
  for (int i = 0; i < 30 && AircraftTitle != "JET3"; ++i) {
    GPS_Timer();
    plat::AdvanceVirtualMs(200);
  }
  EXPECT_EQ(AircraftTitle, "JET3");
  // Only inside the simulator folder may the configuration be opened.
  FsPath = "C:\\SIM\\";
  plat::SetMountPoints(plat::ParseMountPoints("C:\\SIM\\=" + folder_.at("sim")));
  EXPECT_EQ(SimulatorFilePath(AircraftCfgPath, FsPath),
            folder_.at("sim") + "/AIRCRAFT/JET2/aircraft.cfg");
  FsPath = "C:\\OTHER\\";
  EXPECT_EQ(SimulatorFilePath(AircraftCfgPath, FsPath), "");
}

TEST_F(CycleEnd, AnEmptyTitleIsAskedForAgainOnlyNowAndThen) {
  MapLat = 51.5;
  LogoDone = true;
  Navaids.resize(2);
  RefAirport = "EGLL";
  Cycles(1);
  plat::AdvanceVirtualMs(2100);
  sim_.ClearLog();
  for (int i = 0; i < 20; ++i) {
    GPS_Timer();
    plat::AdvanceVirtualMs(100);
  }
  int titleReads = 0;
  for (const auto& x : Exchanges()) {
    for (const auto& r : x) titleReads += r.rfind("R 3D00", 0) == 0;
  }
  EXPECT_LE(titleReads, 1) << "2 s of cycles: one detection at most";
  EXPECT_TRUE(AircraftTitle.empty());
}

TEST_F(CycleEnd, TheNearestRunwayEndBecomesTheReference) {
  auto rwe = [](const char* name, const char* ident, double lat, double lon, float elev, double hdg) {
    NavaidRecord r;
    r.Kind.Set("RWE");
    r.Name.Set(name);
    r.Ident.Set(ident);
    r.Lat = lat;
    r.Lon = lon;
    r.Freq = elev;
    r.Heading = hdg;
    return r;
  };
  NavaidRecord ils;
  ils.Kind.Set("ILS");
  ils.Name.Set("ILS EGLL 27L");
  ils.Freq = 109.5f;
  Navaids = {NavaidRecord(), rwe("RWY 09R EGLL", "09R", 51.4648, -0.4341, 75, 90),
             rwe("RWY 27L EGLL", "27L", 51.4650, -0.4600, 77, 270), ils};
  RunwayIdx = {0, 1, 2};
  IlsIdx = {0, 3};
  // The gate file: the airport's section with one gate pair.
  const auto rec = vt_test::DiagramRecord;
  folder_.write("data/zqInst.apd", rec("NAMEGLL", 0, 0) + rec("G1A12", 51.47, -0.45) +
                                       rec("G2A12", 51.0, -1.0) + rec("NAMEGKK", 0, 0) +
                                       rec("G1B1", 51.4650, -0.4600) + rec("G2B1", 0, 0));
  auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * 4294967296.0)); };
  sim_.SeedValue<int64_t>(0x0560, fixed(51.4650 * 10001750.0 / 90.0));
  sim_.SeedValue<int64_t>(0x0568, fixed(-0.4590 * 4294967296.0 / 360.0));
  Cycles(2);  // the map centre follows the aircraft
  LogoDone = true;
  Cycles(2);
  EXPECT_EQ(RefAirport, "EGLL");
  EXPECT_EQ(RefRunway, "27L");
  EXPECT_EQ(RefAlt, 77);
  EXPECT_EQ(RefHdg, 270);
  EXPECT_EQ(RefIls, "109.50");
  EXPECT_EQ(RefGateName, "A12 ");
  EXPECT_EQ(Settings.RefAirportCode, "EGLL");
}

}  // namespace
