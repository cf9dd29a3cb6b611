#include "app/navdata/magvar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "app/core/aircraft_state.h"
#include "app/core/run_log.h"
#include "app/navdata/navdata_state.h"
#include "tests/support/temp_folder.h"

namespace {

using vt_test::TempFolder;

constexpr size_t kGridBytes = 360 * 181 * 2;

size_t Offset(int column, int row) {
  return 2 * (181 * size_t(column) + row);
}

int16_t CellAt(const std::string& bytes, size_t off) {
  if (off + 2 > bytes.size()) return 0;
  return static_cast<int16_t>(uint8_t(bytes[off]) | (uint8_t(bytes[off + 1]) << 8));
}

void SetCell(std::string& bytes, int column, int row, int16_t v) {
  size_t off = Offset(column, row);
  bytes[off] = static_cast<char>(v & 0xFF);
  bytes[off + 1] = static_cast<char>((static_cast<uint16_t>(v) >> 8) & 0xFF);
}

class MagVarTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetNavdataState(); }
  // The aircraft and the map centre at the same place, recording allowed.
  static MagVarInputs Flying(double lat, double lon, float var, float now) {
    MagVarInputs in;
    in.now = now;
    in.acftMagVar = var;
    in.mapLat = in.acftLat = lat;
    in.mapLon = in.acftLon = lon;
    in.acftRead = true;
    return in;
  }
  std::string path() const { return dir_.at("magvar.fms"); }
  std::string grid() const { return dir_.read("magvar.fms"); }
  TempFolder dir_;
};

TEST_F(MagVarTest, RecordsTheSimulatorsVariationIntoTheAircraftsCell) {
  // No grid yet: the first recording creates it.
  float v = MagVarAt(47.3, 8.6, Flying(47.3, 8.6, 2.0f, 100), path());
  EXPECT_NEAR(v, 1.99954, 1e-5);
  const std::string g = grid();
  EXPECT_EQ(CellAt(g, 3532), -364);             // column 9, row 137
  EXPECT_EQ(g.size(), 3534u);                   // the file grows only as far as the cell
  EXPECT_EQ(g.find_first_not_of('\0'), 3532u);  // the bytes before read 0
  // Read back later, without recording (within 10 s).
  EXPECT_NEAR(MagVarAt(47.3, 8.6, Flying(47.3, 8.6, 5.0f, 105), path()), 1.99954, 1e-5);
}

TEST_F(MagVarTest, ReadsTheCellOfAPosition) {
  std::string g(kGridBytes, '\0');
  SetCell(g, 0, 91, -182);     // latitudes 0.5 and 1.5 (row 91), longitude 0
  SetCell(g, 0, 93, 364);      // latitude 2.5 (row 93)
  SetCell(g, 350, 130, 1000);  // 10 west, 40 north
  SetCell(g, 180, 90, 500);    // the column of 180 degrees
  dir_.write("magvar.fms", g);
  MagVarInputs quiet;  // no aircraft read: nothing is recorded
  struct Case {
    const char* name;
    double lat, lon, deg;
  } cases[] = {
      {"latitude 0.5 rounds to row 91", 0.5, 0, 182 / 65535.0 * 360},
      {"latitude 1.5 rounds to row 91 too", 1.5, 0, 182 / 65535.0 * 360},
      {"latitude 2.5 falls in row 93", 2.5, 0, -364 / 65535.0 * 360},
      {"west longitudes from column 180 on", 40, -10, -1000 / 65535.0 * 360},
      {"a longitude rounding to 180 is not read", 0, 179.6, 0},
      {"nor one rounding to -180", 0, -179.6, 0},
      {"a cell never written", 20, 20, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(MagVarAt(c.lat, c.lon, quiet, path()), c.deg, 1e-5);
  }
  EXPECT_EQ(grid(), g);
}

TEST_F(MagVarTest, NothingBeyond73DegreesOfTheMapCentre) {
  std::string g(kGridBytes, '\0');
  SetCell(g, 9, 137, -364);
  dir_.write("magvar.fms", g);
  MagVarInputs in;
  in.mapLat = 73.5;
  MagVarStamp = in.now = 5;  // no recording either
  EXPECT_EQ(MagVarAt(47.3, 8.6, in, path()), 0.0f);
  in.mapLat = -73.5;
  EXPECT_EQ(MagVarAt(47.3, 8.6, in, path()), 0.0f);
  in.mapLat = 73.0;
  EXPECT_NEAR(MagVarAt(47.3, 8.6, in, path()), 1.99954, 1e-5);
}

TEST_F(MagVarTest, RecordsAtMostEveryTenSecondsAndNeverWithoutAPosition) {
  MagVarAt(47.3, 8.6, Flying(47.3, 8.6, 2.0f, 100), path());
  // 5 s later the variation changed: not recorded yet.
  EXPECT_NEAR(MagVarAt(47.3, 8.6, Flying(47.3, 8.6, 3.0f, 105), path()), 1.99954, 1e-5);
  // 10 s after the first attempt is not more than 10 s either.
  EXPECT_NEAR(MagVarAt(47.3, 8.6, Flying(47.3, 8.6, 3.0f, 110), path()), 1.99954, 1e-5);
  EXPECT_NEAR(MagVarAt(47.3, 8.6, Flying(47.3, 8.6, 3.0f, 110.5f), path()), 3.0, 1e-3);
  // An aircraft at latitude exactly 0 never records (the cell not known,
  // the simulator's own variation is the answer).
  MagVarInputs zero = Flying(0, 8.6, 4.0f, 500);
  EXPECT_EQ(MagVarAt(0, 8.6, zero, path()), 4.0f);
  EXPECT_EQ(CellAt(grid(), Offset(9, 90)), 0);
  // Nor does a position not read from the simulator connected now: the
  // placeholder the program stands at while the link is down (45 N 10 E),
  // with the variation the lost simulator last gave.
  MagVarInputs placeholder = Flying(45, 10, -10.0f, 600);
  placeholder.acftRead = false;
  EXPECT_EQ(MagVarAt(45, 10, placeholder, path()), -10.0f);
  EXPECT_EQ(CellAt(grid(), Offset(10, 135)), 0);
}

// While the instructor pans the map, the map centre is not where the
// aircraft is: its cell must not get the aircraft's variation.
TEST_F(MagVarTest, APannedMapCentreNeverGetsTheAircraftsVariation) {
  MagVarInputs in = Flying(47.3, 8.6, 2.0f, 100);
  in.mapLat = 30.2;  // panned far away
  in.mapLon = -20.4;
  float v = MagVarAt(in.mapLat, in.mapLon, in, path());
  EXPECT_EQ(v, 2.0f);  // nothing known at the map centre: the simulator's
  const std::string g = grid();
  EXPECT_EQ(CellAt(g, Offset(340, 120)), 0);   // the map centre's cell
  EXPECT_EQ(CellAt(g, Offset(9, 137)), -364);  // the aircraft's cell
}

// Where the learned grid knows no cell, the shipped grid (made from the
// public navaid data) answers, and where neither does, the simulator's
// current variation: a station's variation is known before the aircraft
// has flown near it, and never taken as 0 by default. A learned cell wins.
TEST_F(MagVarTest, ACellNotLearnedComesFromTheShippedGridThenFromTheSimulator) {
  std::string learned(kGridBytes, '\0');
  SetCell(learned, 9, 137, -364);  // 2 degrees (AcftMagVar's sign: 2 W) at 47.3 N 8.6 E
  std::string shipped(kGridBytes, '\0');
  SetCell(shipped, 9, 137, 1820);     // 10 E, under the learned cell
  SetCell(shipped, 173, 46, 4221);    // 23.19 E at Christchurch, 43.504 S 172.515 E
  SetCell(shipped, 304, 143, -4200);  // 23.07 W at Williams Harbour, 52.559 N 55.782 W
  dir_.write("magvar.fms", learned);
  const std::string shippedPath = dir_.at("data/magvar.fms");
  MagVarInputs quiet;  // no aircraft read: nothing is recorded
  quiet.acftMagVar = -7;
  struct Case {
    const char* name;
    double lat, lon;
    double whole, damaged;  // degrees read with the shipped grid whole, and not
  } cases[] = {
      {"a learned cell wins", 47.3, 8.6, 364 / 65535.0 * 360, 364 / 65535.0 * 360},
      {"a cell never flown, east", -43.504, 172.515, -4221 / 65535.0 * 360, -7},
      {"a cell never flown, west", 52.559, -55.782, 4200 / 65535.0 * 360, -7},
      {"a cell known in neither: the simulator's", 20, 20, -7, -7},
      {"a cell the grid does not read: the simulator's", 0, 179.6, -7, -7},
  };
  // The shipped grid whole; cut short before column 173 (neither cell never
  // flown in it), missing, and a folder where the file should be
  // (unreadable): a cell it does not give is not known.
  struct Shipped {
    const char* name;
    std::function<void()> make;
  } states[] = {
      {"whole", [&] { dir_.write("data/magvar.fms", shipped); }},
      {"cut short", [&] { dir_.write("data/magvar.fms", shipped.substr(0, 2 * 181 * 173)); }},
      {"missing", [&] { std::filesystem::remove(shippedPath); }},
      {"a folder", [&] { std::filesystem::create_directories(shippedPath); }},
  };
  for (const auto& st : states) {
    SCOPED_TRACE(st.name);
    st.make();
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_NEAR(MagVarAt(c.lat, c.lon, quiet, path(), shippedPath),
                  &st == &states[0] ? c.whole : c.damaged, 1e-4);
    }
  }
  EXPECT_EQ(grid(), learned);

  // A variation of 0 learned is a cell known: one step, not 0, so that it
  // wins over the shipped 10 E.
  std::filesystem::remove_all(shippedPath);
  dir_.write("data/magvar.fms", shipped);
  MagVarAt(47.3, 8.6, Flying(47.3, 8.6, 0.0f, 100), path(), shippedPath);
  EXPECT_EQ(CellAt(grid(), 3532), -1);
  EXPECT_NEAR(MagVarAt(47.3, 8.6, quiet, path(), shippedPath), 0, 0.006);

  // The program's MagVar reads data\magvar.fms of the working folder.
  vt_test::TempFolder work(/*enter=*/true);
  work.write("data/magvar.fms", shipped);
  MapLat = 0;  // nothing recorded
  AcftMagVar = -7;
  EXPECT_NEAR(MagVar(-43.504, 172.515), -4221 / 65535.0 * 360, 1e-4);
  EXPECT_NEAR(MagVar(20, 20), -7, 1e-4);
  AcftMagVar = 0;
}

TEST_F(MagVarTest, VariationsAtTheEndsOfTheCellRangeAreKeptInside) {
  struct Case {
    const char* name;
    float var;
    int16_t cell;
  } cases[] = {
      {"-180 would be 32768: limited", -180.0f, 32767},
      {"+180 fits", 180.0f, -32768},
  };
  float now = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MagVarAt(10, 10, Flying(10, 10, c.var, now), path());
    now += 20;
    EXPECT_EQ(CellAt(grid(), Offset(10, 100)), c.cell);
  }
}

TEST_F(MagVarTest, ARecordingChangesOneCellAndKeepsTheRest) {
  std::string g(kGridBytes, '\0');
  for (size_t i = 0; i < g.size(); ++i) g[i] = static_cast<char>(i * 7 + 3);
  dir_.write("magvar.fms", g);
  MagVarAt(47.3, 8.6, Flying(47.3, 8.6, 2.0f, 100), path());
  std::string after = grid();
  ASSERT_EQ(after.size(), g.size());
  EXPECT_EQ(CellAt(after, 3532), -364);
  SetCell(g, 9, 137, -364);
  EXPECT_EQ(after, g);
}

// A grid that cannot be written is named once with its reason (a
// recording is tried every 10 s), and what stands there is left as it is.
TEST_F(MagVarTest, AGridThatCannotBeWrittenIsNamedOnceWithItsReason) {
  TempFolder work(/*enter=*/true);
  std::filesystem::create_symlink("gone/magvar.fms", "magvar.fms");
  for (float now : {100.0f, 120.0f})
    MagVarAt(47.3, 8.6, Flying(47.3, 8.6, 2.0f, now), "magvar.fms");
  EXPECT_EQ(std::filesystem::read_symlink("magvar.fms"), "gone/magvar.fms");
  EXPECT_FALSE(std::filesystem::exists("gone"));
  const std::string log = work.read(RunLogFileName());
  const std::string line = "magvar.fms not written: no such file or directory\r\n";
  const size_t at = log.find(line);
  EXPECT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.find(line, at + 1), std::string::npos) << log;
}

}  // namespace
