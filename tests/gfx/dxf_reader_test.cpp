// Reading DXF drawings without OpenGL: the number conversion, the face
// filter, faces and polylines with their shared current values, line ends,
// damaged files, pieces of any size, and the shipped model.
#include "app/gfx/dxf_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Feeds short DXF texts, and one real drawing, through DxfReader and checks the shapes and summary
// that come out. Helpers build the text in file units. Read passes it to a reader whose sink
// records the shapes, then returns them with the summary from Finish. Expected points are in model
// units, a tenth of the file's. ExpectSame compares points within a tolerance, while the defaulted
// equality here is exact and serves where two readings of the same digits are compared.
struct Recorded {
  std::vector<std::array<DxfPoint, 4>> faces;
  std::vector<std::vector<DxfPoint>> polylines;
  bool operator==(const Recorded&) const = default;
};

// Copies each shape, since the reader hands over only references. Faces and polylines go to
// separate lists, so the order within a kind is kept but not the order between the two kinds.
class RecordingSink : public DxfSink {
 public:
  Recorded got;
  void Face(const std::array<DxfPoint, 4>& c) override { got.faces.push_back(c); }
  void Polyline(const std::vector<DxfPoint>& v) override { got.polylines.push_back(v); }
};

struct ReadResult {
  Recorded got;
  DxfReadSummary summary;
};

// Reads text fed in pieces of `piece` bytes (0: all at once).
ReadResult Read(const std::string& text, size_t piece = 0) {
  RecordingSink sink;
  DxfReader reader(sink);
  // Whole text needs its own branch: a step of 0 would never move the loop below forward.
  if (piece == 0) {
    reader.Feed(text);
  } else {
    // substr shortens the last piece by itself: 16 bytes in pieces of 7 are fed as 7, 7 and 2.
    for (size_t at = 0; at < text.size(); at += piece) reader.Feed(text.substr(at, piece));
  }
  ReadResult r;
  // Finish must come before the sink is copied: a polyline with no SEQEND at the end of the text
  // is known to be complete only here.
  r.summary = reader.Finish();
  r.got = sink.got;
  return r;
}

// Pairs "code\nvalue\n" from a list, LF line ends.
std::string Pairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string s;
  for (const auto& [code, value] : pairs) s += code + "\n" + value + "\n";
  return s;
}

// A 3DFACE with all twelve coordinate groups, file units.
std::string FaceText(const std::array<DxfPoint, 4>& c) {
  std::vector<std::pair<std::string, std::string>> p = {{"0", "3DFACE"}, {"8", "LAYER"}};
  for (int k = 0; k < 4; ++k) {
    // Corner k uses groups 10+k, 20+k and 30+k, so the fourth corner is 13, 23, 33. Its z comes
    // last; the unfinished face in the table below shows that a face lacking that corner is not
    // reported.
    p.push_back({std::to_string(10 + k), std::to_string(c[k].x)});
    p.push_back({std::to_string(20 + k), std::to_string(c[k].y)});
    p.push_back({std::to_string(30 + k), std::to_string(c[k].z)});
  }
  return Pairs(p);
}

std::string VertexText(double x, double y, double z) {
  return Pairs({{"0", "VERTEX"},
                {"8", "LAYER"},
                {"10", std::to_string(x)},
                {"20", std::to_string(y)},
                {"30", std::to_string(z)},
                {"70", "32"}});
}

// A POLYLINE entity with its own (elevation) point.
std::string PolylineHead(double elevation = 0) {
  // The head carries a point of its own, which must not become a vertex. An elevation of 7 would
  // show up as an extra first point (0, 0, 0.7).
  return Pairs({{"0", "POLYLINE"},
                {"8", "LAYER"},
                {"66", "1"},
                {"10", "0.0"},
                {"20", "0.0"},
                {"30", std::to_string(elevation)},
                {"70", "9"}});
}

const std::string kSeqend = Pairs({{"0", "SEQEND"}});

// Multiplying by 0.1 need not give the double nearest to the decimal result, hence a tolerance
// instead of equality.
void ExpectPoint(const DxfPoint& got, const DxfPoint& want) {
  EXPECT_NEAR(got.x, want.x, 1e-12);
  EXPECT_NEAR(got.y, want.y, 1e-12);
  EXPECT_NEAR(got.z, want.z, 1e-12);
}

// The sizes are asserted before indexing, so a missing shape cannot lead to a read past the end. A
// failed ASSERT leaves only this function; the caller still goes on to check the summary.
void ExpectSame(const Recorded& got, const Recorded& want) {
  ASSERT_EQ(got.faces.size(), want.faces.size());
  for (size_t i = 0; i < got.faces.size(); ++i) {
    SCOPED_TRACE("face " + std::to_string(i));
    for (int k = 0; k < 4; ++k) ExpectPoint(got.faces[i][k], want.faces[i][k]);
  }
  ASSERT_EQ(got.polylines.size(), want.polylines.size());
  for (size_t i = 0; i < got.polylines.size(); ++i) {
    SCOPED_TRACE("polyline " + std::to_string(i));
    ASSERT_EQ(got.polylines[i].size(), want.polylines[i].size());
    for (size_t k = 0; k < got.polylines[i].size(); ++k)
      ExpectPoint(got.polylines[i][k], want.polylines[i][k]);
  }
}

// Blanks and tabs are skipped even inside a number, so " - 2 5 . 5" is -25.5. Reading stops at the
// first character that does not fit: "1,5" gives 1, and an exponent without digits is ignored, so
// "2E+" gives 2. Text with no leading number gives 0, and so does an overflow such as 1e999,
// instead of infinity.
TEST(DxfNumber, ReadsTheLeadingNumberOfALine) {
  const struct {
    const char* line;
    double want;
  } cases[] = {
      {"10", 10},     {"  10", 10}, {"1.5E2", 150}, {"-1.5e-1", -0.15}, {" - 2 5 . 5", -25.5},
      {"\t30\t", 30}, {".5", 0.5},  {"5.", 5},      {"+3", 3},          {"12abc", 12},
      {"1,5", 1},     {"1E", 1},    {"2E+", 2},     {"1 e 2", 100},     {"abc", 0},
      {"", 0},        {"-", 0},     {".", 0},       {"3DFACE", 3},      {"1e999", 0},
      {"1e-999", 0},  {"&h10", 0},  {"1D2", 1},     {"--1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_DOUBLE_EQ(DxfNumber(c.line), c.want);
  }
}

// Corners are in model units here. A face goes when z is below -6.9 and either x lies between 2
// and 7.5 on one side or the other, or y is below -12. The bounds themselves are kept: (2, 0, -7)
// stays, (5, 0, -7) goes.
TEST(DxfFaceFilter, DropsOnlyTheFixedRegionOfTheFourthCorner) {
  const struct {
    const char* name;
    DxfPoint c4;
    bool dropped;
  } cases[] = {
      {"low and between 2 and 7.5 across", {5, 0, -7}, true},
      {"the same on the other side", {-5, 0, -7}, true},
      {"beyond 7.5 across", {8, 0, -7}, false},
      {"within 2 across", {1, 0, -7}, false},
      {"not below -6.9", {5, 0, -6.9}, false},
      {"exactly 2 across", {2, 0, -7}, false},
      {"exactly 7.5 across", {7.5, 0, -7}, false},
      {"low and ahead of -12", {0, -12.5, -7}, true},
      {"exactly -12", {0, -12, -7}, false},
      {"ahead of -12 but not low", {0, -20, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DxfFaceDropped(c.c4), c.dropped);
  }
}

// The text is in file units, the wanted shapes in model units, faces before polylines. The
// defaults let a row leave out the last two fields when nothing is dropped and the text ends on a
// whole pair.
struct ReadCase {
  const char* name;
  std::string text;
  Recorded want;
  int64_t dropped = 0;
  bool endsMidPair = false;
};

TEST(DxfReader, FacesPolylinesAndSharedValues) {
  const std::array<DxfPoint, 4> square = {{{0, 0, 0}, {100, 0, 0}, {100, 50, 10}, {0, 50, 10}}};
  const std::array<DxfPoint, 4> squareScaled = {{{0, 0, 0}, {10, 0, 0}, {10, 5, 1}, {0, 5, 1}}};
  // The rows fit one rule: x and y are shared current values, and a z group fixes its corner from
  // them. In the row with "wing", y becomes 0.5; groups 30 and 33 give corners 1 and 4 that y,
  // while corners 2 and 3 have no z group and stay at 0. Values outlive their entity too: after a
  // vertex at (1, 2, 3), a face with only z groups of 0 has four corners at (1, 2, 0).
  const std::vector<ReadCase> cases = {
      {"one face, scaled by 0.1, inside sections",
       Pairs({{"0", "SECTION"}, {"2", "ENTITIES"}}) + FaceText(square) +
           Pairs({{"0", "ENDSEC"}, {"0", "EOF"}}),
       {{squareScaled}, {}}},
      {"a code with blanks before it and a value with an exponent",
       Pairs({{"0", "3DFACE"},
              {"  10", "1.5E2"},
              {"30", "0"},
              {"31", "0"},
              {"32", "0"},
              {"33", "0"}}),
       {{{{{15, 0, 0}, {15, 0, 0}, {15, 0, 0}, {15, 0, 0}}}}, {}}},
      {"dropped by the filter: low, 5 across",
       Pairs({{"0", "3DFACE"}, {"13", "50"}, {"23", "0"}, {"33", "-70"}}),
       {},
       1},
      {"-6.9 after scaling is not below -6.9",
       Pairs({{"0", "3DFACE"}, {"13", "50"}, {"23", "0"}, {"33", "-69"}}),
       {{{{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {5, 0, -6.9}}}}, {}}},
      {"a face without its fourth corner lingers; the next overwrites one by one",
       Pairs({{"0", "3DFACE"},
              {"10", "10"},
              {"20", "20"},
              {"30", "30"},
              {"11", "40"},
              {"21", "50"},
              {"31", "60"},
              {"0", "3DFACE"},
              {"12", "70"},
              {"22", "80"},
              {"32", "90"},
              {"13", "100"},
              {"23", "110"},
              {"33", "120"}}),
       {{{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}}}, {}}},
      {"coordinates before the first entity name are ignored",
       Pairs({{"10", "99"},
              {"20", "99"},
              {"0", "3DFACE"},
              {"30", "1"},
              {"31", "1"},
              {"32", "1"},
              {"33", "1"}}),
       {{{{{0, 0, 0.1}, {0, 0, 0.1}, {0, 0, 0.1}, {0, 0, 0.1}}}}, {}}},
      {"entity names are case-sensitive and whole",
       Pairs({{"0", "3dface"}, {"0", "3DFACE "}, {"30", "1"}, {"33", "1"}}),
       {}},
      {"a polyline: its VERTEX points up to SEQEND, not its own point",
       PolylineHead(7) + VertexText(10, 20, 30) + VertexText(40, 50, 60) + VertexText(70, 80, 90) +
           kSeqend,
       {{}, {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}}},
      {"two polylines, each its own",
       PolylineHead() + VertexText(10, 0, 0) + VertexText(20, 0, 0) + kSeqend + PolylineHead() +
           VertexText(30, 0, 0) + kSeqend,
       {{}, {{{1, 0, 0}, {2, 0, 0}}, {{3, 0, 0}}}}},
      {"a polyline without SEQEND ends at the next face; the face reads on",
       PolylineHead() + VertexText(10, 20, 30) +
           Pairs({{"0", "3DFACE"}, {"30", "0"}, {"31", "0"}, {"32", "0"}, {"33", "0"}}),
       {{{{{1, 2, 0}, {1, 2, 0}, {1, 2, 0}, {1, 2, 0}}}}, {{{1, 2, 3}}}}},
      {"a polyline still open at the end of the file is kept",
       PolylineHead() + VertexText(10, 20, 30),
       {{}, {{{1, 2, 3}}}}},
      {"vertices after SEQEND belong to no polyline",
       PolylineHead() + VertexText(10, 0, 0) + kSeqend + VertexText(20, 0, 0) +
           Pairs({{"0", "LINE"}, {"10", "1"}, {"20", "2"}, {"30", "3"}}),
       {{}, {{{1, 0, 0}}}}},
      {"a POLYLINE value under any group code starts a polyline",
       Pairs({{"8", "POLYLINE"}}) + VertexText(10, 0, 0) + kSeqend,
       {{}, {{{1, 0, 0}}}}},
      {"face groups 11..13 do nothing to a polyline; a face reads the last x",
       PolylineHead() +
           Pairs({{"0", "VERTEX"}, {"10", "10"}, {"11", "99"}, {"20", "20"}, {"30", "30"}}) +
           kSeqend + Pairs({{"0", "3DFACE"}, {"30", "0"}, {"31", "0"}, {"32", "0"}, {"33", "0"}}),
       {{{{{1, 2, 0}, {1, 2, 0}, {1, 2, 0}, {1, 2, 0}}}}, {{{1, 2, 3}}}}},
      {"a value that is not a number is 0",
       Pairs({{"0", "3DFACE"}, {"10", "wing"}, {"20", "5"}, {"30", "x"}, {"33", "0"}}),
       {{{{{0, 0.5, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0.5, 0}}}}, {}}},
      {"a file ending between a group code and its value keeps what came before",
       FaceText(square) + "0\n3DFACE\n10\n",
       {{squareScaled}, {}},
       0,
       true},
      {"an extra line end at the end is not a pair cut short",
       FaceText(square) + "\n",
       {{squareScaled}, {}}},
      {"a group code line of blanks at the end is not one either",
       FaceText(square) + "   ",
       {{squareScaled}, {}}},
      {"an overlong line is read past and the pairs stay in step",
       Pairs({{"999", std::string(5000, '7')}}) + FaceText(square),
       {{squareScaled}, {}}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadResult r = Read(c.text);
    ExpectSame(r.got, c.want);
    EXPECT_EQ(r.summary.droppedFaces, c.dropped);
    EXPECT_EQ(r.summary.endsMidPair, c.endsMidPair);
    // The face count leaves out dropped faces: the row dropped by the filter expects 0 faces and 1
    // dropped.
    EXPECT_EQ(r.summary.faces, static_cast<int64_t>(c.want.faces.size()));
    EXPECT_EQ(r.summary.polylines, static_cast<int64_t>(c.want.polylines.size()));
  }
}

// One-byte pieces split every CR LF between two Feed calls, so the reader has to remember the CR,
// or the LF would count as a second line end and put codes and values out of step.
TEST(DxfReader, LineEndsAndPiecesDoNotChangeWhatIsRead) {
  const std::string lf = FaceText({{{0, 0, 0}, {100, 0, 0}, {100, 50, 10}, {0, 50, 10}}}) +
                         PolylineHead() + VertexText(10, 20, 30) + VertexText(-10, -20, -30) +
                         kSeqend;
  const ReadResult want = Read(lf);
  // Guards against an empty baseline, with which the comparisons below would prove little.
  ASSERT_EQ(want.got.faces.size(), 1u);
  ASSERT_EQ(want.got.polylines.size(), 1u);
  std::string crlf, cr, mixed;
  const char* ends[] = {"\r\n", "\r", "\n"};
  int n = 0;
  for (char c : lf) {
    if (c != '\n') {
      crlf += c, cr += c, mixed += c;
      continue;
    }
    crlf += "\r\n";
    cr += "\r";
    // Line ends rotate through CR LF, CR, LF. This relies on the text having no empty line: one
    // between a CR and an LF would join them into a single line end.
    mixed += ends[n++ % 3];
  }
  for (const std::string* text : {&crlf, &cr, &mixed}) {
    for (size_t piece : {size_t(0), size_t(1), size_t(2), size_t(7)}) {
      SCOPED_TRACE(piece);
      const ReadResult r = Read(*text, piece);
      EXPECT_EQ(r.got, want.got);
      EXPECT_EQ(r.summary, want.summary);
    }
  }
  // Without a line end after the last value the file reads the same.
  EXPECT_EQ(Read(crlf.substr(0, crlf.size() - 2)).got, want.got);
}

TEST(DxfReader, ShippedModelReadsWholeAndFitsTheViews) {
  std::string text;
  // Binary mode keeps the file's own line ends, so the reader sees them unconverted.
  FILE* f = std::fopen(VT_SOURCE_DIR "/data/zqinst.DXF", "rb");
  ASSERT_TRUE(f);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  const ReadResult r = Read(text);
  EXPECT_FALSE(r.summary.endsMidPair);
  EXPECT_EQ(r.summary.droppedFaces, 0);  // nothing of it falls to the filter
  EXPECT_GT(r.summary.faces, 50);
  EXPECT_GE(r.summary.polylines, 3);
  // An aircraft of about 40 m (model units are metres in the 3-D view):
  // nose ahead (-y), wings across (x), and within the model view's reach.
  double minY = 0, maxY = 0, maxX = 0;
  const auto take = [&](const DxfPoint& p) {
    // Starting the extremes at 0 works because the model lies on both sides of the origin in y.
    // maxX takes the absolute value, so it measures the reach to one side, not the full span.
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    maxX = std::max(maxX, std::fabs(p.x));
    EXPECT_LT(std::fabs(p.z), 10);
  };
  for (const auto& face : r.got.faces)
    for (const DxfPoint& p : face) take(p);
  for (const auto& loop : r.got.polylines)
    for (const DxfPoint& p : loop) take(p);
  EXPECT_NEAR(minY, -20, 1);
  EXPECT_NEAR(maxY, 21, 1);
  EXPECT_NEAR(maxX, 15, 1);
}

}  // namespace
