// The full rebuild's terrain check and navaid-file check: their run-log
// words, the scanner asked on every rebuild but working at most every 10 s,
// and the fallback load of an empty navaid table through the database
// loader (records from element 1, index lists by kind).
#include "app/map/terrain_check.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/navdata/navaid_db.h"
#include "app/gfx/terrain_lists.h"
#include "app/navdata/terrain_state.h"
#include "platform/files.h"
#include "tests/map/map_test_support.h"

namespace {

using maptest::LogMessages;
using maptest::Navaid;
using Words = std::vector<std::string>;

// Runs TerrainCheck and VerifyNavaidFile on files placed in a temporary folder, then compares the
// globals and run-log words they leave with expected values. Both work through shared state, so a
// test sets the position, the navaid table or the files first and makes the call afterwards. The
// navaid tests treat element 0 of the table as scratch, which shifts each file record up by one.
// Time comes from the fixture's clock, which Advance moves on.
class TerrainCheckTest : public maptest::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    MinRwyLen = 0;
  }
  // The database file .\data\Veltrane.dat of these records.
  void WriteDatabase(const std::vector<NavaidRecord>& records, size_t extraBytes = 0) {
    // The buffer starts zeroed, so extraBytes leaves a tail of zeros after the last whole record.
    std::string bytes(records.size() * kNavaidRecordSize + extraBytes, '\0');
    for (size_t i = 0; i < records.size(); ++i)
      EncodeNavaidRecord(records[i],
                         reinterpret_cast<unsigned char*>(&bytes[i * kNavaidRecordSize]));
    folder_.write("data/Veltrane.dat", bytes);
  }
  static std::vector<NavaidRecord> TenRecords() {
    std::vector<NavaidRecord> r;
    for (int i = 0; i < 9; ++i) r.push_back(Navaid("VOR", ("V" + std::to_string(i)).c_str(), i, 0));
    // The airport goes last on purpose: as the tenth record it lands in element 10, the number
    // expected in AirportIdx.
    NavaidRecord airport = Navaid("ICA", "EGLL", 51.4775, -0.4614);
    airport.Value1 = 12000;
    r.push_back(airport);
    return r;
  }
};

TEST_F(TerrainCheckTest, EveryRebuildAsksTheScannerWhichWorksAtMostEveryTenSeconds) {
  TerrainCheck();
  const float first = TerrainScanTime;
  EXPECT_EQ(first, Now());
  EXPECT_TRUE(plat::IsFolder("terrain"));
  // 5 s is inside the 10 s limit, so the scan stamp must stay, while the log words still appear
  // for both calls.
  Advance(5);
  TerrainCheck();
  EXPECT_EQ(TerrainScanTime, first);
  EXPECT_EQ(LogMessages(), (Words{"check DEM", "check DEM end", "check DEM", "check DEM end"}));
}

TEST_F(TerrainCheckTest, DemoTilesGiveTheTileUnderTheDemoAircraft) {
  namespace fs = std::filesystem;
  const fs::path built = fs::path(VT_BIN_DIR) / ".." / "data" / "terrain";
  fs::create_directories(fs::path(folder_.path()) / "terrain");
  for (const auto& e : fs::directory_iterator(built))
    fs::copy_file(e.path(), fs::path(folder_.path()) / "terrain" / e.path().filename());
  // Latitude 51.4775 and longitude -0.4614 round down to 51 and -1, which matches the tile named
  // n51w001.
  AcftLat = LastMapLat = 51.4775;
  AcftLon = LastMapLon = -0.4614;
  TerrainCheck();
  // Every file of the built folder is copied, so this count depends on what that folder holds.
  EXPECT_EQ(TerrainTiles.size(), 5u);
  EXPECT_EQ(TerrainFile, ".\\terrain\\demo_n51w001.de2");
  EXPECT_EQ(TerrainLoaded, TerrainFile);
  EXPECT_TRUE(glIsList(kTerrainList));
}

TEST_F(TerrainCheckTest, EmptyTableIsLoadedFromTheDatabaseFileAsAtStartUp) {
  const auto records = TenRecords();
  WriteDatabase(records);  // 740 bytes
  // A table of size 1 holds just the scratch element and so counts as empty.
  Navaids.assign(1, NavaidRecord{});
  VerifyNavaidFile();
  ASSERT_EQ(Navaids.size(), 11u);
  EXPECT_EQ(Navaids[0], NavaidRecord{});  // the frame's scratch element
  for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(Navaids[i + 1], records[i]) << i;
  EXPECT_EQ(AirportIdx, (std::vector<int32_t>{0, 10}));
  const Words log = LogMessages();
  // Stops before front() and back() on an empty log; messages between the two are allowed.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log.front(), "verify nav");
  EXPECT_EQ(log.back(), "verify nav end");
}

struct NoLoadCase {
  const char* name;
  bool loaded;  // the table holds records already
  int files;    // 0: no database file; 1: 741 bytes (ten records and one)
  size_t size;  // Navaids.size() afterwards
};

TEST_F(TerrainCheckTest, LoadedTableIsLeftAloneAndDamagedFilesUntouched) {
  // With 74-byte records, 741 bytes are ten whole records and one spare byte, giving 10 + 1 = 11
  // elements; without a file, one blank record follows the scratch element, giving 2.
  const std::vector<NoLoadCase> cases = {
      {"loaded table", true, 1, 2},
      {"no database file", false, 0, 2},
      {"a file of 741 bytes", false, 1, 11},
  };
  for (const NoLoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    vt_test::TempFolder here(true);
    if (c.files) {
      std::string bytes(741, 'x');
      here.write("data/Veltrane.dat", bytes);
    }
    if (c.loaded) {
      maptest::SetNavaids({Navaid("VOR", "ABC", 47, 8)});
      // Set by hand to match the single record, so a rebuilt or cleared index would show up below.
      AirportIdx = {0, 1};
    } else {
      Navaids.assign(1, NavaidRecord{});
    }
    VerifyNavaidFile();
    EXPECT_EQ(Navaids.size(), c.size);
    if (c.loaded) {
      EXPECT_EQ(Navaids[1].Ident.trimmed(), "ABC");
      EXPECT_EQ(AirportIdx, (std::vector<int32_t>{0, 1}));  // not emptied
      EXPECT_EQ(LogMessages(), (Words{"verify nav", "verify nav end"}));
    }
    if (!c.files) {
      EXPECT_EQ(Navaids[1], NavaidRecord{});
      EXPECT_FALSE(plat::FileExists("data/Veltrane.dat"));  // never created
    } else {
      EXPECT_EQ(here.read("data/Veltrane.dat"), std::string(741, 'x'));
    }
  }
}

}  // namespace
