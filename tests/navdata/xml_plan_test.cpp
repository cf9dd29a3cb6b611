#include "app/navdata/xml_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/core/run_log.h"
#include "app/gfx/gfx_state.h"
#include "app/navdata/flight_plan_state.h"
#include "app/navdata/navdata_state.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using vt_test::TempFolder;

// The UTF-8 degree sign as the reader sees it, byte by byte: "Â°".
const std::string kDeg = "\xC2\xB0";

std::string Position(const std::string& lat, const std::string& lon) {
  return "            <WorldPosition>" + lat + "," + lon + ",+000433.00</WorldPosition>";
}

double Dms(double d, double m, double s) {
  return d + m / 60 + s / 3600;
}

class XmlPlan : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetNavdataState();
    XmlPlanReset();
  }
  std::string Log() const { return dir_.read(RunLogFileName()); }
  TempFolder dir_{/*enter=*/true};
};

// A plan as the simulator writes it, one element per line, read from the
// line holding "<?xml" on.
TEST_F(XmlPlan, APlanFileGivesItsWaypointsInOrder) {
  const std::string plan =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<SimBase.Document Type=\"AceXML\" version=\"1,0\">\r\n"
      "    <FlightPlan.FlightPlan>\r\n"
      "        <Title>KSEA to KPDX</Title>\r\n"
      "        <DepartureLLA>N47" +
      kDeg + " 26' 58.20\",W122" + kDeg +
      " 18' 32.00\",+000433.00</DepartureLLA>\r\n"
      "        <ATCWaypoint id=\"KSEA\">\r\n"
      "            <ATCWaypointType>Airport</ATCWaypointType>\r\n" +
      Position("N47" + kDeg + " 26' 58.20\"", "W122" + kDeg + " 18' 32.00\"") +
      "\r\n"
      "        </ATCWaypoint>\r\n"
      "        <ATCWaypoint id=\"OLM\">\r\n" +
      Position("N46" + kDeg + " 58' 14.47\"", "W122" + kDeg + " 54' 7.48\"") +
      "\r\n"
      "        </ATCWaypoint>\r\n"
      "        <ATCWaypoint id=\"KPDX\">\r\n" +
      Position("N45" + kDeg + " 35' 19.20\"", "W122" + kDeg + " 35' 51.80\"") +
      "\r\n"
      "        </ATCWaypoint>\r\n"
      "    </FlightPlan.FlightPlan>\r\n"
      "</SimBase.Document>\r\n";
  std::vector<XmlWaypoint> got;
  std::istringstream in(plan);
  for (std::string line; std::getline(in, line);)
    if (auto w = XmlPlanLine(line)) got.push_back(*w);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].ident, "KSEA ");
  EXPECT_NEAR(got[0].lat, Dms(47, 26, 58.2), 1e-9);
  EXPECT_NEAR(got[0].lon, -Dms(122, 18, 32), 1e-9);
  EXPECT_EQ(got[1].ident, "OLM  ");
  EXPECT_NEAR(got[1].lon, -Dms(122, 54, 7.48), 1e-9);
  EXPECT_EQ(got[2].ident, "KPDX ");
  EXPECT_NEAR(got[2].lat, Dms(45, 35, 19.2), 1e-9);
  EXPECT_EQ(XmlLatText, "N453519.20");
  EXPECT_EQ(XmlLonText, "W1223551.80");
  EXPECT_EQ(Log().find("flight plan"), std::string::npos);
}

TEST_F(XmlPlan, PositionTextsAreAssembledAtFixedWidths) {
  struct Case {
    const char* name;
    std::string lat, lon;
    const char* latText;
    const char* lonText;
    double deg, lonDeg;
  } cases[] = {
      {"one-digit degrees and minutes, south", "S7" + kDeg + " 5' 3.5\"",
       "E12" + kDeg + " 0' 0.00\"", "S070503.5", "E0120000.00", -Dms(7, 5, 3.5), Dms(12, 0, 0)},
      {"west 5 degrees", "N10" + kDeg + " 00' 00.00\"", "W5" + kDeg + " 30' 00.00\"", "N100000.00",
       "W0053000.00", 10, -5.5},
      {"west 45 degrees", "N10" + kDeg + " 00' 00.00\"", "W45" + kDeg + " 00' 36.00\"",
       "N100000.00", "W0450036.00", 10, -Dms(45, 0, 36)},
      {"seconds cut to five characters", "N47" + kDeg + " 26' 58.2345\"",
       "E8" + kDeg + " 1' 1.00\"", "N472658.2345", "E0080101.00", Dms(47, 26, 58.23), Dms(8, 1, 1)},
      {"lower-case hemisphere stays positive", "s1" + kDeg + " 0' 0.00\"",
       "w1" + kDeg + " 0' 0.00\"", "s010000.00", "w0010000.00", 1, 1},
  };
  XmlPlanLine("<ATCWaypoint id=\"WPT\">");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = XmlPlanLine(Position(c.lat, c.lon));
    ASSERT_TRUE(w);
    EXPECT_EQ(XmlLatText, c.latText);
    EXPECT_EQ(XmlLonText, c.lonText);
    EXPECT_NEAR(w->lat, c.deg, 1e-9);
    EXPECT_NEAR(w->lon, c.lonDeg, 1e-9);
  }
}

TEST_F(XmlPlan, IdentifiersAndMarkers) {
  const std::string pos = Position("N1" + kDeg + " 0' 0.00\"", "E1" + kDeg + " 0' 0.00\"");
  struct Step {
    const char* name;
    std::string line;
    bool waypoint;
    const char* ident;  // of the waypoint, when one comes
  } steps[] = {
      {"a position before any identifier: blank", pos, true, "     "},
      {"a seven-character identifier", "<ATCWaypoint id=\"ABCDEFG\">", false, ""},
      {"is cut to five", pos, true, "ABCDE"},
      {"and stays for the next position too", pos, true, "ABCDE"},
      {"the waypoint marker in another case is no marker", "<atcwaypoint id=\"XX\">", false, ""},
      {"so the identifier is still", pos, true, "ABCDE"},
      {"both markers on one line: the identifier first",
       "<ATCWaypoint id=\"BOTH\" worldposition>N1" + kDeg + " 0' 0.00\",E1" + kDeg +
           " 0' 0.00\",+0",
       true, "BOTH "},
      {"the position marker in any case",
       "<WORLDPOSITION>N1" + kDeg + " 0' 0.00\",E1" + kDeg + " 0' 0.00\",+0</WORLDPOSITION>", true,
       "BOTH "},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    auto w = XmlPlanLine(s.line);
    ASSERT_EQ(w.has_value(), s.waypoint);
    if (w) {
      EXPECT_EQ(w->ident, s.ident);
    }
  }
}

// A position line missing any piece gives no waypoint (it would land at the
// previous waypoint's place) and one run-log line; the next good line is
// read as usual.
TEST_F(XmlPlan, APositionNotUnderstoodIsLeftOutAndLogged) {
  XmlPlanLine("<ATCWaypoint id=\"GOOD\">");
  ASSERT_TRUE(XmlPlanLine(Position("N47" + kDeg + " 26' 58.20\"", "W122" + kDeg + " 18' 32.00\"")));
  struct Case {
    const char* name;
    std::string line;
  } cases[] = {
      {"degree sign in Windows-1252 (no \xC2)",
       Position("N48\xB0 26' 58.20\"", "W122\xB0 18' 32.00\"")},
      {"no minutes mark: the next field's mark is no number",
       Position("N48" + kDeg + " 26 58.20\"", "W122" + kDeg + " 18' 32.00\"")},
      {"no seconds quote", Position("N48" + kDeg + " 26' 58.20", "")},
      {"no longitude", "<WorldPosition>N48" + kDeg + " 26' 58.20\"</WorldPosition>"},
      {"no opening bracket",
       "WorldPosition N48" + kDeg + " 26' 58.20\",W122" + kDeg + " 18' 32.00\""},
      {"empty", "<WorldPosition></WorldPosition>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(XmlPlanLine(c.line));
    EXPECT_EQ(XmlLatText, "N472658.20");  // the last good position's texts stay
    EXPECT_EQ(XmlLonText, "W1221832.00");
  }
  const std::string log = Log();
  size_t lines = 0;
  for (size_t p = log.find("flight plan: position not understood"); p != std::string::npos;
       p = log.find("flight plan: position not understood", p + 1))
    ++lines;
  EXPECT_EQ(lines, std::size(cases));
  EXPECT_TRUE(XmlPlanLine(Position("N1" + kDeg + " 0' 0.00\"", "E1" + kDeg + " 0' 0.00\"")));
}

// Each plan file starts afresh: an identifier of the previous file does not
// name the first position of the next.
TEST_F(XmlPlan, EachFileStartsWithoutTheLastFilesIdentifier) {
  XmlPlanLine("<ATCWaypoint id=\"OLD\">");
  XmlPlanReset();
  auto w = XmlPlanLine(Position("N1" + kDeg + " 0' 0.00\"", "E1" + kDeg + " 0' 0.00\""));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->ident, "     ");
}

}  // namespace

namespace {

class XmlPlanDrawing : public vt::test::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    XmlPlanReset();
    TextTraceOn = true;
  }
  void TearDown() override { TextTraceOn = false; }
  TempFolder dir_{/*enter=*/true};
};

// Each waypoint is labelled with three blanks and its identifier at its map
// position (minutes of arc) in purple, then gets its symbol; a line that
// gives no waypoint draws nothing.
TEST_F(XmlPlanDrawing, AWaypointIsLabelledAndMarked) {
  EXPECT_FALSE(xmlPlanFile("<ATCWaypoint id=\"KSEA\">"));
  auto w = xmlPlanFile(Position("N47" + kDeg + " 30' 00.00\"", "W122" + kDeg + " 15' 00.00\""));
  ASSERT_TRUE(w);
  ASSERT_EQ(TextTraceLog.size(), 1u);
  const auto& t = TextTraceLog[0];
  EXPECT_EQ(t.proc, "glRotText");
  EXPECT_EQ(t.text, "   KSEA ");
  EXPECT_NEAR(t.x, -122.25 * 60, 1e-3);
  EXPECT_NEAR(t.y, 47.5 * 60, 1e-3);
  EXPECT_FLOAT_EQ(t.color[0], 1.5f);  // purple, its red as passed
  EXPECT_FLOAT_EQ(t.color[1], 0.0f);
  EXPECT_FLOAT_EQ(t.color[2], 1.0f);
  // The symbol's last pass leaves its pink current.
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_FLOAT_EQ(c[1], 0.5f);

  TextTraceLog.clear();
  EXPECT_FALSE(xmlPlanFile(Position("N47\xB0 30' 00.00\"", "W122\xB0 15' 00.00\"")));
  EXPECT_TRUE(TextTraceLog.empty());
}

// Each waypoint drawn goes into the plan array after the blank element 0:
// identifier field of 5 characters and 3 blanks, latitude and longitude, no
// other field set. Opening the next plan starts the array afresh.
TEST_F(XmlPlanDrawing, WaypointsAreAppendedToThePlanArray) {
  xmlPlanFile("<ATCWaypoint id=\"KSEATTLE\">");
  xmlPlanFile(Position("N47" + kDeg + " 30' 00.00\"", "W122" + kDeg + " 15' 00.00\""));
  xmlPlanFile("<ATCWaypoint id=\"OLM\">");
  xmlPlanFile("<Title>not a waypoint</Title>");
  xmlPlanFile(Position("S7" + kDeg + " 5' 3.5\"", "E5" + kDeg + " 0' 0.00\""));
  ASSERT_EQ(XmlRoute.size(), 3u);
  EXPECT_EQ(XmlRoute[0].Ident.view(), std::string(8, '\0'));
  EXPECT_EQ(XmlRoute[1].Ident.view(), "KSEAT   ");
  EXPECT_DOUBLE_EQ(XmlRoute[1].Lat, 47.5);
  EXPECT_DOUBLE_EQ(XmlRoute[1].Lon, -122.25);
  EXPECT_EQ(XmlRoute[2].Ident.view(), "OLM     ");
  EXPECT_DOUBLE_EQ(XmlRoute[2].Lat, -Dms(7, 5, 3.5));
  EXPECT_DOUBLE_EQ(XmlRoute[2].Lon, 5);
  EXPECT_EQ(XmlRoute[2].Name.view(), std::string(30, '\0'));
  EXPECT_EQ(XmlRoute[2].Altitude, 0);

  XmlPlanReset();
  EXPECT_EQ(XmlRoute.size(), 1u);
}

}  // namespace
