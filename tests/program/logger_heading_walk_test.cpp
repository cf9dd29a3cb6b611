// The logger's heading as a user sees it: the instructor edition beside the
// stand-in, the simulator's variation and the aircraft's true heading set
// at the stand-in, HDG chosen for the LOGGER page's first channel. The
// link's heading near north runs below 0 or beyond 360 (true plus the
// variation); the channel's label, its curve on the chart and the CSV file
// the page saves show it as the map's read-out does, 0 to 359.9, and so does
// a log saved before headings were kept that way, once loaded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/flight_logger_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/gfx_state.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::EndHandler;
using vt_test::UserWalk;

const TextTraceEntry* Drawn(const std::string& text, bool leftmost) {
  const TextTraceEntry* found = nullptr;
  for (const TextTraceEntry& e : TextTraceLog)
    if (e.text == text && (found == nullptr || (leftmost ? e.winX < found->winX : e.winX > found->winX)))
      found = &e;
  return found;
}

// The channel's value at the end of its curve as the last frame drew it:
// the text drawn after the rightmost "HDG" (the end label, right of the
// chart), and the height of the curve's end in the chart's units, -100 at
// the "0.0" line of the scale and 100 at its "360.0" line (the scale's
// labels left of the chart; the value is drawn 4 units below the curve's
// end).
struct EndLabel {
  std::string value;
  double chartY = 0;
};
std::optional<EndLabel> DrawnEndLabel() {
  const TextTraceEntry* name = Drawn("HDG", false);
  const TextTraceEntry* top = Drawn("360.0", true);
  if (name == nullptr || top == nullptr) return std::nullopt;
  const TextTraceEntry* bottom = nullptr;
  for (const TextTraceEntry& e : TextTraceLog)
    if (e.text == "0.0" && std::fabs(e.winX - top->winX) < 10) bottom = &e;  // centred, shorter
  const size_t next = static_cast<size_t>(name - TextTraceLog.data()) + 1;
  if (bottom == nullptr || next >= TextTraceLog.size() || top->winY == bottom->winY) return std::nullopt;
  const TextTraceEntry& value = TextTraceLog[next];
  return EndLabel{value.text, -100 + 200 * (value.winY - bottom->winY) / (top->winY - bottom->winY) + 4};
}

// SAVE CSV LOG pressed, and one column of every sample row of the file it
// wrote (the only CSV file of the working folder): the column named, the
// n-th (from 1) of the header.
std::vector<std::string> SavedCsvColumn(UserWalk& walk, const std::string& name, int n) {
  namespace fs = std::filesystem;
  const auto csvFiles = [&] {
    std::vector<fs::path> out;
    for (const fs::directory_entry& e : fs::directory_iterator(walk.folder().path()))
      if (e.path().extension() == ".csv") out.push_back(e.path());
    return out;
  };
  for (const fs::path& p : csvFiles()) fs::remove(p);
  EXPECT_TRUE(walk.PressPageItem("SAVE CSV LOG"));
  const std::vector<fs::path> written = csvFiles();
  EXPECT_EQ(written.size(), 1u) << "one CSV file written";
  if (written.size() != 1) return {};
  std::istringstream in(walk.folder().read(written[0].filename().string()));
  std::vector<std::string> out;
  std::string line;
  std::getline(in, line);
  {
    std::istringstream header(line);
    std::string f;
    for (int k = 0; k < n; ++k) std::getline(header, f, ',');
    while (!f.empty() && (f.back() == '\r')) f.pop_back();
    EXPECT_EQ(f, name) << line;
  }
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string f;
    for (int k = 0; k < n; ++k) std::getline(fields, f, ',');
    out.push_back(f);
  }
  return out;
}
std::vector<std::string> SavedCsvHeadings(UserWalk& walk) { return SavedCsvColumn(walk, "hdg_deg", 15); }

// The instructor edition on the LOGGER page, HDG as its first channel.
UserWalk::Options AtChristchurch() {
  UserWalk::Options o;
  o.lat = -43.49;
  o.lon = 172.53;
  return o;
}
::testing::AssertionResult ShowHeadingFirst(UserWalk& walk) {
  if (!walk.PressPageItem("LOGGER")) return ::testing::AssertionFailure() << "no LOGGER";
  if (!walk.PressPageItem("IAS")) return ::testing::AssertionFailure() << "no first channel cell";
  if (!walk.ChooseOption("HDG")) return ::testing::AssertionFailure() << "no HDG in the list";
  walk.Ticks(2);
  if (LogChannel[1] != "HDG") return ::testing::AssertionFailure() << "first channel " << LogChannel[1];
  return ::testing::AssertionSuccess();
}

TEST(LoggerHeadingWalk, TheChannelTheChartAndTheCsvShowTheHeadingAsTheReadOutDoes) {
  struct Row {
    const char* name;
    double trueHdg, eastVar;
    double linkHdg;        // the link's output, not brought into 0 to 360
    const char* label;     // the end label's value
    double csv;            // every sample's hdg_deg (the variation word is 1/182 degree)
  } rows[] = {
      {"true 000 at Christchurch, 23.2 E", 0, 23.2, -23.2, "336.8", 336.80},
      {"true 355 at Keflavik, 17.3 W", 355, -17.3, 372.3, "12.3", 12.30},
  };
  EndHandler ending;
  UserWalk walk(AtChristchurch());
  ASSERT_TRUE(ShowHeadingFirst(walk));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    walk.SetTrueHeadingAndVariation(r.trueHdg, r.eastVar);
    walk.Ticks(5);
    ASSERT_NEAR(AcftHdg, r.linkHdg, 0.05) << "the link's heading as it gives it";
    ASSERT_TRUE(walk.PressPageItem("RESET DATA"));
    TextTraceOn = true;
    walk.Ticks(20);
    ASSERT_GE(LogCursor, 6) << "recording";
    const std::optional<EndLabel> end = DrawnEndLabel();
    ASSERT_TRUE(end) << "no HDG end label on the chart";
    EXPECT_EQ(end->value, r.label);
    EXPECT_NEAR(end->chartY, std::atof(r.label) / 360 * 200 - 100, 1.0) << "the curve's end, on the chart";
    TextTraceOn = false;
    TextTraceLog.clear();

    const std::vector<std::string> csv = SavedCsvHeadings(walk);
    EXPECT_GE(csv.size(), 5u);
    for (const std::string& h : csv) EXPECT_NEAR(std::atof(h.c_str()), r.csv, 0.011) << h;
  }
}

// The logger records where the aircraft is, not where the map looks: with
// the map moved away from the aircraft on the MAP page, the aircraft flying
// north at the stand-in, every sample of the CSV file holds a latitude the
// aircraft had, rising with it, and none the map's panned centre.
TEST(LoggerHeadingWalk, WhileTheMapIsPannedTheSamplesHoldTheAircraftsPosition) {
  EndHandler ending;
  UserWalk::Options o;
  o.lat = 47.338;
  o.lon = 8.5;
  UserWalk walk(o);
  ASSERT_TRUE(walk.PressPageItem("MAP"));
  walk.Ticks(2);
  for (int i = 0; i < 5; ++i) walk.Key(SDLK_UP);
  walk.Ticks(2);
  ASSERT_TRUE(MapPanned);
  const double pannedLat = MapLat;
  ASSERT_GT(pannedLat, 47.4) << "the map centre went north of the aircraft";
  ASSERT_TRUE(walk.PressPageItem("MAIN"));
  ASSERT_TRUE(walk.PressPageItem("LOGGER"));
  ASSERT_TRUE(walk.PressPageItem("RESET DATA"));
  ASSERT_TRUE(MapPanned);
  // 0.001 degree north every tick, for 30 ticks.
  double lat = o.lat;
  for (int i = 0; i < 30; ++i) {
    auto a = walk.sim().server().AircraftState();
    a.latDeg = lat += 0.001;
    walk.sim().server().SetAircraftState(a);
    walk.Ticks(1);
  }
  ASSERT_TRUE(MapPanned);
  ASSERT_DOUBLE_EQ(MapLat, pannedLat) << "the map stayed where it was moved";
  const std::vector<std::string> lats = SavedCsvColumn(walk, "lat_deg", 26);
  ASSERT_GE(lats.size(), 10u);
  double last = 0;
  for (const std::string& v : lats) {
    const double got = std::atof(v.c_str());
    EXPECT_GE(got, o.lat) << v;
    EXPECT_LE(got, lat + 1e-6) << v;
    EXPECT_GE(got, last) << "the aircraft's latitude rises from sample to sample";
    last = got;
  }
  EXPECT_GT(last, o.lat + 0.01) << "the samples followed the aircraft";
  for (const std::string& v : SavedCsvColumn(walk, "lon_deg", 27)) EXPECT_NEAR(std::atof(v.c_str()), 8.5, 1e-6);
}

// A log saved before headings were kept in 0 to 360, its samples holding
// the link's raw heading: loaded, the page and a CSV saved from it show
// every heading in range; the file itself is left as it was.
TEST(LoggerHeadingWalk, AnOlderLogLoadsWithItsHeadingsIn0To360) {
  const float raw[] = {-23.2f, 372.3f, 0.0f, 359.5f, -360.0f, 725.0f, 372.3f};
  const char* shown[] = {"336.80", "12.30", "0.00", "359.50", "0.00", "5.00", "12.30"};
  std::vector<LogValues> log(2 + std::size(raw));
  log[0].LogTime = 36000;  // 10:00:00
  for (size_t i = 0; i < std::size(raw); ++i) {
    log[2 + i].LogTime = static_cast<float>(i + 1);
    log[2 + i].LogHdg = raw[i];
    log[2 + i].LogIAS = 120;
  }
  std::string bytes(log.size() * sizeof(LogValues), '\0');
  std::memcpy(bytes.data(), static_cast<const void*>(log.data()), bytes.size());

  EndHandler ending;
  UserWalk::Options o = AtChristchurch();
  o.prepareFolder = [&](vt_test::TempFolder& d) { d.write("older.flg", bytes); };
  UserWalk walk(o);
  ASSERT_TRUE(ShowHeadingFirst(walk));
  ASSERT_TRUE(walk.PressPageItem("LOAD LOG"));
  ASSERT_TRUE(walk.ChooseOption("older.flg"));
  ASSERT_EQ(LogCursor, static_cast<int32_t>(log.size()) - 1) << "loaded";
  TextTraceOn = true;
  walk.Ticks(2);
  const std::optional<EndLabel> end = DrawnEndLabel();
  ASSERT_TRUE(end) << "no HDG end label on the chart";
  EXPECT_EQ(end->value, "12.3");
  EXPECT_NEAR(end->chartY, 12.3 / 360 * 200 - 100, 1.0) << "under the chart's 360 line";
  TextTraceOn = false;
  TextTraceLog.clear();

  const std::vector<std::string> csv = SavedCsvHeadings(walk);
  ASSERT_EQ(csv.size(), std::size(shown));
  for (size_t i = 0; i < csv.size(); ++i) EXPECT_EQ(csv[i], shown[i]) << "sample " << i;
  EXPECT_EQ(walk.folder().read("older.flg"), bytes) << "the file is not rewritten";
}

}  // namespace
