// The tile file format: the trailer's layout, the checks every tile from
// outside must pass before anything is sized from it, the elevation of a
// byte sample, the sample-width rule, the row reader, and the demo tiles
// the build makes.
#include "app/navdata/terrain_tile_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "tests/navdata/navdata_test_util.h"
#include "tests/navdata/terrain_test_support.h"

namespace {

using terraintest::Header;
using terraintest::TileBytes;

// Reads the raw bytes as well as decoding them, since a round trip alone would also pass if
// encoder and decoder shared a wrong offset. Rows and columns differ, 3 and 4, so that swapping
// them shows.
TEST(TerrainTileFile, TrailerFieldsLieAtTheirOffsets) {
  TileHeader h = Header(3, 4, 52, -1, 2);
  h.ElevRange = 3000;
  h.ElevMin = -100;
  // Header sets the cover area equal to the tile's edges; a value of its own tells CoverEast from
  // EastLon.
  h.CoverEast = 7.25;
  const std::string t = EncodeTileTrailer(h);
  ASSERT_EQ(t.size(), 86u);
  int32_t columns, rows, range;
  int16_t dec;
  double north, coverEast;
  // The fields are packed, and the double at 78 is not on an 8-byte boundary, so they are copied
  // out instead of being read through a pointer.
  std::memcpy(&north, &t[8], 8);
  std::memcpy(&columns, &t[32], 4);
  std::memcpy(&rows, &t[36], 4);
  std::memcpy(&range, &t[44], 4);
  std::memcpy(&dec, &t[52], 2);
  std::memcpy(&coverEast, &t[78], 8);
  EXPECT_EQ(north, 52);
  EXPECT_EQ(columns, 4);
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(range, 3000);
  EXPECT_EQ(dec, 2);
  EXPECT_EQ(coverEast, 7.25);
  EXPECT_EQ(DecodeTileTrailer(reinterpret_cast<const unsigned char*>(t.data())), h);
}

// The length is that of the whole file, samples and the 86-byte trailer together, and width is
// bytes per sample.
struct TrailerCase {
  const char* name;
  TileHeader h;
  int64_t length;
  int width;
  bool usable;
};

// A usable tile is exactly rows * columns * width + 86 bytes long: 6 * 5 * 2 + 86 = 146 here, or
// 116 with byte samples.
TEST(TerrainTileFile, OnlyATrailerThatFitsItsFileIsUsable) {
  const TileHeader good = Header(6, 5, 40, 10);  // 30 samples
  const auto with = [&](const std::function<void(TileHeader&)>& f) {
    TileHeader h = good;
    f(h);
    return h;
  };
  // Some cases keep a length that agrees with the grid, so the size check cannot catch them: no
  // columns gives 0 + 86 = 86, and the decimation, latitude and cover cases keep 146. Each of
  // those needs a check of its own. With both counts at INT32_MAX, a 32-bit product would wrap
  // round to 1 sample.
  const std::vector<TrailerCase> cases = {
      {"good 2-byte tile", good, 60 + 86, 2, true},
      {"good 1-byte tile", good, 30 + 86, 1, true},
      {"one sample", Header(1, 1, 40, 10), 2 + 86, 2, true},
      {"a 2-byte grid named .de1", good, 60 + 86, 1, false},
      {"one byte short", good, 59 + 86, 2, false},
      {"one byte too many", good, 61 + 86, 2, false},
      {"huge columns and rows", with([](TileHeader& h) { h.Columns = h.Rows = INT32_MAX; }),
       60 + 86, 2, false},
      {"rows times columns past 64 bits of bytes",
       with([](TileHeader& h) { h.Columns = h.Rows = INT32_MAX; }), INT64_MAX, 2, false},
      {"no columns", with([](TileHeader& h) { h.Columns = 0; }), 86, 2, false},
      {"negative rows", with([](TileHeader& h) { h.Rows = -5; }), 60 + 86, 2, false},
      {"decimation 0", with([](TileHeader& h) { h.Decimation = 0; }), 60 + 86, 2, false},
      {"negative decimation", with([](TileHeader& h) { h.Decimation = -4; }), 60 + 86, 2, false},
      {"latitude not a number", with([](TileHeader& h) { h.NorthLat = std::nan(""); }), 60 + 86, 2,
       false},
      {"cover bound infinite", with([](TileHeader& h) { h.CoverWest = -INFINITY; }), 60 + 86, 2,
       false},
  };
  for (const TrailerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty text means usable; otherwise it gives the reason, which the expectation prints when
    // it fails.
    const std::string why = TileProblem(c.h, c.length, c.width);
    EXPECT_EQ(why.empty(), c.usable) << why;
  }
}

TEST(TerrainTileFile, ShortFileHasNoTrailer) {
  // One byte less than a trailer.
  std::istringstream in(std::string(85, 'x'));
  TileHeader h;
  std::string why;
  EXPECT_FALSE(ReadTileTrailer(in, 85, h, why));
  EXPECT_NE(why.find("shorter"), std::string::npos);
}

TEST(TerrainTileFile, ByteSamplesAreScaledAndRoundedDown) {
  TileHeader h;
  h.ElevMin = -100;
  h.ElevRange = 3000;
  // ElevRange is a span above ElevMin and not the top elevation: sample 255 gives -100 + 3000 =
  // 2900, and sample 1 adds 3000 / 255 = 11.76. Cutting toward zero would give -88 for that one,
  // so the rounding has to be a floor.
  EXPECT_EQ(TileByteElevation(255, h), 2900);
  EXPECT_EQ(TileByteElevation(1, h), -89);  // -88.235... rounds down
  EXPECT_EQ(TileByteElevation(0, h), -100);
}

TEST(TerrainTileFile, SampleWidthFollowsTheLowerCasedName) {
  EXPECT_EQ(TileSampleWidth(".\\terrain\\x.de1"), 1);
  EXPECT_EQ(TileSampleWidth(".\\terrain\\X.DE1"), 1);
  EXPECT_EQ(TileSampleWidth(".\\terrain\\X.DE2"), 2);
  // The name decides the width that TileProblem then checks the length with, so a 2-byte tile
  // named like this would be refused.
  EXPECT_EQ(TileSampleWidth(".\\terrain\\a.de1.de2"), 1);  // contains ".de1"
}

TEST(TerrainTileFile, RowReaderGivesElevationsAndStopsAtTheEnd) {
  TileHeader h = Header(2, 3, 40, 10);
  // Row 0 holds 0, -1, -2 and row 1 holds 10, 9, 8. The negative values show that 2-byte samples
  // are read as signed.
  const std::string two = TileBytes(h, 2, [](int r, int k) { return r * 10 - k; });
  std::istringstream in2(two);
  TileRowReader rows2(in2, h, 2);
  std::vector<double> row;
  // Each call replaces the contents of row and moves one row south, so the order of the calls is
  // the order of the rows.
  rows2.Next(row);
  EXPECT_EQ(row, (std::vector<double>{0, -1, -2}));
  rows2.Next(row);
  EXPECT_EQ(row, (std::vector<double>{10, 9, 8}));

  h.ElevMin = -100;
  h.ElevRange = 3000;
  // Samples 0, 1, 2 and then a row of 255. Sample 2 is -100 + 23.53 = -76.47, rounded down to -77.
  const std::string one = TileBytes(h, 1, [](int r, int k) { return r ? 255 : k; });
  std::istringstream in1(one);
  TileRowReader rows1(in1, h, 1);
  rows1.Next(row);
  EXPECT_EQ(row, (std::vector<double>{-100, -89, -77}));
  rows1.Next(row);
  EXPECT_EQ(row, (std::vector<double>{2900, 2900, 2900}));

  std::istringstream cut(two.substr(0, 8));  // the file ends inside row 1
  TileRowReader short2(cut, h, 2);
  // Eight bytes hold row 0, which takes 6, and a single sample of row 1. The first call succeeds
  // and the second must throw instead of returning a partly filled row.
  short2.Next(row);
  EXPECT_THROW(short2.Next(row), std::runtime_error);
}

TEST(TerrainTileFile, DemoTilesAreUsableAndCoverTheDemoAirport) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(navtest::ShippedDataDir()) / ".." / "terrain";
  int tiles = 0, covering = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string bytes = navtest::ReadAll(e.path().string());
    std::istringstream in(bytes);
    TileHeader h;
    std::string why;
    // Stops the test on failure, as everything below works from the header read here.
    ASSERT_TRUE(ReadTileTrailer(in, int64_t(bytes.size()), h, why)) << e.path() << why;
    EXPECT_EQ(TileProblem(h, int64_t(bytes.size()), TileSampleWidth(e.path().string())), "")
        << e.path();
    ++tiles;
    const double lat = 51.4775, lon = -0.4614;
    // The bounds are strict, so a tile that merely touches the airport with its edge does not
    // count.
    if (h.CoverSouth < lat && lat < h.CoverNorth && h.CoverWest < lon && lon < h.CoverEast) {
      ++covering;
      // The airport lies on the valley floor, not in the river.
      const int r = int(std::lround((h.NorthLat - lat) / kTileCellLat));
      const int k = int(std::lround((lon - h.WestLon) / kTileCellLon));
      int16_t e16;
      // Samples run row by row from the north-west corner, two bytes each. The row and column
      // above are whole cells from that corner, which makes this index right for a 2-byte tile of
      // decimation 1.
      std::memcpy(&e16, &bytes[size_t(2 * (r * h.Columns + k))], 2);
      EXPECT_GT(e16, 0);
      EXPECT_LT(e16, 100);
    }
  }
  // The loop takes every entry of the folder, so an added file changes this count or fails the
  // trailer check. Exactly one tile may cover the airport.
  EXPECT_EQ(tiles, 4);
  EXPECT_EQ(covering, 1);
}

}  // namespace
