// The approach report: output.svg byte for byte against hand-made goldens,
// read back by a real XML parser (xmllint), the opener started with the
// report page, and a missing reports folder or opener told in the status line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program/install_callbacks.h"
#include "app/core/approach_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/setters_state.h"
#include "app/core/settings_state.h"
#include "app/core/state_registry.h"
#include "app/instructor/item_selection.h"
#include "app/instructor/training/approach_report.h"
#include "app/gfx/map_layer_state.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "tests/support/temp_folder.h"

namespace {

std::string Golden(const char* name) {
  std::string bytes;
  plat::ReadFileBytes(std::string(VT_FIXTURES) + "/reports/" + name, bytes);
  return bytes;
}

// What xmllint answers for an XPath expression over the file ("" when the
// file is not well-formed XML).
std::string XPath(const std::string& file, const std::string& expr) {
  const std::string cmd = "xmllint --nonet --xpath \"" + expr + "\" '" + file + "' 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p) != nullptr) out += buf;
    if (pclose(p) != 0) out.clear();
  }
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

ApproachPoint At(double nm, double radAltFt, double offsetNm) {
  ApproachPoint p;
  p.Distance = nm;
  p.RadAlt = radAltFt;
  p.CrossTrack = offsetNm;
  return p;
}

class ApproachReport : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    InstallInstructorCallbacks();  // the program's wiring, as at start-up
    plat::SetShellOpenRecorder(&opened_);
    plat::MakeDir(folder_.path() + "/reports");
    InstructorStation = true;
  }
  void TearDown() override {
    plat::SetShellOpenRecorder(nullptr);
    ResetProcessState();
  }
  std::string Written() const {
    std::string bytes;
    plat::ReadFileBytes(folder_.path() + "/reports/output.svg", bytes);
    return bytes;
  }
  std::string Svg() const { return folder_.path() + "/reports/output.svg"; }

  vt_test::TempFolder folder_{true};
  std::vector<std::vector<std::string>> opened_;
};

TEST_F(ApproachReport, NoPointsGivesTheFrameAndNoApproachData) {
  ApproachPoints.assign(1, ApproachPoint{});
  RefAirport = "EGLL";
  RefRunway = "27L";
  EXPECT_TRUE(WriteApproachReport());
  EXPECT_EQ(Written(), Golden("no-points.svg"));
  EXPECT_EQ(XPath(Svg(), "count(//*[local-name()='line'])"), "42");
  EXPECT_EQ(XPath(Svg(), "string(//*[local-name()='text'][last()])"), "\nNo approach data\n");
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].back(),
            std::filesystem::path(folder_.path()).string() + "/reports/ILSReport.html");
}

TEST_F(ApproachReport, ThreePointsDrawTwoTrackAndTwoProfileLines) {
  ApproachPoints = {At(0.5, 160, 0), At(10, 3200, 0.25), At(5, 1600, -0.5), At(0.5, 160, 0)};
  RefAirport = "O'HA*";  // quotes swapped as every line's are; the airport itself kept
  RefRunway = "09";
  EXPECT_TRUE(WriteApproachReport());
  EXPECT_EQ(Written(), Golden("three-points.svg"));
  EXPECT_EQ(RefAirport, "O'HA*");
  EXPECT_EQ(XPath(Svg(), "count(//*[local-name()='line'][contains(@style,'255,130,0')])"), "4");
  EXPECT_EQ(XPath(Svg(), "string(//*[local-name()='line'][contains(@style,'255,130,0')][3]/@y1)"),
            " 100");
}

TEST_F(ApproachReport, OnePointDrawsNoTrackAndNoMissingDataText) {
  ApproachPoints = {At(2, 640, 0), At(2, 640, 0)};
  EXPECT_TRUE(WriteApproachReport());
  EXPECT_EQ(XPath(Svg(), "count(//*[local-name()='line'])"), "42");
  EXPECT_EQ(XPath(Svg(), "count(//*[local-name()='text'])"), "35");
}

TEST_F(ApproachReport, TextsFromOutsideStayWellFormed) {
  ApproachPoints.assign(1, ApproachPoint{});
  RefAirport = "A<B&C>";
  EXPECT_TRUE(WriteApproachReport());
  EXPECT_EQ(XPath(Svg(), "string(//*[local-name()='text'][last()-2])"), "\nA<B&C>\n");
}

TEST_F(ApproachReport, FailuresAreShownNotSwallowed) {
  ApproachPoints.assign(1, ApproachPoint{});
  std::filesystem::remove_all(folder_.path() + "/reports");
  std::string item;
  IMenuSel(item, 0, "REPORT");
  EXPECT_EQ(StatusText, "NO REPORTS FOLDER");
  EXPECT_TRUE(opened_.empty());

  plat::MakeDir(folder_.path() + "/reports");
  plat::SetShellOpenRecorder(nullptr);
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", "/nonexistent", 1);  // no opener to start
  StatusText.clear();
  IMenuSel(item, 0, "REPORT");
  setenv("PATH", path.c_str(), 1);
  // Where the page is, for the user to open it by hand.
  EXPECT_EQ(StatusText, "REPORT NOT OPENED: " + folder_.path() + "/reports/ILSReport.html");
  const std::string svg = Written();  // the file is complete all the same
  EXPECT_EQ(svg.substr(svg.size() - 8), "</svg>\r\n");
}

// A report page kept elsewhere through a link: REPORT writes the file the
// link names, whole, and keeps the link; a link to a device is refused, and
// the press says so.
TEST_F(ApproachReport, ThroughALinkTheFileItNamesIsWritten) {
  ApproachPoints.assign(1, ApproachPoint{});
  RefAirport = "EGLL";
  RefRunway = "27L";
  struct Place {
    const char* name;
    std::string linkTo;
    bool written;
  } places[] = {
      {"a link to a file in another folder", folder_.path() + "/shared/report.svg", true},
      {"a link to a device", "/dev/null", false},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    folder_.write("shared/report.svg", "old");
    std::filesystem::remove(Svg());
    std::filesystem::create_symlink(p.linkTo, Svg());
    StatusText.clear();
    opened_.clear();
    std::string item;
    IMenuSel(item, 0, "REPORT");
    EXPECT_EQ(std::filesystem::read_symlink(Svg()), p.linkTo) << "the link was replaced";
    EXPECT_EQ(folder_.read("shared/report.svg"), p.written ? Golden("no-points.svg") : "old");
    EXPECT_EQ(opened_.size(), p.written ? 1u : 0u);
    if (!p.written) {
      EXPECT_EQ(StatusText.rfind("REPORT NOT WRITTEN", 0), 0u) << StatusText;
    }
  }
}

TEST_F(ApproachReport, MapEditionIgnoresTheItem) {
  InstructorStation = false;
  std::string item;
  IMenuSel(item, 0, "REPORT");
  EXPECT_TRUE(opened_.empty());
  EXPECT_FALSE(plat::FileExists(Svg()));
}

}  // namespace

namespace {

// The page the report opens is shipped in the working folder's reports/:
// it must show the picture the report writes beside it.
TEST(ApproachReportPage, ShippedPageShowsTheWrittenPicture) {
  std::string page;
  ASSERT_TRUE(plat::ReadFileBytes(std::string(VT_SOURCE_DIR) + "/data/reports/ILSReport.html", page));
  EXPECT_NE(page.find("src=\"output.svg\""), std::string::npos);
}

}  // namespace
