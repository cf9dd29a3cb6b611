// The magnetic-variation grid shipped in the data folder: navdb_build makes
// it from the public navaid data's station variations (east positive there,
// negative in the grid's sign), and the program reads a station's variation
// from it before the aircraft has flown near the station.
#include <gtest/gtest.h>

#include <string>

#include "app/navdata/magvar.h"
#include "app/navdata/navdata_state.h"
#include "tests/navdata/navdata_test_util.h"
#include "tests/support/temp_folder.h"

namespace {

using vt_test::TempFolder;

constexpr size_t kGridBytes = 360 * 181 * 2;

// The variation read at a position from the shipped grid alone (no learned
// grid, nothing recorded), where the simulator's own variation is 0.
float ShippedAt(const std::string& shipped, double lat, double lon) {
  MagVarInputs quiet;  // map centre at latitude 0: nothing is recorded
  return MagVarAt(lat, lon, quiet, "/nonexistent/magvar.fms", shipped);
}

TEST(ShippedMagVar, EachStationsCellHoldsTheMedianOfItsStationsInTheProgramsSign) {
  ResetNavdataState();
  TempFolder dir;
  const std::string header =
      "\"id\",\"filename\",\"ident\",\"name\",\"type\",\"frequency_khz\",\"latitude_deg\","
      "\"longitude_deg\",\"elevation_ft\",\"iso_country\",\"dme_frequency_khz\",\"dme_channel\","
      "\"dme_latitude_deg\",\"dme_longitude_deg\",\"dme_elevation_ft\",\"slaved_variation_deg\","
      "\"magnetic_variation_deg\",\"usageType\",\"power\",\"associated_airport\"\n";
  // Columns: id, ident, type, kHz, lat, lon, slaved and magnetic variation.
  const auto row = [](const char* ident, const char* type, int khz, double lat, double lon,
                      const char* slaved, const char* magnetic) {
    return std::string("1,\"f\",\"") + ident + "\",\"N\",\"" + type + "\"," + std::to_string(khz) +
           "," + std::to_string(lat) + "," + std::to_string(lon) + ",,\"XX\",,,,,," + slaved + "," +
           magnetic + ",\"BOTH\",\"HIGH\",\n";
  };
  const std::string rows =
      // Three stations of one cell (48 N 10 E): the median, 1.2 E; the
      // slaved variation is not taken.
      row("AAA", "VOR-DME", 114000, 48.1, 10.2, "5.0", "1.0") +
      row("AAB", "NDB", 350, 48.3, 9.8, "", "9.0") +
      row("AAC", "TACAN", 134000, 47.7, 10.1, "", "1.2") +
      // Two stations: halfway between them, 14.5 W.
      row("BBB", "VOR", 115000, 40.2, -75.1, "", "-15.0") +
      row("BBC", "NDB", 300, 40.1, -74.9, "", "-14.0") +
      // No variation, and one no cell can hold: nothing known.
      row("CCC", "VOR", 116000, 30.0, 30.0, "3.0", "") +
      row("DDD", "NDB", 320, 20.0, 20.0, "", "200");
  dir.write("navaids.csv", header + rows);
  dir.write("runways.csv", "\"airport_ident\"\n");
  dir.write("freqs.csv", "\"airport_ident\"\n");
  bool ok = false;
  const std::string out = navtest::RunCommand(
      "cd " + dir.path() + " && " + VT_BIN_DIR +
          "/navdb_build --runways runways.csv --navaids navaids.csv --frequencies freqs.csv "
          "--cycle test --out test --magvar magvar.fms 2>&1",
      &ok);
  ASSERT_TRUE(ok) << out;
  EXPECT_NE(out.find("2 cells from 5 stations"), std::string::npos) << out;
  const std::string grid = dir.at("magvar.fms");
  EXPECT_EQ(navtest::ReadAll(grid).size(), kGridBytes) << "a whole grid";
  const double unit = 360 / 65535.0;  // one cell step, degrees
  EXPECT_NEAR(ShippedAt(grid, 48.1, 10.2), -1.2, unit);
  EXPECT_NEAR(ShippedAt(grid, 48.2, 9.6), -1.2, unit) << "anywhere in the cell";
  EXPECT_NEAR(ShippedAt(grid, 40.2, -75.1), 14.5, unit);
  EXPECT_EQ(ShippedAt(grid, 30.0, 30.0), 0.0f);
  EXPECT_EQ(ShippedAt(grid, 20.0, 20.0), 0.0f);
  EXPECT_EQ(ShippedAt(grid, 48.1, 11.2), 0.0f) << "the next cell knows nothing";
}

// The grid the build ships: the public variation of stations far from any
// aircraft, read where no grid has been learned.
TEST(ShippedMagVar, TheBuiltGridGivesAStationItsPublicVariation) {
  ResetNavdataState();
  const std::string grid = navtest::ShippedDataDir() + "/magvar.fms";
  EXPECT_EQ(navtest::ReadAll(grid).size(), kGridBytes);
  struct Station {
    const char* name;
    double lat, lon, east;  // east: the data's variation (median of the cell)
  } stations[] = {
      {"CH, Christchurch (alone in its cell)", -43.5041, 172.515, 23.188},
      {"BIG, Big Delta (with DJN)", 64.0044, -145.717, (22.559 + 22.572) / 2},
      {"1A, Williams Harbour (four NDBs)", 52.5589, -55.7822, (-23.080 - 23.163) / 2},
      {"LON, London (nine stations)", 51.4872, -0.4667, -2.146},
  };
  for (const Station& s : stations) {
    SCOPED_TRACE(s.name);
    EXPECT_NEAR(ShippedAt(grid, s.lat, s.lon), -s.east, 0.006);
  }
}

}  // namespace
