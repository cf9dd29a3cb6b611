// The route files of the network folder: the record table a file gives,
// and list 114 as drawn from awy.tmp, tmp.pln and pfd.pln (strips, breaks,
// the 180th meridian, labels, circles), with Route() left as the last file.
#include "app/map/route_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/startup_state.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/view3d.h"
#include "app/gfx/view3d_state.h"
#include "app/gfx/list_numbers.h"
#include "app/map/route_file_read.h"
#include "app/map/route_state.h"
#include "platform/files.h"
#include "tests/map/map_test_support.h"
#include "tests/map/route_test_support.h"

namespace {

using routetest::FileBytes;
using routetest::Rec;
using routetest::Strip;
using Labels = std::vector<std::pair<std::string, std::pair<double, double>>>;

TEST(RouteTable, SizedFromTheFileLengthAndFilledInFileOrder) {
  const std::string three = FileBytes({{"AAA", 1, 2}, {"BBB", 3, 4}, {"CCC", 5, 6}});
  struct Case {
    const char* name;
    std::string bytes;
    size_t size;
  };
  const std::vector<Case> cases = {
      {"empty: the blank element 0", "", 1},
      {"whole file: one blank element after the records", three, 4},
      {"50 bytes more: rounded down, the partial record last", three + std::string(50, 'Z'), 4},
      {"70 bytes more: rounded up, partial record then a blank", three + std::string(70, 'Z'), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto t = DecodeRouteTable(c.bytes, "test");
    ASSERT_EQ(t.size(), c.size);
    const bool partialLast = c.size == 4 && c.bytes.size() > 357;
    EXPECT_EQ(t.back().Ident.view(), std::string(8, partialLast ? 'Z' : '\0'));
    if (c.size > 1) {
      EXPECT_EQ(t[2].Ident.trimmed(), "CCC");
    }
  }
  // The partial record: its bytes, then NULs and zeros.
  const auto t = DecodeRouteTable(three + std::string(40, 'Z'), "test");
  EXPECT_EQ(t[3].Ident.view(), std::string(7, 'Z') + '\0');
  EXPECT_EQ(t[3].Lat, 0);
}

TEST(RouteTable, EveryNamedFieldAtItsOffset) {
  Rec r{"WPT1", 51.5, -0.25, 7};
  r.altitude = 12000.5f;
  r.distance = 42.25f;
  r.name = "SOME NAME";
  r.kind = "E";
  const auto t = DecodeRouteTable(routetest::RecordBytes(r), "test");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].Kind.view(), "E  ");
  EXPECT_EQ(t[0].Name.trimmed(), "SOME NAME");
  EXPECT_EQ(t[0].Ident.view(), "WPT1    ");
  EXPECT_EQ(t[0].Lat, 51.5);
  EXPECT_EQ(t[0].Lon, -0.25);
  EXPECT_EQ(t[0].Altitude, 12000.5f);
  EXPECT_EQ(t[0].Distance, 42.25f);
  EXPECT_EQ(t[0].BranchEnd, 7);
  EXPECT_EQ(t[1], RouteRecord{});
}

class RouteFiles : public maptest::MapTest {
 protected:
  vt_test::TempFolder net_;

  void SetUp() override {
    MapTest::SetUp();
    plat::SetMountPoints({{"\\\\FMC\\NET\\", net_.path()}});
    NetDir = "\\\\FMC\\NET\\";
    CduMode6 = 1;
    TextTraceOn = true;
  }
  void TearDown() override {
    plat::SetMountPoints({});
    MapTest::TearDown();
  }

  // Strips of list 114 in one colour, in map units of the rectangle.
  std::vector<Strip> Strips(float r, float g, float b, double x0 = 0, double x1 = 256,
                            double y0 = 0, double y1 = 256) {
    return routetest::StripsOf(gl(), x0, x1, y0, y1, r, g, b, [] { glCallList(kRouteList); });
  }
  // Labels drawn while compiling: text and map position.
  static Labels LabelsDrawn() {
    Labels out;
    for (const auto& e : TextTraceLog)
      if (e.proc == "glRotText") out.push_back({e.text, {e.x, e.y}});
    return out;
  }
};

// Records at whole map units: lat = y / 60, lon = x / 60.
Rec At(const std::string& ident, double x, double y, int16_t branchEnd = 0) {
  return Rec(ident, y / 60, x / 60, branchEnd);
}

TEST_F(RouteFiles, NoFilesLeaveAnEmptyListAndTheTableAsItWas) {
  Route.assign(3, RouteRecord{});
  Route[1].Ident.Set("KEEP");
  BuildRouteFileList();
  EXPECT_TRUE(glIsList(kRouteList));
  EXPECT_TRUE(Strips(1, 0.5f, 1).empty());
  EXPECT_EQ(Route.size(), 3u);
  EXPECT_EQ(Route[1].Ident.trimmed(), "KEEP");
  EXPECT_EQ(maptest::LogMessages(),
            (std::vector<std::string>{"awy check", "awy check end", "tmp check", "tmp check end",
                                      "pln check", "pln checkend"}));
}

TEST_F(RouteFiles, AirwayBranchesEachRestartAtTheFirstRecord) {
  net_.write("awy.tmp", FileBytes({At("ORIG", 10, 10), At("A", 20, 10), At("", 30, 10),
                                   At("C", 40, 10, 1), At("D", 20, 20), At("E", 30, 20),
                                   At("F", 40, 20, 1), At("G", 20, 30), At("H", 30, 30)}));
  BuildRouteFileList();
  const std::vector<Strip> want = {{{10, 10}, {20, 10}, {30, 10}, {40, 10}},
                                   {{10, 10}, {20, 20}, {30, 20}, {40, 20}},
                                   {{10, 10}, {20, 30}, {30, 30}}};
  EXPECT_EQ(Strips(0, 1, 1), want);
  // Named records from 1 on, with their names; the first and the blank not.
  const Labels labels = LabelsDrawn();
  ASSERT_EQ(labels.size(), 7u);
  EXPECT_EQ(labels[0], (Labels::value_type{"   A ()", {20, 10}}));
  EXPECT_EQ(net_.read("awy.tmp"), maptest::MapTest::folder_.read("kawy.tmp"));
}

TEST_F(RouteFiles, AirwayOfKindEIsPointsOnly) {
  for (const char* kind : {"E", "E  "}) {
    SCOPED_TRACE(kind);
    TextTraceLog.clear();
    Rec first = At("ORIG", 10, 10);
    first.kind = kind;
    net_.write("awy.tmp", FileBytes({first, At("A", 20, 10), At("", 30, 10)}));
    BuildRouteFileList();
    EXPECT_TRUE(Strips(0, 1, 1).empty());
    const Labels labels = LabelsDrawn();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].first, "   ORIG    ");  // from record 0, the ident as stored
    EXPECT_EQ(labels[1].first, "   A       ");
  }
}

TEST_F(RouteFiles, PlanLineBreaksAtMarkersAndAtTheDateLine) {
  Rec marker{"\x08", 0, 0};
  marker.rawIdent = true;
  Rec nul{"", 0.5, 0.5};
  nul.rawIdent = true;  // NUL-filled: never a vertex nor a label
  net_.write("tmp.pln", FileBytes({At("ORIG", 10, 10), At("", 20, 10), marker, At("B", 30, 10),
                                   nul, At("DCT(DIR", 40, 10), marker, {"X", 0, 179.5}, {"Y", 0, -179.5},
                                   {"Z", 0, -179}}));
  BuildRouteFileList();
  const std::vector<Strip> local = {{{10, 10}, {20, 10}}, {{30, 10}, {40, 10}}};
  EXPECT_EQ(Strips(1, 0.5f, 1), local);
  // Across the 180th meridian: two strips, not a line over the whole map.
  const std::vector<Strip> far = Strips(1, 0.5f, 1, -10800, 10800, -100, 100);
  ASSERT_FALSE(far.empty());
  EXPECT_EQ(far.back(), (Strip{{-10770, 0}, {-10740, 0}}));
  for (const Strip& s : far)
    for (size_t i = 1; i < s.size(); ++i) EXPECT_LT(std::fabs(s[i].first - s[i - 1].first), 1000);
  // Labels: named records from 1, not the blank, the marker or "(DIR".
  std::vector<std::string> texts;
  for (const auto& l : LabelsDrawn()) texts.push_back(l.first);
  EXPECT_EQ(texts, (std::vector<std::string>{"   B       ", "   X       ", "   Y       ",
                                             "   Z       "}));
}

TEST_F(RouteFiles, FlightPathOutlineLinePointsAndCircles) {
  Rec marker{"\x08", 0, 0};
  marker.rawIdent = true;
  net_.write("pfd.pln",
             FileBytes({At("ORIG", 10, 10), At("", 20, 10), At("", 0, 30), At("", 30, 10), marker,
                        At("", 40, 10), At("", 50, 10), At("NEXT", 60, 60), At("", 60, 20),
                        At("", 70, 20), At("WPT/2", 80, 80), At("HOLD[H]", 90, 90),
                        At(" LEAD", 100, 100), At("KLAX", 110, 110)}));
  BuildRouteFileList();
  // Longitude exactly 0 is left out; after the marker the unnamed points
  // wait for the next named record.
  const std::vector<Strip> want = {{{20, 10}, {30, 10}}, {{60, 20}, {70, 20}}};
  EXPECT_EQ(Strips(0, 0, 0), want);
  const std::vector<Strip> pink = Strips(1, 0.5f, 1);
  ASSERT_GE(pink.size(), 2u);
  EXPECT_EQ(pink[0], want[0]);
  EXPECT_EQ(pink[1], want[1]);
  // Only the plain names are labelled; "/" and a leading blank get a small
  // circle (radius 0.3), "[H]" nothing.
  std::vector<std::string> texts;
  for (const auto& l : LabelsDrawn()) texts.push_back(l.first);
  EXPECT_EQ(texts, (std::vector<std::string>{"   NEXT    ", "   KLAX    "}));
  int circles = 0;
  for (const Strip& s : pink)
    if (std::fabs(s[0].first - 80.3) < 0.2 || std::fabs(s[0].first - 100.3) < 0.2) ++circles;
  EXPECT_EQ(circles, 2);
}

TEST_F(RouteFiles, RouteHoldsTheLastFileReadAndAFailedCopyDrawsNothingFromIt) {
  net_.write("awy.tmp", FileBytes({At("AWY", 10, 10)}));
  net_.write("tmp.pln", FileBytes({At("TMP", 10, 10), At("TMP2", 20, 10)}));
  BuildRouteFileList();
  ASSERT_EQ(Route.size(), 3u);
  EXPECT_EQ(Route[1].Ident.trimmed(), "TMP2");

  net_.write("pfd.pln", FileBytes({At("PFD", 10, 10), At("", 20, 20), At("", 30, 30)}));
  BuildRouteFileList();
  ASSERT_EQ(Route.size(), 4u);
  EXPECT_EQ(Route[0].Ident.trimmed(), "PFD");
  EXPECT_EQ(Strips(0, 0, 0).size(), 1u);

  // The local copy cannot be replaced (a folder stands in its place).
  ASSERT_TRUE(plat::RemoveFile(folder_.at("kpfd.pln")));
  ASSERT_EQ(mkdir(folder_.at("kpfd.pln").c_str(), 0700), 0);
  BuildRouteFileList();
  EXPECT_EQ(Route, std::vector<RouteRecord>(1));
  EXPECT_TRUE(Strips(0, 0, 0).empty());
}

TEST_F(RouteFiles, EmptyPlanCountsAsAbsentAndTheViewRouteIsRebuilt) {
  net_.write("awy.tmp", FileBytes({At("AWY", 10, 10), At("B", 20, 20)}));
  net_.write("tmp.pln", "");
  CompileList(kViewRouteList, [] {});
  BuildRouteFileList();
  EXPECT_FALSE(glIsList(kViewRouteList));
  EXPECT_EQ(Route[0].Ident.trimmed(), "AWY");
  ASSERT_NE(View3dCallbacks().ViewRouteLegs, nullptr);
  EXPECT_EQ(View3dCallbacks().ViewRouteLegs().size(), 3u);
}

// The three files are taken from inside the network folder whether or not
// the simulator names it with its trailing separator; files beside the
// folder that the name without it would lead to ("NETawy.tmp") are not.
TEST_F(RouteFiles, TheFilesAreTakenFromInsideTheFolderWithOrWithoutItsSeparator) {
  vt_test::TempFolder share;
  plat::SetMountPoints({{"\\\\FMC\\", share.path()}});
  const std::string awy = FileBytes({At("AWY", 10, 10), At("B", 20, 20)});
  const std::string tmp = FileBytes({At("TMP", 10, 10), At("TMP2", 20, 10)});
  const std::string pfd = FileBytes({At("PFD", 10, 10), At("", 20, 20), At("", 30, 30)});
  share.write("NET/awy.tmp", awy);
  share.write("NET/tmp.pln", tmp);
  share.write("NET/pfd.pln", pfd);
  const std::string decoy = FileBytes({At("BESIDE", 50, 50)});
  for (const char* name : {"NETawy.tmp", "NETtmp.pln", "NETpfd.pln"}) share.write(name, decoy);
  for (const char* netDir : {"\\\\FMC\\NET\\", "\\\\FMC\\NET", "\\\\FMC/NET"}) {
    SCOPED_TRACE(netDir);
    NetDir = netDir;
    for (const char* copy : {"kawy.tmp", "ktmp.pln", "kpfd.pln"})
      std::filesystem::remove(maptest::MapTest::folder_.at(copy));
    Route.assign(1, RouteRecord{});
    BuildRouteFileList();
    EXPECT_EQ(maptest::MapTest::folder_.read("kawy.tmp"), awy);
    EXPECT_EQ(maptest::MapTest::folder_.read("ktmp.pln"), tmp);
    EXPECT_EQ(maptest::MapTest::folder_.read("kpfd.pln"), pfd);
    ASSERT_EQ(Route.size(), 4u);
    EXPECT_EQ(Route[0].Ident.trimmed(), "PFD");
  }
  // No folder in use (none named yet, or the one named not usable): files
  // of those names in the working folder are not the family's.
  NetDir.clear();
  for (const char* name : {"awy.tmp", "tmp.pln", "pfd.pln"}) maptest::MapTest::folder_.write(name, decoy);
  for (const char* copy : {"kawy.tmp", "ktmp.pln", "kpfd.pln"}) {
    std::filesystem::remove(maptest::MapTest::folder_.at(copy));
  }
  BuildRouteFileList();
  for (const char* copy : {"kawy.tmp", "ktmp.pln", "kpfd.pln"})
    EXPECT_EQ(maptest::MapTest::folder_.read(copy), "<missing>") << copy;
}

}  // namespace
