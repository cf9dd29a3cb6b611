#include "app/navdata/navaid_db.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <random>

#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/map/airport_diagram.h"
#include "app/map/airport_diagram_state.h"
#include "app/map/navaid_layers.h"
#include "app/navdata/navdata_state.h"
#include "platform/files.h"
#include "tests/navdata/navdata_test_util.h"
#include "tests/support/temp_folder.h"

namespace {

using vt_test::TempFolder;

// One record written field by field at the offsets of the file layout, not
// with the program's encoder.
std::string RawRecord(const char* kind, double lat, float value1 = 0, float value2 = 0,
                      const char* name = "", const char* ident = "") {
  std::string r(74, ' ');
  std::memcpy(r.data(), kind, std::min<size_t>(3, std::strlen(kind)));
  std::memcpy(r.data() + 3, name, std::min<size_t>(30, std::strlen(name)));
  std::memcpy(r.data() + 33, ident, std::min<size_t>(5, std::strlen(ident)));
  double lon = lat + 100, heading = 123.5;
  float freq = 113.1f;
  std::memcpy(r.data() + 38, &lat, 8);
  std::memcpy(r.data() + 46, &lon, 8);
  std::memcpy(r.data() + 54, &freq, 4);
  std::memcpy(r.data() + 58, &heading, 8);
  std::memcpy(r.data() + 66, &value1, 4);
  std::memcpy(r.data() + 70, &value2, 4);
  return r;
}

bool Blank(const NavaidRecord& r) {
  return r.Kind == "   " && r.Name.trimmed().empty() && r.Ident == "     " && r.Lat == 0 &&
         r.Lon == 0 && r.Freq == 0 && r.Heading == 0 && r.Value1 == 0 && r.Value2 == 0;
}

class NavaidDbTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetNavdataState(); }
  // Loads bytes as the database with a minimum runway length.
  void Load(const std::string& bytes, int32_t minRwyLen) {
    dir_.write("data/test.dat", bytes);
    Navaids.assign(1, NavaidRecord{});
    LoadNavaidsFrom(dir_.at("data/test.dat"), minRwyLen);
  }
  std::string Log() const { return dir_.read(RunLogFileName()); }
  TempFolder dir_{/*enter=*/true};
};

TEST_F(NavaidDbTest, FieldsAreReadAtTheirPackedOffsets) {
  Load(RawRecord("VOR", 47.25, 2.5f, 151, "Frankfurt", "FFM"), 0);
  ASSERT_EQ(Navaids.size(), 2u);
  const NavaidRecord& r = Navaids[1];
  EXPECT_EQ(r.Kind, "VOR");
  EXPECT_EQ(r.Name.trimmed(), "Frankfurt");
  EXPECT_EQ(r.Name.view().size(), 30u);
  EXPECT_EQ(r.Ident, "FFM  ");
  EXPECT_EQ(r.Lat, 47.25);
  EXPECT_EQ(r.Lon, 147.25);
  EXPECT_EQ(r.Freq, 113.1f);
  EXPECT_EQ(r.Heading, 123.5);
  EXPECT_EQ(r.Value1, 2.5f);
  EXPECT_EQ(r.Value2, 151.0f);
  EXPECT_TRUE(Blank(Navaids[0]));
}

TEST_F(NavaidDbTest, RecordCountFollowsTheFileLength) {
  const std::string rec = RawRecord("NDB", 1);
  struct Case {
    const char* name;
    std::string bytes;
    size_t records;      // upper bound of Navaids()
    size_t filled;       // records read from the file
    const char* logged;  // part of the run-log line, or "" for none
  } cases[] = {
      {"three records", rec + rec + rec, 3, 3, ""},
      {"empty file: one blank record", "", 1, 0, ""},
      {"100 bytes: the first record", rec + std::string(26, 'x'), 1, 1,
       "26 bytes after the last whole record"},
      // One stray byte must not empty the map.
      {"three records and 5 stray bytes", rec + rec + rec + "12345", 3, 3,
       "5 bytes after the last whole record"},
      {"shorter than a record", rec.substr(0, 73), 1, 0, "73 bytes after the last whole record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.write(RunLogFileName(), "");
    Load(c.bytes, 0);
    ASSERT_EQ(Navaids.size(), c.records + 1);
    EXPECT_TRUE(Blank(Navaids[0]));
    for (size_t i = 1; i <= c.records; ++i) EXPECT_EQ(!Blank(Navaids[i]), i <= c.filled) << i;
    EXPECT_NE(Log().find("loading navaids"), std::string::npos);
    if (*c.logged) {
      EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
    } else {
      EXPECT_EQ(Log().find("ignored"), std::string::npos) << Log();
    }
  }
}

TEST_F(NavaidDbTest, IndexListsByKindAndMinimumRunwayLength) {
  const std::string bytes = RawRecord("CYC", -90) +            // 1 not indexed
                            RawRecord("ICA", 1, 5000) +        // 2 airport at the limit
                            RawRecord("ICA", 2, 5001) +        // 3 one foot more
                            RawRecord("ILS", 3) +              // 4
                            RawRecord("ils", 4) +              // 5 not the kind "ILS"
                            RawRecord("RWY", 5, 150, 100) +    // 6 any length
                            RawRecord("RWE", 6, 150, 5000) +   // 7 at the limit
                            RawRecord("RWE", 7, 150, 5001) +   // 8
                            RawRecord("VOR", 8, 9999, 9999) +  // 9 not indexed
                            RawRecord("RWY", 10, 0, 0);        // 10
  Load(bytes, 5000);
  EXPECT_EQ(AirportIdx, (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(IlsIdx, (std::vector<int32_t>{0, 4}));
  EXPECT_EQ(RunwayIdx, (std::vector<int32_t>{0, 6, 8, 10}));

  // A new minimum length (the "MINRWYLEN" entry): the table is emptied and
  // loaded again, and the lists are rebuilt from scratch.
  Navaids.assign(1, NavaidRecord{});
  LoadNavaidsFrom(dir_.at("data/test.dat"), 0);
  EXPECT_EQ(AirportIdx, (std::vector<int32_t>{0, 2, 3}));
  EXPECT_EQ(IlsIdx, (std::vector<int32_t>{0, 4}));
  EXPECT_EQ(RunwayIdx, (std::vector<int32_t>{0, 6, 7, 8, 10}));
}

TEST_F(NavaidDbTest, ACallWithTheTableStillLoadedOnlyEmptiesTheLists) {
  Load(RawRecord("ICA", 1, 9000) + RawRecord("ILS", 2), 0);
  ASSERT_EQ(AirportIdx.size(), 2u);
  LoadNavaidsFrom(dir_.at("data/test.dat"), 0);  // caller forgot to empty it
  EXPECT_EQ(Navaids.size(), 3u);
  EXPECT_EQ(AirportIdx, std::vector<int32_t>{0});
  EXPECT_EQ(IlsIdx, std::vector<int32_t>{0});
  EXPECT_EQ(RunwayIdx, std::vector<int32_t>{0});
}

TEST_F(NavaidDbTest, AMissingFileIsNeverCreated) {
  Navaids.assign(1, NavaidRecord{});
  LoadNavaidsFrom(dir_.at("data/none.dat"), 0);
  EXPECT_FALSE(plat::FileExists(dir_.at("data/none.dat")));
  ASSERT_EQ(Navaids.size(), 2u);
  EXPECT_TRUE(Blank(Navaids[1]));
  EXPECT_NE(Log().find("navaid database missing"), std::string::npos);
}

// A file that cannot be read (here the process's own memory file, whose
// first page is never mapped: every read fails) leaves a whole table, one
// blank record, as a missing file does: the map's layers and the world
// outline need a loaded table. One log line says so.
TEST_F(NavaidDbTest, AnUnreadableFileLeavesAWholeTableAndOneLogLine) {
  Navaids.assign(1, NavaidRecord{});
  LoadNavaidsFrom("/proc/self/mem", 0);
  ASSERT_EQ(Navaids.size(), 2u);
  EXPECT_TRUE(Blank(Navaids[1]));
  EXPECT_EQ(AirportIdx, std::vector<int32_t>{0});
  std::string log = Log();
  size_t first = log.find("navaid database unreadable: /proc/self/mem");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find("navaid database", first + 1), std::string::npos) << log;
}

TEST_F(NavaidDbTest, LoadNavaidsReadsTheEditionsFileInTheDataFolder) {
  dir_.write("data/zqInst.dat", RawRecord("ICA", 1, 3000) + RawRecord("ICA", 2, 1000));
  BaseName = "zqInst";
  MinRwyLen = 2000;
  Navaids.assign(1, NavaidRecord{});
  LoadNavaids();
  EXPECT_EQ(Navaids.size(), 3u);
  EXPECT_EQ(AirportIdx, (std::vector<int32_t>{0, 1}));
  BaseName.clear();
  MinRwyLen = 0;
}

// ---- Decoding at speed -------------------------------------------------------

// Field by field, as bytes: NaN compares unequal to itself, and a decoder
// must carry every bit pattern of the file over as it is.
template <class T>
std::string Bytes(const T& v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

std::string Fields(const NavaidRecord& r) {
  return r.Kind.str() + "|" + r.Name.str() + "|" + r.Ident.str() + "|" + Bytes(r.Lat) +
         Bytes(r.Lon) + Bytes(r.Freq) + Bytes(r.Heading) + Bytes(r.Value1) + Bytes(r.Value2);
}

// The same fields read from the file's bytes at their offsets.
std::string FileFields(const std::string& rec) {
  return rec.substr(0, 3) + "|" + rec.substr(3, 30) + "|" + rec.substr(33, 5) + "|" +
         rec.substr(38, 8) + rec.substr(46, 8) + rec.substr(54, 4) + rec.substr(58, 8) +
         rec.substr(66, 4) + rec.substr(70, 4);
}

TEST_F(NavaidDbTest, OddRecordsArriveBitForBit) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float tiny = std::numeric_limits<float>::denorm_min();
  std::string signalling = RawRecord("ICA", 1, 9000);
  const uint32_t sNaN = 0x7FA00001;  // a signalling NaN as Value1
  std::memcpy(signalling.data() + 66, &sNaN, 4);
  std::string zeros(74, '\0');
  struct Case {
    const char* name;
    std::string rec;
    bool airport, runway;  // listed in AirportIdx, RunwayIdx (minimum 3000 ft)
  } cases[] = {
      {"NaN lengths: not longer than the minimum", RawRecord("ICA", nan, nan, nan), false, false},
      {"NaN runway end", RawRecord("RWE", -nan, 0, nan), false, false},
      {"signalling NaN", signalling, false, false},
      {"infinite length", RawRecord("ICA", inf, inf, -inf), true, false},
      {"negative zero and the smallest number", RawRecord("RWE", -0.0, -0.0f, tiny), false, false},
      {"blank texts", RawRecord("   ", 0, 5000, 5000, "", ""), false, false},
      {"high-bit Windows-1252 texts",
       RawRecord("RWY", 2, 0, 0, "\xC9vora \xD8ster\xF8y \x80\xFF", "\x8A\x9F"), false, true},
      {"all bytes zero", zeros, false, false},
      {"all bytes 0xFF", std::string(74, '\xFF'), false, false},
  };
  std::string file;
  for (const auto& c : cases) file += c.rec;
  Load(file, 3000);
  const NavaidTables built = BuildNavaidTables(file, 3000);
  ASSERT_EQ(Navaids.size(), std::size(cases) + 1);
  ASSERT_EQ(built.navaids.size(), std::size(cases) + 1);
  for (size_t i = 1; i <= std::size(cases); ++i) {
    const Case& c = cases[i - 1];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Fields(Navaids[i]), FileFields(c.rec));
    EXPECT_EQ(Fields(built.navaids[i]), FileFields(c.rec));
    EXPECT_EQ(Fields(DecodeNavaidRecord(reinterpret_cast<const unsigned char*>(c.rec.data()))),
              FileFields(c.rec));
    const auto idx = static_cast<int32_t>(i);
    EXPECT_EQ(std::count(AirportIdx.begin() + 1, AirportIdx.end(), idx), c.airport);
    EXPECT_EQ(std::count(RunwayIdx.begin() + 1, RunwayIdx.end(), idx), c.runway);
  }
  EXPECT_EQ(built.airportIdx, AirportIdx);
  EXPECT_EQ(built.runwayIdx, RunwayIdx);
}

// A table larger than the loader's blocks of records: every record as the
// record-by-record decoder reads it, and the lists as a plain walk over the
// records finds them, kinds and lengths mixed at random.
TEST_F(NavaidDbTest, ALargeTableMatchesARecordByRecordReading) {
  const char* kinds[] = {"ICA", "ILS", "RWY", "RWE", "ils", "FIX", "VOR", "RWe", "CYC"};
  const float lengths[] = {2999, 3000, 3001, 12000, 0, std::numeric_limits<float>::quiet_NaN()};
  std::mt19937 rng(59);
  std::string file;
  const size_t n = 3 * 2048 + 37;
  for (size_t i = 0; i < n; ++i)
    file += RawRecord(kinds[rng() % std::size(kinds)], double(i) / 100,
                      lengths[rng() % std::size(lengths)], lengths[rng() % std::size(lengths)],
                      "NAME", "ID");
  Load(file, 3000);

  const std::vector<NavaidRecord> one = navtest::DecodeAll(file);
  ASSERT_EQ(Navaids.size(), n + 1);
  std::vector<int32_t> airports{0}, ils{0}, runways{0};
  for (size_t i = 1; i <= n; ++i) {
    const NavaidRecord& r = one[i - 1];
    ASSERT_EQ(Fields(Navaids[i]), Fields(r)) << i;
    const auto idx = static_cast<int32_t>(i);
    if (r.Kind == "ICA" && r.Value1 > 3000) airports.push_back(idx);
    if (r.Kind == "ILS") ils.push_back(idx);
    if (r.Kind == "RWY" || (r.Kind == "RWE" && r.Value2 > 3000)) runways.push_back(idx);
  }
  EXPECT_EQ(AirportIdx, airports);
  EXPECT_EQ(IlsIdx, ils);
  EXPECT_EQ(RunwayIdx, runways);
}

// ---- The converter's output --------------------------------------------------

const char* kRunwaysHeader =
    "\"id\",\"airport_ref\",\"airport_ident\",\"length_ft\",\"width_ft\",\"surface\",\"lighted\","
    "\"closed\",\"le_ident\",\"le_latitude_deg\",\"le_longitude_deg\",\"le_elevation_ft\","
    "\"le_heading_degT\",\"le_displaced_threshold_ft\",\"he_ident\",\"he_latitude_deg\","
    "\"he_longitude_deg\",\"he_elevation_ft\",\"he_heading_degT\",\"he_displaced_threshold_ft\"\n";

const char* kNavaidsHeader =
    "\"id\",\"filename\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\","
    "\"longitude_deg\",\"elevation_ft\",\"iso_country\",\"dme_frequency_khz\",\"dme_channel\","
    "\"dme_latitude_deg\",\"dme_longitude_deg\",\"dme_elevation_ft\",\"slaved_variation_deg\","
    "\"magnetic_variation_deg\",\"usageType\",\"power\",\"associated_airport\"\n";

const char* kFreqHeader =
    "\"id\",\"airport_ref\",\"airport_ident\",\"type\",\"description\",\"frequency_mhz\"\n";

class ConverterTest : public NavaidDbTest {
 protected:
  void SetUp() override {
    NavaidDbTest::SetUp();
    dir_.write(
        "runways.csv",
        std::string(kRunwaysHeader) +
            // XAAA: a long east-west runway and a short north-south one
            "1,1,\"XAAA\",10000,150,\"ASP\",1,0,\"09\",50.0,8.0,300,90,,\"27\",50.0,8.04,320,270,\n"
            "2,1,\"XAAA\",5000,100,\"ASP\",1,0,\"18\",50.01,8.02,310,180,,\"36\",49.99,8.02,305,0,"
            "\n"
            // XBBB below sea level, south of XAAA
            "3,2,\"XBBB\",3000,80,\"ASP\",1,0,\"06\",10.0,20.0,-12,60,,\"24\",10.01,20.02,,240,\n"
            // left out: closed, no coordinates, an ident too long for the code fields
            "4,3,\"XCCC\",8000,150,\"ASP\",1,1,\"01\",30.0,1.0,,,,\"19\",30.1,1.0,,,\n"
            "5,4,\"XDDD\",8000,150,\"ASP\",1,0,\"01\",,,,,,\"19\",,,,,\n"
            "6,5,\"XX-0001\",8000,150,\"ASP\",1,0,\"01\",31.0,1.0,,,,\"19\",31.1,1.0,,,\n");
    dir_.write(
        "navaids.csv",
        std::string(kNavaidsHeader) +
            "1,\"a\",\"FRA\",\"Fr\xC3\xA9jus, Vor\",\"VOR-DME\",114200,20.5,8.5,,\"FR\",,,,,,,,"
            "\"BOTH\",\"HIGH\",\n"
            "2,\"b\",\"NB\",\"Beacon\",\"NDB\",345,-5.0,7.0,,\"FR\",,,,,,,,\"TERMINAL\",\"LOW\",\n"
            "3,\"c\",\"TAC\",\"Military\",\"TACAN\",134000,0.0,0.0,,\"XX\",,,,,,,,\"BOTH\","
            "\"HIGH\",\n");
    dir_.write("freqs.csv", std::string(kFreqHeader) +
                                "1,1,\"XAAA\",\"ILS 27\",\"ILS IXA\",110.3\n"
                                "2,1,\"XAAA\",\"TWR\",\"Tower\",118.1\n"
                                "3,2,\"XBBB\",\"ILS\",\"Runway 06/24\",109.5\n");
    dir_.write("data/.keep", "");
    bool ok = false;
    std::string out = navtest::RunCommand(
        std::string(VT_BIN_DIR) +
            "/navdb_build --runways runways.csv --navaids navaids.csv "
            "--frequencies freqs.csv --cycle \"Test cycle\" --out data/test 2>&1",
        &ok);
    ASSERT_TRUE(ok) << out;
  }
  const NavaidRecord* Find(const char* kind, std::string_view name) {
    for (size_t i = 1; i < Navaids.size(); ++i)
      if (Navaids[i].Kind == kind && Navaids[i].Name.trimmed() == name) return &Navaids[i];
    return nullptr;
  }
};

TEST_F(ConverterTest, DatabaseLoadsRecordByRecordIntoTheIndexLists) {
  Navaids.assign(1, NavaidRecord{});
  LoadNavaidsFrom(dir_.at("data/test.dat"), 4000);
  // CYC, VOR, NDB; XAAA: ICA, 2 RWY, 4 RWE, ILS; XBBB: ICA, RWY, 2 RWE.
  ASSERT_EQ(Navaids.size(), 1u + 3 + 8 + 4);
  EXPECT_EQ(navtest::ReadAll(dir_.at("data/test.dat")).size(), 15u * 74);
  for (size_t i = 2; i < Navaids.size(); ++i) EXPECT_LE(Navaids[i - 1].Lat, Navaids[i].Lat) << i;
  EXPECT_EQ(Navaids[1].Kind, "CYC");
  EXPECT_EQ(Navaids[1].Name.trimmed(), "TEST CYCLE");

  auto kindOf = [](const std::vector<int32_t>& list) {
    std::string kinds;
    for (size_t i = 1; i < list.size(); ++i) kinds += Navaids[list[i]].Kind.str() + " ";
    return kinds;
  };
  EXPECT_EQ(kindOf(AirportIdx), "ICA ");  // XBBB's 3000 ft runway is too short
  EXPECT_EQ(Navaids[AirportIdx[1]].Ident, "XAAA ");
  EXPECT_EQ(Navaids[AirportIdx[1]].Value1, 10000.0f);
  EXPECT_EQ(kindOf(IlsIdx), "ILS ");  // XBBB's names two runway ends: left out
  // Every RWY; the four RWE of XAAA's runways (10000 and 5000 ft).
  std::string runways = kindOf(RunwayIdx);
  EXPECT_EQ(std::count(runways.begin(), runways.end(), 'Y'), 3);
  EXPECT_EQ(RunwayIdx.size(), 1u + 3 + 4);
  for (size_t i = 2; i < RunwayIdx.size(); ++i) EXPECT_LT(RunwayIdx[i - 1], RunwayIdx[i]);
}

TEST_F(ConverterTest, RecordsCarryWhatTheMapAndTheInstructorRead) {
  Navaids.assign(1, NavaidRecord{});
  LoadNavaidsFrom(dir_.at("data/test.dat"), 0);

  const NavaidRecord* vor = Find("VOR", "Fr\xE9jus, Vor");  // Windows-1252 text
  ASSERT_TRUE(vor);
  EXPECT_EQ(vor->Ident, "FRA  ");
  EXPECT_FLOAT_EQ(vor->Freq, 114.2f);
  EXPECT_EQ(vor->Value2, 203.0f);  // high layer, VOR-DME symbol
  const NavaidRecord* ndb = Find("NDB", "Beacon");
  ASSERT_TRUE(ndb);
  EXPECT_EQ(ndb->Freq, 345.0f);
  EXPECT_LE(ndb->Value2, 60.0f);          // low layer
  EXPECT_FALSE(Find("VOR", "Military"));  // 134.00 MHz is no navigation channel

  // Runway end 27 of XAAA: designators, code, elevation, course along the runway.
  const NavaidRecord* rwe = Find("RWE", "27 /09  XAAA");
  ASSERT_TRUE(rwe);
  EXPECT_EQ(rwe->Name.view().substr(0, 3), "27 ");
  EXPECT_EQ(rwe->Name.view().substr(8, 4), "XAAA");
  EXPECT_EQ(rwe->Ident, "27   ");
  EXPECT_EQ(rwe->Lat, 50.0);
  EXPECT_EQ(rwe->Lon, 8.04);
  EXPECT_EQ(rwe->Freq, 320.0f);
  EXPECT_NEAR(rwe->Heading, 270.0, 0.02);
  EXPECT_EQ(rwe->Value1, 150.0f);
  EXPECT_EQ(rwe->Value2, 10000.0f);

  // An airport: its code once, in the ident; the data has no airport names,
  // so the name is blank and the map's label shows the code alone.
  auto airport = std::find_if(Navaids.begin(), Navaids.end(), [](const NavaidRecord& r) {
    return r.Kind == "ICA" && r.Ident == "XAAA ";
  });
  ASSERT_NE(airport, Navaids.end());
  const NavaidRecord& ica = *airport;
  EXPECT_EQ(ica.Name.trimmed(), "");
  const SettingsRecord before = Settings;
  Settings.ShowID = Settings.ShowName = true;
  EXPECT_EQ(NavaidLabel(ica, nullptr), "XAAA  ");
  Settings = before;

  const NavaidRecord* rwy = Find("RWY", "18 /36");
  ASSERT_TRUE(rwy);
  EXPECT_NEAR(rwy->Lat, 50.0, 1e-9);  // the runway's centre
  EXPECT_NEAR(rwy->Heading, 180.0, 1e-6);

  // The localiser of runway 27 stands at the far (west) end, course 270.
  const NavaidRecord* ils = Find("ILS", "XAAA 27");
  ASSERT_TRUE(ils);
  EXPECT_EQ(ils->Ident, "IXA  ");
  EXPECT_FLOAT_EQ(ils->Freq, 110.3f);
  EXPECT_EQ(ils->Lon, 8.0);
  EXPECT_NEAR(ils->Heading, 270.0, 0.02);
}

TEST_F(ConverterTest, AirportDiagramsHoldTheRunwaysAndTheirEnds) {
  const std::string apd = navtest::ReadAll(dir_.at("data/test.apd"));
  ASSERT_EQ(apd.size() % 24, 0u);
  struct Rec {
    std::string name;
    double v1, v2;
  };
  std::vector<Rec> recs;
  for (size_t i = 0; i < apd.size(); i += 24) {
    Rec r{apd.substr(i, 8), 0, 0};
    std::memcpy(&r.v1, apd.data() + i + 8, 8);
    std::memcpy(&r.v2, apd.data() + i + 16, 8);
    recs.push_back(r);
  }
  // XAAA: NAM, 2 x (RW1 RW2 RW3 RN1 RN2 RN1 RN2); XBBB: NAM and one runway.
  ASSERT_EQ(recs.size(), 15u + 8);
  EXPECT_EQ(recs[0].name, "NAMXAAA ");
  EXPECT_EQ(recs[1].name.substr(0, 3), "RW1");
  EXPECT_EQ(recs[1].v1, 50.0);
  EXPECT_NEAR(recs[1].v2, 8.02, 1e-12);
  EXPECT_EQ(recs[2].name.substr(0, 3), "RW2");
  EXPECT_EQ(recs[2].v1, 10000);
  EXPECT_EQ(recs[2].v2, 150);
  EXPECT_EQ(recs[3].name.substr(0, 3), "RW3");
  EXPECT_EQ(recs[3].v1, 310);  // mean of the ends' elevations
  EXPECT_EQ(recs[5].name, "RN2 XAAA");
  // Elevation in whole feet and heading in degrees / 1000, read back the
  // way the diagram reader does.
  auto elevation = [](double v) { return std::floor(v); };
  auto heading = [](double v) { return std::round((v - std::floor(v)) * 1000); };
  EXPECT_EQ(elevation(recs[5].v1), 300);
  EXPECT_EQ(heading(recs[5].v1), 90);
  EXPECT_EQ(apd.substr(5 * 24 + 16, 8), "09      ");
  EXPECT_EQ(recs[15].name, "NAMXBBB ");
  // Below sea level: -12 ft and 63 degrees still read back whole.
  ASSERT_EQ(recs[20].name, "RN2 XBBB");
  EXPECT_EQ(elevation(recs[20].v1), -12);
  EXPECT_EQ(heading(recs[20].v1), 63);
}

// Gates go into the airport's section as the diagram reader takes them: a
// "G1" label point and a "G2" with the name in characters 3-6 and the gate's
// latitude and longitude; rows the records cannot hold are left out.
TEST_F(ConverterTest, GatesAreRecordPairsOfPositions) {
  dir_.write("gates.csv",
             "airport_ident,gate,latitude_deg,longitude_deg\n"
             "XAAA,A10,50.001,8.011\n"
             "XAAA,B2,50.002,8.012\n"
             "XAAA,LONG5,50.003,8.013\n"   // a name over 4 characters
             "XZZZ,C1,50.004,8.014\n"      // no such airport
             "XAAA,C2,95.0,8.015\n"        // off the globe
             "XAAA,C3,north,8.016\n");     // not a number
  bool ok = false;
  const std::string out = navtest::RunCommand(
      std::string(VT_BIN_DIR) +
          "/navdb_build --runways runways.csv --navaids navaids.csv "
          "--frequencies freqs.csv --cycle \"Test cycle\" --out data/gated --gates gates.csv 2>&1",
      &ok);
  ASSERT_TRUE(ok) << out;
  for (const char* left : {"XAAA LONG5", "XZZZ C1", "XAAA C2", "XAAA C3"})
    EXPECT_NE(out.find(std::string("gate row left out: ") + left), std::string::npos)
        << left << "\n" << out;
  const std::string apd = navtest::ReadAll(dir_.at("data/gated.apd"));
  ASSERT_EQ(apd.size() % 24, 0u);
  std::vector<std::string> gates;
  bool inBlock = false, skipItem = false;
  ApdPoints.resize(1);
  for (size_t at = 0; at < apd.size(); at += 24) {
    const auto* p = reinterpret_cast<const unsigned char*>(apd.data() + at);
    const char* why = TakeAirportDiagramRecord(p, "XAAA#", inBlock, skipItem);
    EXPECT_EQ(why, nullptr) << "record " << at / 24 + 1 << ": " << why;
    if (apd.compare(at, 2, "G2") != 0) continue;
    double lat, lon, labelLat, labelLon;
    std::memcpy(&lat, p + 8, 8);
    std::memcpy(&lon, p + 16, 8);
    std::memcpy(&labelLat, p - 16, 8);
    std::memcpy(&labelLon, p - 8, 8);
    ASSERT_EQ(apd.compare(at - 24, 2, "G1"), 0) << "the label point stands before the gate";
    gates.push_back(apd.substr(at + 2, 4) + "|" + std::to_string(lat) + "|" + std::to_string(lon));
    EXPECT_EQ(labelLat, lat);
    EXPECT_EQ(labelLon, lon);
    EXPECT_EQ(apd[at + 6], ' ') << "a blank after the name";
  }
  EXPECT_EQ(gates, (std::vector<std::string>{"A10 |50.001000|8.011000", "B2  |50.002000|8.012000"}));
}

// The shipped database: whole records, in latitude order, every kind.
TEST(ShippedDatabase, WholeRecordsInLatitudeOrder) {
  for (const char* base : {"Veltrane", "zqInst"}) {
    SCOPED_TRACE(base);
    const std::string bytes = navtest::ReadAll(navtest::ShippedDataDir() + "/" + base + ".dat");
    ASSERT_GT(bytes.size(), 0u);
    EXPECT_EQ(bytes.size() % 74, 0u);
    EXPECT_EQ(navtest::ReadAll(navtest::ShippedDataDir() + "/" + base + ".apd").size() % 24, 0u);
    NavaidTables t = BuildNavaidTables(bytes, 0);
    std::map<std::string, int> kinds;
    for (size_t i = 1; i < t.navaids.size(); ++i) {
      ++kinds[t.navaids[i].Kind.str()];
      if (i > 1) {
        ASSERT_LE(t.navaids[i - 1].Lat, t.navaids[i].Lat) << i;
      }
    }
    for (const char* k : {"CYC", "ICA", "ILS", "NDB", "VOR", "RWY", "RWE"})
      EXPECT_GT(kinds[k], 0) << k;
    EXPECT_EQ(kinds["RWE"], 2 * kinds["RWY"]);
  }
}

}  // namespace
