/*
 * Feeds whole shapefiles to ReadShapes as byte strings and checks the records it hands to its
 * callback along with the returned ok flag, error text and stopping offset. Every test goes
 * through ReadAllShapes, which gathers both sides of that result. The fixtures come from the test
 * writer, so field positions are known and a test can overwrite one field or append a record built
 * by hand. The last test compares the shipped files with what shpdump prints for their sources, so
 * it needs the shapelib tools and the data folder.
 */
#include "app/navdata/shape_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <sstream>

#include "tests/navdata/navdata_test_util.h"
#include "tests/navdata/shape_writer.h"

namespace {

using navtest::ShapeFile;
using navtest::Square;
using navtest::TestShape;

struct Read {
  ShapeReadResult res;
  std::vector<ShapeRecord> recs;
};

Read ReadAllShapes(const std::string& bytes) {
  Read r;
  // The callback copies each record, so the list stays valid after the read and keeps what came
  // before an error.
  r.res = ReadShapes(bytes, [&](const ShapeRecord& rec) { r.recs.push_back(rec); });
  return r;
}

// A two-part polygon (two squares of 5 points; content 212 bytes) and a
// polyline of 3 points: record headers at 100 and 320.
std::string ValidFile() {
  // The polygon's 212 bytes are type 4, box 32, part count 4, point count 4, two part starts 8 and
  // ten points 160. Its content starts at 108, which puts the part count at 108 + 36, the point
  // count at + 40, the part starts at + 44 and + 48 and the first coordinate at + 52. The damage
  // cases below rely on these places, so another shape here moves them.
  return ShapeFile({TestShape{5, {Square(0, 0, 10), Square(3, 3, 4)}},
                    TestShape{3, {{{1, 1}, {2, 2}, {3, 1}}}}});
}

TEST(ShapeFile, RecordsPartsAndPoints) {
  Read r = ReadAllShapes(ValidFile());
  ASSERT_TRUE(r.res.ok) << r.res.error;
  ASSERT_EQ(r.recs.size(), 2u);
  const ShapeRecord& poly = r.recs[0];
  EXPECT_EQ(poly.type, kShapePolygon);
  EXPECT_EQ(poly.pointCount(), 10u);
  ASSERT_EQ(poly.partCount(), 2u);
  // Part bounds count points and the end is exclusive, while xy is flat with two numbers a point:
  // point 5 has its x at index 10.
  EXPECT_EQ(poly.partBegin(1), 5u);
  EXPECT_EQ(poly.partEnd(1), 10u);
  EXPECT_EQ(poly.xy[2 * 5], 3.0);  // first point of the second part
  const ShapeRecord& line = r.recs[1];
  EXPECT_EQ(line.type, kShapePolyLine);
  EXPECT_EQ(line.partCount(), 1u);
  EXPECT_EQ(line.partEnd(0), 3u);
  EXPECT_EQ(line.xy[5], 1.0);
}

// Whatever a damaged file holds, the reader stays inside it, never stalls and
// says where it stopped; the records before the damage are handed over.
TEST(ShapeFile, DamagedFilesStopTheReaderCleanly) {
  const std::string good = ValidFile();
  // Each case damages a fresh copy of the good file. The type of the value decides how many bytes
  // are overwritten, hence the int32_t casts in the table.
  auto edit = [&](size_t at, auto value) {
    std::string s = good;
    navtest::SetLE(s, at, value);
    return s;
  };
  // The length in a record header counts 16-bit words, so 10000 claims 20000 bytes and 1 claims 2,
  // less than the shape type alone takes.
  auto contentWords = [&](size_t header, uint32_t words) {
    std::string s = good;
    navtest::PutBE32(s, header + 4, words);
    return s;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The counts are chosen close to the limit where that matters: 11 points need 228 bytes but the
  // content has 212, and a part start of 11 lies past the 10 points. A first start of 7 comes
  // after the second, which is 5. Cutting 10 bytes off the end leaves the polygon whole, so one
  // record still arrives.
  struct Case {
    const char* name;
    std::string bytes;
    size_t records;  // handed over before the reader stopped
  } cases[] = {
      {"shorter than the file header", good.substr(0, 60), 0},
      {"a record header cut off at the end", good + "12345", 2},
      {"content running past the end", contentWords(100, 10000), 0},
      {"content too short for the shape type", contentWords(100, 1), 0},
      {"point count beyond the record", edit(108 + 40, int32_t(11)), 0},
      {"huge point count", edit(108 + 40, std::numeric_limits<int32_t>::max()), 0},
      {"negative part count", edit(108 + 36, int32_t(-1)), 0},
      {"part start beyond the points", edit(108 + 48, int32_t(11)), 0},
      {"part starts out of order", edit(108 + 44, int32_t(7)), 0},
      {"a coordinate that is no number", edit(108 + 52, nan), 0},
      {"the second record truncated", good.substr(0, good.size() - 10), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Read r = ReadAllShapes(c.bytes);
    EXPECT_FALSE(r.res.ok);
    EXPECT_FALSE(r.res.error.empty());
    EXPECT_EQ(r.recs.size(), c.records);
    EXPECT_LE(r.res.offset, c.bytes.size());
  }
}

TEST(ShapeFile, RecordsItDoesNotDrawArePassedOver) {
  // Null, Point and PolygonZ records between the ones drawn; a record number
  // above 16 bits; a shape type with high bits set; content longer than its
  // counts need.
  std::string point = navtest::ShapeContent(TestShape{1, {}}).substr(0, 4);
  // A point's content is the 4-byte type and two doubles, 20 bytes, written as 10 words in the
  // header below.
  navtest::PutLE(point, 1.5), navtest::PutLE(point, 2.5);
  std::string file = ShapeFile({TestShape{0, {}}, TestShape{5, {Square(0, 0, 1)}}});
  std::string extra(8, '\0');
  navtest::PutBE32(extra, 0, 0x12345), navtest::PutBE32(extra, 4, point.size() / 2);
  file += extra + point;
  std::string longer = navtest::ShapeContent(TestShape{3, {{{0, 0}, {1, 1}}}}) + "padding!";
  // Only the low 16 bits are expected to pick the shape type, so this still reads as a polyline.
  // Its 8 spare bytes must be skipped by the header's length, or the next record would be looked
  // for inside them.
  navtest::SetLE<int32_t>(longer, 0, 0x00010003);
  navtest::PutBE32(extra, 4, longer.size() / 2);
  file += extra + longer;
  std::string z = navtest::ShapeContent(TestShape{5, {Square(0, 0, 1)}});
  navtest::SetLE<int32_t>(z, 0, 15);
  navtest::PutBE32(extra, 4, z.size() / 2);
  // Dropping the first 100 bytes leaves a bare record to append. The file header still gives the
  // length of the first two records only, yet this last one must be read too.
  file += extra + z + ShapeFile({TestShape{8, {{{7, 8}, {9, 10}}}}}).substr(100);

  Read r = ReadAllShapes(file);
  ASSERT_TRUE(r.res.ok) << r.res.error << " at " << r.res.offset;
  ASSERT_EQ(r.recs.size(), 3u);
  EXPECT_EQ(r.recs[0].type, kShapePolygon);
  EXPECT_EQ(r.recs[1].type, kShapePolyLine);
  EXPECT_EQ(r.recs[1].pointCount(), 2u);
  EXPECT_EQ(r.recs[2].type, kShapeMultiPoint);
  EXPECT_EQ(r.recs[2].xy, (std::vector<double>{7, 8, 9, 10}));

  // Many empty records in a row are read through, each moving on.
  std::vector<TestShape> nulls(50000, TestShape{0, {}});
  Read n = ReadAllShapes(ShapeFile(nulls, 0));
  EXPECT_TRUE(n.res.ok);
  EXPECT_TRUE(n.recs.empty());
}

// ---- The shipped coastline files against shapelib ---------------------------

struct Counts {
  // Both lists and firstVertex are matched by shape index, which holds only while each shape
  // prints a vertex line.
  std::vector<int> parts, vertices;
  std::vector<std::pair<double, double>> firstVertex;
};

// Per shape, the counts shapelib's shpdump reports for a .shp file.
Counts ShpdumpCounts(const std::string& shp) {
  Counts c;
  std::istringstream out(navtest::RunCommand("shpdump " + shp));
  std::regex shape(R"(^Shape:\d+ \(\w+\)\s+nVertices=(\d+), nParts=(\d+))");
  std::regex vertex(R"(^\s+\(\s*(-?[0-9.e+-]+),\s*(-?[0-9.e+-]+),)");
  std::string line;
  bool wantVertex = false;
  std::smatch m;
  while (std::getline(out, line)) {
    // A shape line gives vertices first and parts second, and arms the search for one vertex. Once
    // that is found, further vertex lines are ignored until the next shape.
    if (std::regex_search(line, m, shape)) {
      c.vertices.push_back(std::stoi(m[1]));
      c.parts.push_back(std::stoi(m[2]));
      wantVertex = true;
    } else if (wantVertex && line.find("Bounds") == std::string::npos &&
               std::regex_search(line, m, vertex)) {
      c.firstVertex.emplace_back(std::stod(m[1]), std::stod(m[2]));
      wantVertex = false;
    }
  }
  return c;
}

TEST(ShippedShapes, ReadWithTheCountsShapelibReports) {
  ASSERT_TRUE(navtest::HaveTool("shpdump") && navtest::HaveTool("shpinfo"))
      << "shpdump and shpinfo (Debian shapelib) are needed";
  struct Case {
    const char* name;
    const char* shipped;
    const char* source;
    double east;  // the shipped line shapes lie this far east of the source
    size_t records;
  } cases[] = {
      {"land areas, 110m", "world1.wshp", "ne_110m_land", 0.0, 127},
      {"coastline, 50m", "world2.wshp", "ne_50m_coastline", 0.35, 1428},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source =
        std::string(VT_SOURCE_DIR) + "/third_party/naturalearth/" + c.source + ".shp";
    std::string info = navtest::RunCommand("shpinfo " + source);
    // Checks the expected record count against the source itself before the shipped file is
    // compared.
    EXPECT_NE(info.find(std::to_string(c.records) + " Records in file"), std::string::npos) << info;
    Counts want = ShpdumpCounts(source);
    // The loop below indexes these lists up to c.records, so a differing size has to end the test
    // here.
    ASSERT_EQ(want.parts.size(), c.records);

    Read got = ReadAllShapes(navtest::ReadAll(navtest::ShippedDataDir() + "/" + c.shipped));
    ASSERT_TRUE(got.res.ok) << got.res.error;
    ASSERT_EQ(got.recs.size(), c.records);
    for (size_t i = 0; i < c.records; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got.recs[i].partStarts.size(), size_t(want.parts[i]));
      EXPECT_EQ(got.recs[i].pointCount(), size_t(want.vertices[i]));
      // The expected values went through decimal text and an added shift, so they are compared
      // within a tolerance. Only longitude is shifted: a source x of 10 is expected at 10.35 in
      // the 50m file.
      EXPECT_NEAR(got.recs[i].xy[0], want.firstVertex[i].first + c.east, 1e-9);
      EXPECT_NEAR(got.recs[i].xy[1], want.firstVertex[i].second, 1e-9);
    }
  }
}

}  // namespace
