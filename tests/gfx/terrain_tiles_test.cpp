// The tile scanner: the folder it creates, the tiles it moves in from the
// working folder (whatever the case of their names, never losing a file),
// the table it builds once, the cover and tie rules of the choice, the 10 s
// gate on virtual time, and the damaged tiles it skips without giving up
// the terrain.
#include "app/gfx/terrain_tiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/navdata/terrain_test_support.h"

namespace {

using terraintest::CountLog;
using terraintest::FlatTile;
using terraintest::Header;

class TerrainScan : public terraintest::TerrainTest {
 protected:
  // A 3 x 3 tile whose row 0 lies at north and column 0 at west (spacing
  // 1/120 degree), all samples at elevation.
  static std::string Small(double north, double west, int elevation = 100, int width = 2) {
    return FlatTile(Header(3, 3, north, west), elevation, width);
  }
  // The colour of the first vertex the terrain lists draw.
  vt::test::Rgba FirstColour() {
    TileView();
    const auto tris = Triangles(kTerrainList);
    return tris.empty() ? vt::test::Rgba{-1, -1, -1, -1} : tris[0].v[0].color;
  }
};

TEST_F(TerrainScan, FirstPassWithoutTileFolderCreatesIt) {
  At(51, 0);
  ScanTerrain();
  EXPECT_TRUE(plat::IsFolder("terrain"));
  EXPECT_TRUE(TerrainStarted);
  EXPECT_EQ(TerrainTiles.size(), 1u);  // element 0 only: no tile
  EXPECT_EQ(TerrainFile, "");
  EXPECT_FALSE(glIsList(kTerrainList));
}

TEST_F(TerrainScan, DroppedTileInCapitalsIsMovedAndUsedAtOnce) {
  const std::string bytes = Small(51.02, -0.01, 1000);
  folder_.write("N51W001.DE2", bytes);
  At(51.01, 0);
  ScanTerrain();
  EXPECT_FALSE(plat::FileExists("N51W001.DE2"));
  EXPECT_EQ(folder_.read("terrain/N51W001.DE2"), bytes);
  ASSERT_EQ(TerrainTiles.size(), 2u);
  EXPECT_EQ(TerrainTiles[1].FileName, ".\\terrain\\N51W001.DE2");
  EXPECT_EQ(TerrainFile, ".\\terrain\\n51w001.de2");
  EXPECT_EQ(TerrainLoaded, TerrainFile);
  // Read as 2-byte samples (the name holds no ".de1"): 1000 m.
  EXPECT_NEAR(FirstColour().g, 0.2 + 0.8 * 1000 / 5000, 1e-6);
}

TEST_F(TerrainScan, DroppedTileReplacesTheOneOfTheSameNameInAnyCase) {
  folder_.write("terrain/tile.de2", Small(51.02, -0.01, 100));
  const std::string newer = Small(51.02, -0.01, 2500);
  folder_.write("TILE.DE2", newer);
  At(51.01, 0);
  ScanTerrain();
  EXPECT_EQ(plat::ListFiles("terrain", "*.*"), (std::vector<std::string>{"tile.de2"}));
  EXPECT_EQ(folder_.read("terrain/tile.de2"), newer);
  EXPECT_FALSE(plat::FileExists("TILE.DE2"));
  EXPECT_NEAR(FirstColour().g, 0.6, 1e-6);
}

TEST_F(TerrainScan, FailedMoveKeepsBothFilesAndIsSteppedPast) {
  // A folder where the tile would go: the copy cannot be renamed there.
  ASSERT_TRUE(plat::MakeDir("terrain"));
  ASSERT_TRUE(plat::MakeDir("terrain/a.de2"));
  const std::string a = Small(51.02, -0.01);
  folder_.write("a.de2", a);
  folder_.write("b.de2", Small(51.02, -0.01));
  At(51.01, 0);
  ScanTerrain();
  EXPECT_EQ(folder_.read("a.de2"), a);
  EXPECT_TRUE(plat::IsFolder("terrain/a.de2"));
  EXPECT_TRUE(plat::IsRegularFile("terrain/b.de2"));
  EXPECT_FALSE(plat::FileExists("b.de2"));
  EXPECT_EQ(CountLog("terrain tile not moved into the terrain folder: a.de2"), 1);
  ASSERT_EQ(TerrainTiles.size(), 2u);
  EXPECT_EQ(TerrainFile, ".\\terrain\\b.de2");
}

struct ChoiceCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // in terrain/
  double mapLat, mapLon, acftLat, acftLon;
  std::string file;    // TerrainFile chosen
  double headerNorth;  // TerrainHeader.NorthLat afterwards
};

TEST_F(TerrainScan, NearestTileByMapCentreUnderTheAircraftByItsCover) {
  // Tiles of 3 x 3 samples: 0.025 degree square, centre 0.0125 from the
  // north-west corner.
  const std::vector<ChoiceCase> cases = {
      {"aircraft inside the nearest tile's cover",
       {{"a.de2", Small(51.025, 0)}, {"b.de2", Small(52.025, 0)}},
       51.0125,
       0.0125,
       51.01,
       0.01,
       ".\\terrain\\a.de2",
       51.025},
      {"aircraft exactly on the cover's northern bound",
       {{"a.de2", Small(51.025, 0)}},
       51.0125,
       0.0125,
       51.025,
       0.01,
       "",
       51.025},
      {"aircraft only in a farther tile's cover",
       {{"a.de2", Small(51.025, 0)}, {"b.de2", Small(52.025, 0)}},
       51.0125,
       0.0125,
       52.01,
       0.01,
       "",
       51.025},
      {"chosen by the map centre, not the aircraft",
       {{"a.de2", Small(51.025, 0)}, {"b.de2", Small(52.025, 0)}},
       52.0125,
       0.0125,
       52.01,
       0.01,
       ".\\terrain\\b.de2",
       52.025},
      {"same centre: the .de1 is listed first and wins",
       {{"z.de1", Small(51.025, 0, 200, 1)}, {"a.de2", Small(51.025, 0)}},
       51.0125,
       0.0125,
       51.01,
       0.01,
       ".\\terrain\\z.de1",
       51.025},
      {"no tile within 10000 NM", {{"a.de2", Small(-50, 170)}}, 60, -10, -50.01, 170.01, "", 0},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    vt_test::TempFolder here(true);
    ResetTerrainState();
    for (const auto& [name, bytes] : c.files) here.write("terrain/" + name, bytes);
    LastMapLat = c.mapLat;
    LastMapLon = c.mapLon;
    AcftLat = c.acftLat;
    AcftLon = c.acftLon;
    ScanTerrain();
    EXPECT_EQ(TerrainTiles.size(), c.files.size() + 1);
    EXPECT_EQ(TerrainFile, c.file);
    if (c.headerNorth != 0) {
      EXPECT_EQ(TerrainHeader.NorthLat, c.headerNorth);
    }
    Advance(11);
  }
}

TEST_F(TerrainScan, WorksAtMostEveryTenSecondsOnTheTimeOfDay) {
  folder_.write("terrain/a.de2", Small(51.025, 0));
  At(51.01, 0.01);
  ScanTerrain();
  ASSERT_EQ(TerrainFile, ".\\terrain\\a.de2");
  const float first = TerrainScanTime;
  EXPECT_EQ(first, plat::SecondsSinceMidnight());

  // 10 s later (not more): nothing changes and the lists are not rebuilt,
  // although the aircraft has left the tile.
  glDeleteLists(kTerrainList, 1);
  At(53, 3);
  Advance(10);
  ScanTerrain();
  EXPECT_EQ(TerrainScanTime, first);
  EXPECT_EQ(TerrainFile, ".\\terrain\\a.de2");
  EXPECT_FALSE(glIsList(kTerrainList));

  Advance(0.5);
  ScanTerrain();
  EXPECT_EQ(TerrainFile, "");
  EXPECT_EQ(TerrainScanTime, first + 10.5f);
}

TEST_F(TerrainScan, TableIsBuiltOnceAndLaterTilesWaitForARestart) {
  folder_.write("terrain/a.de2", Small(51.025, 0));
  At(51.01, 0.01);
  ScanTerrain();
  // A nearer tile and a dropped one arrive later: neither is looked at.
  folder_.write("terrain/b.de2", Small(52.025, 0));
  folder_.write("c.de2", Small(52.025, 0));
  At(52.01, 0.01);
  Advance(11);
  ScanTerrain();
  EXPECT_EQ(TerrainTiles.size(), 2u);
  EXPECT_EQ(TerrainFile, "");  // a.de2 is still the nearest; its cover misses
  EXPECT_TRUE(plat::FileExists("c.de2"));
}

TEST_F(TerrainScan, DamagedTilesAreSkippedAndTheOthersUsed) {
  TileHeader huge = Header(3, 3, 51.025, 0);
  huge.Columns = huge.Rows = INT32_MAX;
  TileHeader nan = Header(3, 3, 51.025, 0);
  nan.CoverNorth = std::nan("");
  folder_.write("terrain/short.de2", std::string(50, '\0'));
  folder_.write("terrain/empty.de2", "");
  folder_.write("terrain/huge.de2", std::string(18, '\0') + EncodeTileTrailer(huge));
  folder_.write("terrain/nan.de2", FlatTile(nan, 1));
  folder_.write("terrain/wide.de1", Small(51.025, 0));  // 2-byte samples under a .de1 name
  folder_.write("terrain/good.de2", Small(51.025, 0));
  At(51.01, 0.01);
  ScanTerrain();
  ASSERT_EQ(TerrainTiles.size(), 2u);
  EXPECT_EQ(TerrainTiles[1].FileName, ".\\terrain\\good.de2");
  EXPECT_EQ(TerrainFile, ".\\terrain\\good.de2");
  EXPECT_TRUE(glIsList(kTerrainList));
  for (const char* bad : {"short.de2", "empty.de2", "huge.de2", "nan.de2", "wide.de1"})
    EXPECT_EQ(CountLog(std::string("terrain tile skipped: .\\terrain\\") + bad + ": "), 1) << bad;
}

TEST_F(TerrainScan, FolderOfDamagedTilesIsLookedAtAgainAndLoggedOnce) {
  folder_.write("terrain/short.de2", std::string(50, '\0'));
  At(51.01, 0.01);
  ScanTerrain();
  Advance(11);
  ScanTerrain();
  EXPECT_EQ(CountLog("terrain tile skipped: "), 1);
  // A good tile put in meanwhile is found, since no tile was known.
  folder_.write("terrain/good.de2", Small(51.025, 0));
  Advance(11);
  ScanTerrain();
  EXPECT_EQ(TerrainFile, ".\\terrain\\good.de2");
}

TEST_F(TerrainScan, TileIsReadByItsNameAsListed) {
  // Two files whose names differ only in case are two tiles here; the
  // chosen one is opened by its own name, not by the lower-cased one.
  folder_.write("terrain/tile.de2", Small(52.025, 0, 100));
  folder_.write("terrain/TILE.DE2", Small(51.025, 0, 2500));
  At(51.01, 0.01);
  ScanTerrain();
  ASSERT_EQ(TerrainFile, ".\\terrain\\tile.de2");
  EXPECT_EQ(TerrainFileAsListed, ".\\terrain\\TILE.DE2");
  EXPECT_NEAR(FirstColour().g, 0.6, 1e-6);  // 2500 m, not 100 m
}

}  // namespace
