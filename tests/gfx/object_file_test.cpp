// The reader of 3-D scenery object files: line splitting, keywords in and
// out of polygon blocks, counters and their slot arrays, boxes of the file
// and of each definition, and damaged counts and references.
#include "app/gfx/object_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/core/state_registry.h"
#include "app/gfx/objects_state.h"

namespace {

// The parser writes to process-wide state, so it is reset before and after a test; nothing leaks
// in from another suite or out to it.
class ObjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProcessState(); }
  void TearDown() override { ResetProcessState(); }

  // The name is set before parsing because the result depends on it: the same text gives other
  // extents under hut.obj than under hut.txt. ClearObjects empties the arrays, so table rows can
  // call this one after another.
  static ObjectParseSkips Parse(const std::string& file, const std::string& text) {
    ObjectFile = file;
    ClearObjects();
    return ParseObjectText(text);
  }
};

std::vector<std::vector<double>> Vertices() {
  std::vector<std::vector<double>> out;
  for (const ObjVertex& v : ObjVertices) out.push_back({v.X, v.Y, v.Z});
  return out;
}

// The point array ends with a blank entry for the next point, which is left out here. Testing k +
// 1 against the size, not k against size - 1, keeps an empty array from wrapping round in unsigned
// arithmetic.
std::vector<int32_t> PointPolygons() {
  std::vector<int32_t> out;
  for (size_t k = 0; k + 1 < ObjPolyPoints.size(); ++k) out.push_back(ObjPolyPoints[k].Polygon);
  return out;
}

using V = std::vector<std::vector<double>>;

TEST_F(ObjectFileTest, LinesKeywordsAndCounters) {
  struct Row {
    const char* name;
    std::string text;
    std::function<void()> check;
  } rows[] = {
      {"CR LF lines, the last without a line end", "VT 1 2 3\r\nVT 4 5 6",
       [] { EXPECT_EQ(Vertices(), (V{{1, 2, 3}, {4, 5, 6}})); }},
      {"CR alone loses the first character of every later line", "VT 1 2 3\rVT 4 5 6\rXVT 7 8 9\r",
       [] { EXPECT_EQ(Vertices(), (V{{1, 2, 3}, {7, 8, 9}})); }},
      {"LF lines", "VT 1 2 3\nVT 4 5 6\n", [] { EXPECT_EQ(Vertices(), (V{{1, 2, 3}, {4, 5, 6}})); }},
      {"tabs, blank runs and blank lines", "\n   \n  VT\t1   2 3\n\t\n",
       [] { EXPECT_EQ(Vertices(), (V{{1, 2, 3}})); }},
      {"a keyword needs its blank; case counts", "VTX 1 2 3\nvt 1 2 3\nIDX101 2\n", [] {
         // None of the three lines matches a keyword, so both arrays still hold the single zero
         // slot they have after ClearObjects.
         EXPECT_EQ(Vertices(), (V{{0, 0, 0}}));
         EXPECT_EQ(ObjIndices, (std::vector<int32_t>{0}));
       }},
      {"a second POINT_COUNTS remakes both arrays; the index counter goes on",
       "POINT_COUNTS 3 0 0 4\nVT 1 1 1\nIDX 5\nIDX 6\nPOINT_COUNTS 2 0 0 1\nVT 9 9 9\nIDX 7\n", [] {
         // A count of n makes n + 1 slots, hence three vertices, and the vertex counter starts
         // again at slot 0. The index counter stands at 2 after IDX 5 and IDX 6, so IDX 7 goes to
         // slot 2 of an array remade with 1 + 1 = 2 slots, which grows to three.
         EXPECT_EQ(Vertices(), (V{{9, 9, 9}, {0, 0, 0}, {0, 0, 0}}));
         EXPECT_EQ(ObjIndices, (std::vector<int32_t>{0, 0, 7}));
       }},
      {"IDX10 with fewer values stores zeros; halves round to even", "IDX10 1 2.5 3.5\nIDX 9\n",
       [] { EXPECT_EQ(ObjIndices, (std::vector<int32_t>{1, 2, 4, 0, 0, 0, 0, 0, 0, 0, 9})); }},
      {"TRIS without a count is a run of one", "TRIS 12\nTRIS 0 7\n", [] {
         ASSERT_EQ(ObjTriRuns.size(), 3u);
         EXPECT_EQ(ObjTriRuns[0], (TriangleRun{12, 1}));
         EXPECT_EQ(ObjTriRuns[1], (TriangleRun{0, 7}));
         EXPECT_EQ(ObjTriRuns[2], TriangleRun{});
       }},
      {"a BEGIN number out of range keeps the current polygon",
       "POLYGON_DEF a\nPOLYGON_DEF b b\nPOLYGON_DEF c\nBEGIN_POLYGON 1\nPOLYGON_POINT 1 2 3 4\n"
       "END_POLYGON\nBEGIN_POLYGON 5\nPATCH_VERTEX 5 6 7 8\nEND_PATCH\n",
       [] {
         // Number 5 lies beyond the three definitions: its block still opens, but polygon 1 stays
         // current and takes the second point too.
         EXPECT_EQ(PointPolygons(), (std::vector<int32_t>{1, 1}));
         ASSERT_EQ(ObjPolyDefs.size(), 4u);
         EXPECT_EQ(ObjPolyDefs[1].Text, "POLYGON_DEF b b");
         EXPECT_EQ(ObjPolyPoints[0], (PolygonPoint{1, 1, 2, 3, 4}));
       }},
      {"an unended block ignores all but point lines",
       "BEGIN_PATCH 0\nVT 1 2 3\nOBJECT_DEF a\nOBJECT 0 1 1 1\nPATCH_VERTEX 1 2 0 0\nEND_POLYGON\nVT 4 4 4\n"
       "BEGIN_PATCH\nVT 5 5 5\n",
       [] {
         // END_POLYGON closes a block that BEGIN_PATCH opened, so VT 4 4 4 is read. BEGIN_PATCH
         // without a number opens another block, and VT 5 5 5 is lost in it.
         EXPECT_EQ(Vertices(), (V{{4, 4, 4}}));
         EXPECT_EQ(Objects.size(), 1u);
         EXPECT_EQ(ObjPlacements.size(), 1u);
         EXPECT_EQ(PointPolygons(), (std::vector<int32_t>{0}));
       }},
      {"point lines outside a block are ignored", "POLYGON_POINT 1 2 3 4\nEND_POLYGON\n",
       [] { EXPECT_TRUE(PointPolygons().empty()); }},
      {"OBJECT may name the empty entry; its definition keeps count and size",
       "OBJECT 0 10 20 0\nOBJECT 0 12 21 0\nOBJECT_DEF house\nOBJECT_DEF \n", [] {
         // The bare keyword (its blank trimmed) is no definition line.
         ASSERT_EQ(Objects.size(), 2u);
         // Both placements came before the definition and were counted on blank entry 0.
         // OBJECT_DEF then fills that same entry: it sets the name in capitals and the box to its
         // inverted start values, but leaves Placements and Size alone.
         const ObjectEntry& e = Objects[0];
         EXPECT_EQ(e.Name, "HOUSE");
         EXPECT_EQ(e.Placements, 2);
         EXPECT_EQ(e.Size, 21);  // the empty entry's box grew from (0, 0)
         EXPECT_EQ(e.MinX, 10000000);
         EXPECT_EQ(e.MaxY, -10000000);
         EXPECT_EQ(Objects[1], ObjectEntry{});
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Parse("t.txt", r.text);
    r.check();
  }
}

// ObjExtent is the farthest reach from zero, not a width: x from -3 to 2 gives 3, and z = -50
// gives 50 where z counts. Size is the longest side of the definition's own box: 2 - 1 = 1 in x,
// or 30 - 0 = 30 in z. The z limits themselves are recorded under all three names.
TEST_F(ObjectFileTest, BoxesCountZOnlyForLowerCaseObjNames) {
  const std::string text = "OBJECT_DEF a\nOBJECT 0 1 1 0\nOBJECT 0 2 1.5 30\nVT -3 2 -50\n";
  struct Row {
    const char* file;
    double extent, size;
  } rows[] = {{"hut.obj", 50, 30}, {"HUT.OBJ", 3, 1}, {"hut.txt", 3, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    Parse(r.file, text);
    EXPECT_EQ(ObjExtent, r.extent);
    EXPECT_EQ(Objects[0].Size, r.size);
    EXPECT_EQ(ObjMinZ, -50);
    EXPECT_EQ(ObjMaxZ, 30);
    EXPECT_EQ(ObjMinX, -3);
    EXPECT_EQ(ObjMaxY, 2);
    EXPECT_EQ(Objects[0].Placements, 2);
    EXPECT_EQ(Objects[0].MinY, 1);
    EXPECT_EQ(Objects[0].MaxX, 2);
  }
}

TEST_F(ObjectFileTest, AFileWithoutPointsKeepsTheStartBox) {
  Parse("empty.txt", "PROPERTY x\nPOLYGON y\nOBJECT_DEF a\n");
  // The box starts inverted, minima at 500000 and maxima at -500000, so that an ordinary first
  // point replaces both. With no point the extent stays negative.
  EXPECT_EQ(ObjExtent, -500000);
  EXPECT_EQ(ObjMinX, 500000);
  EXPECT_EQ(ObjMaxZ, -500000);
  // A coordinate beyond the start value leaves that side at its start.
  Parse("far.txt", "VT 600000 0 0\n");
  EXPECT_EQ(ObjMinX, 500000);
  EXPECT_EQ(ObjMaxX, 600000);
}

// Counts and references from a damaged file: no huge allocation, no
// placement of a definition that does not exist, the rest still read.
TEST_F(ObjectFileTest, DamagedCountsAndReferencesAreSkipped) {
  const ObjectParseSkips skips = Parse("bad.txt",
                                       "POINT_COUNTS 2000000000 0 0 5\n"
                                       "POINT_COUNTS 2 0 0 2000000000\n"
                                       "POINT_COUNTS -1 0 0 1\n"
                                       "OBJECT_DEF a\n"
                                       "OBJECT 5 1 1 1\nOBJECT -1 1 1 1\nOBJECT 99999999999 1 1 1\n"
                                       "OBJECT 0 7 8 9\n"
                                       "VT 1 2 3\n");
  EXPECT_EQ(skips.counts, 3);
  // Definition 5 does not exist, -1 is below the range and 99999999999 does not fit in 32 bits.
  // None of them uses up a placement slot.
  EXPECT_EQ(skips.placements, 3);
  EXPECT_EQ(Vertices(), (V{{1, 2, 3}}));
  EXPECT_EQ(ObjIndices.size(), 1u);
  ASSERT_EQ(ObjPlacements.size(), 2u);
  EXPECT_EQ(ObjPlacements[0].X, 7);
  EXPECT_EQ(Objects[0].Placements, 1);
  // A count the file can fill is taken.
  EXPECT_EQ(Parse("ok.txt", "POINT_COUNTS 2 0 0 3\nVT 1 1 1\n").counts, 0);
  EXPECT_EQ(ObjVertices.size(), 3u);
  EXPECT_EQ(ObjIndices.size(), 4u);
}

// Everything one parse leaves behind, to compare a parse in steps with it.
struct Parsed {
  std::vector<ObjectEntry> objects;
  std::vector<ObjectPlacement> placements;
  std::vector<PolygonDefEntry> defs;
  std::vector<PolygonPoint> points;
  std::vector<TriangleRun> runs;
  std::vector<ObjVertex> vertices;
  std::vector<int32_t> indices;
  std::vector<double> box;
  int32_t skippedCounts = 0, skippedPlacements = 0;
  bool operator==(const Parsed&) const = default;
  // Copies the globals, so it has to run before the next ClearObjects or parse. The braces fill
  // the members in order of declaration; a member added to the struct needs its value at the same
  // place here.
  static Parsed Now(const ObjectParseSkips& skips) {
    return {Objects, ObjPlacements, ObjPolyDefs, ObjPolyPoints, ObjTriRuns, ObjVertices, ObjIndices,
            {ObjMinX, ObjMinY, ObjMinZ, ObjMaxX, ObjMaxY, ObjMaxZ, ObjExtent},
            skips.counts, skips.placements};
  }
};

// A parse a few lines at a time (a large file is read in slices) ends as
// one parse of the whole text, whatever the line ends and step sizes,
// counters, open blocks and the line count of the size check included.
TEST_F(ObjectFileTest, AParseInStepsEndsAsOneParse) {
  // Steps of one line cut this text inside both blocks and between POINT_COUNTS and its VT lines,
  // so what the parser carries from line to line must outlive a step. OBJECT 7 names no
  // definition, which puts a skip into the comparison.
  const std::string body[] = {"OBJECT_DEF a", "OBJECT 0 1 2 3", "POINT_COUNTS 4 0 0 12", "VT 1 2 3",
                              "BEGIN_POLYGON 0", "POLYGON_DEF p", "PATCH_VERTEX 5 6 7 8",
                              "END_PATCH", "POLYGON_DEF q", "BEGIN_PATCH 1", "POLYGON_POINT 1 1 1 1",
                              "END_POLYGON", "IDX10 1 2 3", "IDX 4", "TRIS 0 6", "VT -5 9 40",
                              "OBJECT 1 4 4 4", "OBJECT 7 1 1 1", "  VT\t7   8 9"};
  struct Row {
    const char* name;
    const char* end;
    bool lastEnded;
  } rows[] = {{"LF", "\n", true},
              {"CR LF, the last line without an end", "\r\n", false},
              {"lone CR", "\r", true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::string text;
    for (const std::string& line : body) text += line + r.end;
    if (!r.lastEnded) text.resize(text.size() - std::string(r.end).size());
    // With lone CRs the later lines lose their first character and mostly match nothing, while the
    // last one gives up just a leading blank and is still read. The steps must agree with the
    // whole parse on that too.
    const Parsed whole = Parsed::Now(Parse("s.obj", text));
    for (const int64_t perStep : {1, 2, 3, 7}) {
      SCOPED_TRACE(perStep);
      ClearObjects();
      ObjectParse parse(text);
      int steps = 0;
      while (!parse.Step(perStep)) ASSERT_LT(++steps, 100);
      EXPECT_EQ(Parsed::Now(parse.Skips()), whole);
      // Counts the Step calls that returned false. For 19 lines at 7 a step, 19 / 7 = 2, less 1,
      // asks for at least one; a Step that ignored its limit and read everything at once would
      // fail.
      EXPECT_GE(steps, static_cast<int>(std::size(body) / perStep) - 1);
    }
  }
}

TEST_F(ObjectFileTest, ClearObjectsKeepsTheNameAndTheView) {
  Parse("a.obj", "OBJECT_DEF a\nOBJECT 0 1 1 1\nVT 1 1 1\n");
  ObjScale = 7;
  ObjRotX = 3;
  ObjOriginLat = 45;
  ClearObjects();
  // A cleared array is not empty: it keeps one blank entry, the one the next line read will fill.
  EXPECT_EQ(Objects.size(), 1u);
  EXPECT_EQ(ObjVertices.size(), 1u);
  EXPECT_EQ(ObjOriginLat, 0);
  EXPECT_EQ(ObjectFile, "a.obj");
  EXPECT_EQ(ObjScale, 7);
  EXPECT_EQ(ObjRotX, 3);
}

}  // namespace
