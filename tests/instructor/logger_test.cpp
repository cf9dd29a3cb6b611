// The LOGGER page: channel scaling, the graphs of list 555 (ticks, curves,
// read-out, cursor), the page's labels and defaults, saved logs, and the
// instrument sketches. Drawing is checked in OpenGL feedback and the text
// trace, page units mapped 1:1 onto a -350..350 viewport.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/core/cycle_callbacks.h"
#include "app/core/file_checks.h"
#include "app/core/run_log.h"
#include "app/core/flight_logger_state.h"
#include "app/core/settings_state.h"
#include "app/core/setters_state.h"
#include "app/core/sim_status_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/gfx_state.h"
#include "app/ui/list_choice_state.h"
#include "app/instructor/logger/instr_elements.h"
#include "app/instructor/logger/log_files.h"
#include "app/instructor/logger/logger_channels.h"
#include "app/instructor/logger/logger_page.h"
#include "app/instructor/logger/logger_section.h"
#include "app/instructor/logger/logger_state.h"
#include "app/navdata/page_grid_state.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/keys/key_callbacks.h"
#include "tests/instructor/instructor_fixture.h"
#include "tests/support/bounded_child.h"

namespace {

using vt::test::FeedbackItem;

class Logger : public instest::InstructorTest {
 protected:
  void SetUp() override {
    InstructorTest::SetUp();
    InstallLoggerCallbacks();
    PageOrtho();
  }
  void TearDown() override {
    CycleCallbacks().LoggerMinMax = {};
    KeyCallbacks().LogMarkTime = {};
    InstructorTest::TearDown();
  }

  // One model unit is one window pixel scaled to the 700-unit page.
  static void PageOrtho() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-350, 350, -350, 350, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  // A log as the main cycle records it: element 0 the start (10:00),
  // element 1 empty, samples 2 .. n + 1 at time(i), filled by fill.
  static void Record(int samples, const std::function<float(int)>& time,
                     const std::function<void(LogValues&, int)>& fill = {}) {
    LogData.assign(static_cast<size_t>(samples) + 2, LogValues{});
    LogData[0].LogTime = 36000;
    for (int i = 2; i < samples + 2; ++i) {
      LogData[i].LogTime = time(i);
      if (fill) fill(LogData[i], i);
    }
    LogCursor = samples + 1;
    LoggerMinMax(0);
    LoggerMinMax(1);
  }

  // The lines of the drawing in one colour, as page-unit segments.
  struct Seg {
    double x1, y1, x2, y2;
  };
  static std::vector<Seg> LinesIn(const std::vector<FeedbackItem>& items, float r, float g,
                                  float b) {
    std::vector<Seg> out;
    for (const FeedbackItem& it : vt::test::LinesOf(items)) {
      const auto& c = it.v[0].color;
      if (std::fabs(c.r - r) > 0.02 || std::fabs(c.g - g) > 0.02 || std::fabs(c.b - b) > 0.02)
        continue;
      out.push_back({PageX(it.v[0].x), PageY(it.v[0].y), PageX(it.v[1].x), PageY(it.v[1].y)});
    }
    return out;
  }
  // The texts drawn at one size, in order.
  static std::vector<std::string> TextsOfSize(double size) {
    std::vector<std::string> out;
    for (const auto& e : TextTraceLog)
      if (e.size == size) out.push_back(e.text);
    return out;
  }
  static bool Drew(const std::string& text) {
    for (const auto& e : TextTraceLog)
      if (e.text == text) return true;
    return false;
  }
  static void Slots(std::initializer_list<const char*> names) {
    int k = 1;
    for (const char* n : names) LogChannel[k++] = n;
  }
};

float EverySecond(int i) { return static_cast<float>(i - 1); }

TEST_F(Logger, ChannelValuesMapOntoTheirRanges) {
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    const char* name;
    const char* channel;
    std::function<void(LogValues&)> sample;
    double y;     // kNone: no value
    double last;  // LogLastValue afterwards
  } rows[] = {
      {"N1 of 60 % sits mid-range", "n1", [](LogValues& s) { s.LogN1 = 60; }, 0, 60},
      {"flaps full plots as 1", "flaps", [](LogValues& s) { s.LogFlaps = 16383; },
       (1 + 600) / 17600.0 * 200 - 100, 1},
      {"flaps up plots as 16384", "flaps", [](LogValues&) {}, (16384 + 600) / 17600.0 * 200 - 100,
       16384},
      {"altitude: top from the maximum, bottom raised to -100", "alt",
       [](LogValues& s) { s.LogAlt = 1950; }, 0, 1950},
      {"selected altitude shares the altitude range", "ralt",
       [](LogValues& s) { s.LogApAlt = 1950; }, 0, 1950},
      {"heading", "hdg", [](LogValues& s) { s.LogHdg = 270; }, 50, 270},
      {"vertical speed beyond the range is not limited", "vs",
       [](LogValues& s) { s.LogVS = -1000; }, -200, -1000},
      {"timer has no range", "timer", [](LogValues&) {}, kNone, 5},
      {"a name that is not a channel", "speed", [](LogValues& s) { s.LogIAS = 99; }, kNone, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Record(3, [](int i) { return i == 3 ? 5.0f : 1.0f; }, [&](LogValues& s, int i) {
      if (i == 3) r.sample(s);
    });
    LogMax.LogAlt = 3600;  // top 1000 x floor(4.6) = 4000
    LogMin.LogVS = -500;
    LogMax.LogVS = 500;
    const std::optional<double> y = LoggerY(3, r.channel, 0);
    if (std::isnan(r.y)) {
      EXPECT_FALSE(y.has_value());
    } else {
      ASSERT_TRUE(y.has_value());
      EXPECT_NEAR(*y, r.y, 1e-9);
    }
    EXPECT_EQ(LogLastValue, r.last);
  }
  // The timer copies the sample's time to the mark whatever the scale.
  LogMarkTime = 0;
  LoggerY(3, "timer", 2);
  EXPECT_EQ(LogMarkTime, 5);
}

TEST_F(Logger, RangesBeforeAnySampleGiveNoPosition) {
  LogData.assign(1, LogValues{});
  LogCursor = 0;
  LoggerMinMax(0);
  // Speeds and pitch start inverted: bottom 9990 above top -9990.
  EXPECT_FALSE(LoggerY(0, "ias", 0).has_value());
  EXPECT_FALSE(LoggerY(0, "pitch", 0).has_value());
  // N1 keeps 0..120; the start marker reads as 0.
  EXPECT_EQ(LoggerY(0, "n1", 0), -100);
  // An index outside the log reads 0 and is still placed.
  EXPECT_EQ(LoggerY(7, "n1", 0), -100);
}

TEST_F(Logger, ValueScalesByStyle) {
  struct Row {
    const char* name;
    const char* channel;
    int16_t style;
    std::function<void()> extremes;
    std::vector<std::string> labels;
  } rows[] = {
      {"vertical speed -500..800 in steps of 100", "vs", 1,
       [] { LogMax.LogVS = 800; },
       {"-500.0", "-400.0", "-300.0", "-200.0", "-100.0", "0.0", "100.0", "200.0", "300.0",
        "400.0", "500.0", "600.0", "700.0", "800.0"}},
      {"angle of attack: a step base above the range, one line", "aoa", 1, [] {}, {"-6.0"}},
      {"not a channel: one entry at 0", "speed", 1, [] {}, {"0.0"}},
      {"altitude labels without decimals, right-hand", "alt", 2,
       [] { LogMax.LogAlt = 3600; },
       {"-100", "400", "900", "1400", "1900", "2400", "2900", "3400", "3900"}},
      {"inverted pitch range draws nothing", "pitch", 3, [] {}, {}},
      {"style 4 draws nothing", "hdg", 4, [] {}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    LogData.assign(1, LogValues{});
    LogCursor = 0;
    LoggerMinMax(0);
    r.extremes();
    TextTraceLog.clear();
    EXPECT_FALSE(LoggerY(0, r.channel, r.style).has_value());
    EXPECT_EQ(Texts("glTextCenter"), r.labels);
  }
  // A range widened by an infinite sample ends instead of hanging.
  LogMin.LogIAS = 0;
  LogMax.LogIAS = std::numeric_limits<float>::infinity();
  TextTraceLog.clear();
  LoggerY(0, "ias", 1);
  LoggerScale("ias");
  EXPECT_LE(TextTraceLog.size(), 2000u);
}

TEST_F(Logger, SampleTimesMapOntoTheShownStretch) {
  Record(10, EverySecond);  // samples 2..11 at 1..10 s
  EXPECT_EQ(LoggerX(11), 200);
  EXPECT_EQ(LoggerX(6), 5.0f / 10 * 400 - 200);
  LogStart = 4;
  EXPECT_EQ(LoggerX(4), -200);
  EXPECT_EQ(LoggerX(11), 200);
  EXPECT_FALSE(LoggerX(12).has_value());

  // A newest sample without time takes the time of the one before.
  LogStart = 0;
  LogData[11].LogTime = 0;
  EXPECT_EQ(LoggerX(11), 200);
  EXPECT_EQ(LogData[11].LogTime, 9);

  // Of two samples within 1 unit of the cursor line, the later one wins.
  // 1000 samples 0.4 units apart: those at x -0.8 .. 0.8 all lie within 1.
  Record(1000, [](int i) { return (i - 1) * 0.05f; });
  LogMarkX = 0;
  LogMarkIndex = -1;
  for (int i = 2; i <= LogCursor; ++i) LoggerX(i);
  EXPECT_EQ(LogMarkIndex, 503);

  // No time span: no position.
  Record(1, [](int) { return 0.0f; });
  EXPECT_FALSE(LoggerX(2).has_value());
}

TEST_F(Logger, ExtremesWidenOverNewSamplesOnly) {
  Record(3, EverySecond, [](LogValues& s, int i) {
    s.LogIAS = 100.0f + static_cast<float>(i);
    s.LogAlt = 1000.0 * i;
    s.LogRadAlt = 50;
    s.LogVS = i == 3 ? -900 : 0;
  });
  EXPECT_EQ(LogMin.LogIAS, 102);
  EXPECT_EQ(LogMax.LogIAS, 104);
  EXPECT_EQ(LogMin.LogAlt, 0);  // the reset minimum never rises
  EXPECT_EQ(LogMax.LogAlt, 4000);
  EXPECT_EQ(LogMax.LogRadAlt, 50);
  EXPECT_EQ(LogMin.LogVS, -900);
  EXPECT_EQ(LogMax.LogN1, 120);  // the engines keep their fixed range

  // While paused the vertical speed is left; it is taken up once running.
  LogData.push_back(LogData[4]);
  LogData[5].LogVS = -2000;
  LogData[5].LogIAS = 50;
  LogCursor = 5;
  SimPauseState = 1;
  LoggerMinMax(1);
  EXPECT_EQ(LogMin.LogIAS, 50);
  EXPECT_EQ(LogMin.LogVS, -900);
  SimPauseState = 0;
  LoggerMinMax(1);
  EXPECT_EQ(LogMin.LogVS, -2000);

  // After a cut, the samples appended behind the new end are new.
  LogData.resize(3);
  LogCursor = 2;
  LoggerMinMax(1);
  LogData.push_back(LogData[2]);
  LogData[3].LogIAS = 300;
  LogCursor = 3;
  LoggerMinMax(1);
  EXPECT_EQ(LogMax.LogIAS, 300);
}

TEST_F(Logger, StretchesSetTheWindowAndTheTimeTicks) {
  struct Row {
    const char* name;
    const char* range;
    int samples;
    float (*time)(int);
    int32_t start;
    std::vector<std::string> labels;
  } rows[] = {
      {"60 SECONDS over a 30 s log", "60 SECONDS", 30, EverySecond, 1,
       {"0", "5", "10", "15", "20", "25", "30"}},
      {"COMPLETE to 300 s: labels every 30 s", "COMPLETE", 300, EverySecond, 0,
       {"0", "30", "60", "90", "120", "150", "180", "210", "240", "270", "300"}},
      {"LAST120 over a 200 s log", "LAST120", 200, EverySecond, 82,
       {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110", "120"}},
      {"COMPLETE of one sample at time 0: no ticks", "COMPLETE", 1, [](int) { return 0.0f; }, 0,
       {}},
      // Labels less than a second apart are written in tenths, none twice.
      {"a text without a number", "ALL", 30, EverySecond, 0,
       {"0", "0.2", "0.3", "0.5", "0.7", "0.8", "1"}},
      {"60 SECONDS over the 4 s that Home left", "60 SECONDS", 4, EverySecond, 1,
       {"0", "0.7", "1.3", "2", "2.7", "3.3", "4"}},
  };
  Slots({"TAS", "NONE", "NONE", "NONE", "NONE", "NONE"});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Record(r.samples, r.time);
    LogDataSet = r.range;
    TextTraceLog.clear();
    LoggerPage(0, 0);
    EXPECT_EQ(LogStart, r.start);
    EXPECT_EQ(TextsOfSize(10), r.labels);
  }
  // 300 s COMPLETE: minor ticks every 15 s, 21 of them, 5 units long.
  Record(300, EverySecond);
  LogDataSet = "COMPLETE";
  const auto fb = gl().CaptureFeedback([] { LoggerPage(0, 0); });
  int minor = 0;
  for (const Seg& s : LinesIn(fb, 0, 0.8f, 1))
    if (std::fabs(s.x1 - s.x2) < 0.1 && std::fabs(std::fabs(s.y1 - s.y2) - 5) < 0.1) ++minor;
  EXPECT_EQ(minor, 21);
}

TEST_F(Logger, CurvesStartAtTheWindowAndThinLongLogs) {
  Slots({"TAS", "NONE", "NONE", "NONE", "NONE", "NONE"});
  MouseGLX = 1000;  // cursor line at the far right, away from the curve
  auto curve = [&] {
    std::vector<Seg> out;
    for (const Seg& s : LinesIn(gl().CaptureFeedback([] { LoggerPage(0, 0); }), 0.9f, 0.9f, 0.9f))
      if (s.x1 >= -200.5) out.push_back(s);  // not the legend stroke
    return out;
  };

  // A 60 s window over a 30 s log: from element 1 on, first segment 3 to 4.
  Record(30, EverySecond);
  LogDataSet = "60 SECONDS";
  std::vector<Seg> segs = curve();
  ASSERT_EQ(segs.size(), 28u);
  EXPECT_NEAR(segs.front().x1, 2.0 / 30 * 400 - 200, 1.5);
  EXPECT_NEAR(segs.front().x2, 3.0 / 30 * 400 - 200, 1.5);

  // The whole of a 1000-sample log: Step 5, segments 2-7 ... 992-997.
  Record(1000, [](int i) { return static_cast<float>(i); });
  LogDataSet = "COMPLETE";
  segs = curve();
  ASSERT_EQ(segs.size(), 199u);
  EXPECT_NEAR(segs.front().x1, 2.0 / 1001 * 400 - 200, 1.5);
  EXPECT_NEAR(segs.front().x2, 7.0 / 1001 * 400 - 200, 1.5);
  EXPECT_NEAR(segs.back().x2, 997.0 / 1001 * 400 - 200, 1.5);

  // An hour's window at 8 samples a second is thinned to about 2,000
  // points, still reaching the newest sample's end of the graph.
  Record(40000, [](int i) { return (i - 1) / 8.0f; });
  LogDataSet = "3600 SECONDS";
  segs = curve();
  EXPECT_GT(LogStart, 0);
  EXPECT_NEAR(static_cast<double>(segs.size()), 2000, 100);
  EXPECT_NEAR(segs.front().x1, -200, 1.5);
  EXPECT_NEAR(segs.back().x2, 200, 1.5);
}

TEST_F(Logger, ReadOutAtTheCursorAndThePauseHint) {
  const std::string hint = " HOME - DELETE LOG UP TO CURSOR   END - DELETE LOG FROM CURSOR ON";
  struct Row {
    const char* name;
    int32_t markIndex;
    int16_t running;
    bool readout, hintShown;
  } rows[] = {
      {"paused: read-out and hint", 5, 0, true, true},
      {"recording: read-out, no hint", 5, 1, true, false},
      {"cursor on the newest sample: neither", 11, 0, false, false},
      {"the start marker (time of day) is no sample: neither", 0, 0, false, false},
  };
  Slots({"IAS", "NONE", "NONE", "NONE", "NONE", "NONE"});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Record(10, EverySecond, [](LogValues& s, int i) { s.LogIAS = i == 5 ? 0.5f : 120.0f; });
    LogDataSet = "COMPLETE";
    LoggerActive = r.running;
    // The line at -200, where no drawn sample lies: the index stays.
    LogMarkX = -200;
    MouseGLX = -1000;
    LogMarkIndex = r.markIndex;
    TextTraceLog.clear();
    LoggerPage(0, 0);
    EXPECT_EQ(Drew(" TIME "), r.readout);
    EXPECT_EQ(Drew(".5"), r.readout);  // below 1 without a leading zero
    EXPECT_EQ(Drew(hint), r.hintShown);
    EXPECT_EQ(KeyCallbacks().LogMarkTime().has_value(), r.readout);
  }
  // The end labels: name and newest value of each used slot.
  EXPECT_TRUE(Drew("IAS"));
  EXPECT_TRUE(Drew("120.0"));
}

TEST_F(Logger, CursorFollowsThePointerAndMarksASampleOfThisLog) {
  Slots({"IAS", "NONE", "NONE", "NONE", "NONE", "NONE"});
  // Drawn with Step 5: samples 2, 7, 12, ... at x -199.6, -197.6, ...
  Record(1000, [](int i) { return (i - 1) * 0.05f; });
  LogDataSet = "COMPLETE";
  LoggerActive = 0;
  MouseGLX = 12.5f;  // halves to even: 12
  LoggerPage(0, 0);
  EXPECT_EQ(LogMarkX, 12);
  MouseGLX = -999;
  LoggerPage(0, 0);
  EXPECT_EQ(LogMarkX, -200);

  // The mark found in one drawing is read out in the next.
  MouseGLX = 0;
  LoggerPage(0, 0);
  LoggerPage(0, 0);
  EXPECT_EQ(LogMarkIndex, 502);  // x 0.4
  ASSERT_TRUE(KeyCallbacks().LogMarkTime().has_value());
  EXPECT_FLOAT_EQ(static_cast<float>(*KeyCallbacks().LogMarkTime()), 501 * 0.05f);
  // Once the log changed, the old mark names no sample any more.
  LogData.resize(100);
  LogCursor = 99;
  EXPECT_FALSE(KeyCallbacks().LogMarkTime().has_value());
}

TEST_F(Logger, PageLabelsAndChannelDefaults) {
  struct Row {
    const char* name;
    std::array<const char*, 6> channels;
    int16_t running;
    std::array<const char*, 6> after;
  } rows[] = {
      {"all empty: IAS and five NONE", {"", "", "", "", "", ""}, 0,
       {"IAS", "NONE", "NONE", "NONE", "NONE", "NONE"}},
      {"channel 1 empty overwrites the rest", {"", "ALT", "", "", "", ""}, 0,
       {"IAS", "NONE", "NONE", "NONE", "NONE", "NONE"}},
      {"channel 1 set keeps the rest empty", {"TAS", "", "", "", "", ""}, 1,
       {"TAS", "", "", "", "", ""}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    for (int k = 0; k < 6; ++k) LogChannel[k + 1] = r.channels[k];
    LoggerActive = r.running;
    LogDataSet.clear();
    for (std::string& s : PageSlot) s.clear();
    LoggerSection();
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(LogChannel[k + 1], r.after[k]);
      EXPECT_EQ(PageSlot[3 + k], r.after[k]);
    }
    EXPECT_EQ(PageSlot[1], "RESET DATA");
    EXPECT_EQ(PageSlot[24], r.running ? "" : "EDIT DATA");
    EXPECT_EQ(PageSlot[23], r.running ? "PAUSE" : "START");
    EXPECT_EQ(PageSlot[45], "60 SECONDS");
    EXPECT_EQ(LogDataSet, "60 SECONDS");
    EXPECT_EQ(PageSlot[46], "SAVE LOG");
    EXPECT_EQ(PageSlot[68], "LOAD LOG");
    EXPECT_EQ(PageSlot[111], "SAMPLE TIME");
    EXPECT_EQ(PageSlot[112], "SAVE CSV LOG");
    EXPECT_TRUE(vt::test::GlHarness::IsList(kLoggerList));
  }
  LoggerPageClick("PAUSE", 23);
  EXPECT_EQ(LoggerActive, 0);
  LoggerPageClick("START", 23);
  EXPECT_EQ(LoggerActive, 1);
}

TEST_F(Logger, SavedLogLoadsBackEqualAndADamagedOneChangesNothing) {
  Record(20, EverySecond, [](LogValues& s, int i) {
    s.LogIAS = 100.0f + static_cast<float>(i);
    s.LogAlt = 50.0 * i;
  });
  const std::vector<LogValues> saved(LogData.begin(), LogData.begin() + LogCursor + 1);
  LoggerPageClick("SAVE LOG", 46);
  ASSERT_EQ(StatusText, "LOG SAVED AS log_100000.flg");
  LoggerPageClick("SAVE CSV LOG", 112);
  const std::string csv = folder_.read("log_100000.csv");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 20);  // header and the samples

  LoggerPageClick("RESET DATA", 1);
  EXPECT_EQ(LogCursor, 0);
  LoggerActive = 1;
  Choose("LOADLOG", LoadLogOptions(), 1);
  ASSERT_EQ(LogCursor, 21);
  EXPECT_EQ(std::vector<LogValues>(LogData.begin(), LogData.begin() + 22), saved);
  EXPECT_EQ(LogMax.LogIAS, 121);  // the extremes are those of the loaded log
  EXPECT_EQ(LoggerActive, 0);     // and recording stops

  // Sample times running backwards: the file is damaged, the log stays.
  std::string bytes = LogFileBytes();
  const float back = 3;
  std::memcpy(bytes.data() + 10 * sizeof(LogValues), &back, sizeof back);
  folder_.write("bad.flg", bytes);
  LogData.resize(5);
  LogCursor = 4;
  Choose("LOADLOG", "bad.flg&", 1);
  EXPECT_EQ(StatusText, "LOG DAMAGED");
  EXPECT_EQ(LogCursor, 4);
  EXPECT_EQ(LogData.size(), 5u);

  std::vector<LogValues> out;
  std::string why;
  EXPECT_FALSE(ParseLogFile(std::string(100, '\0'), out, why));
  std::string badStart(sizeof(LogValues), '\0');
  const float tomorrow = 90000;
  std::memcpy(badStart.data(), &tomorrow, sizeof tomorrow);
  EXPECT_FALSE(ParseLogFile(badStart, out, why));
}

// A SAVE CSV LOG stopped in mid-write leaves its hidden temporary file, and
// no later save has its name (each log gets a new one): the next start
// removes it, and so does the next save of any log into that folder; a
// look-alike of another program stays.
TEST_F(Logger, WhatAStoppedCsvSaveLeftGoesAtTheNextStartOrSave) {
  Record(20, EverySecond);
  struct Case {
    const char* name;
    void (*next)();
    bool logged;
  } cases[] = {
      {"next start", [] { RemoveLeftTemporariesOfSaves(); }, true},
      {"next SAVE LOG", [] { LoggerPageClick("SAVE LOG", 46); }, false},
  };
  const auto left = [](const vt_test::TempFolder& work) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(work.path()))
      if (e.path().filename().string().rfind(".log_095900.csv.tmp", 0) == 0)
        names.push_back(e.path().filename().string());
    return names;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vt_test::TempFolder work(/*enter=*/true);
    ASSERT_TRUE(vt_test::StoppedInMidWrite([] { SaveCsvLog("log_095900.csv"); }));
    ASSERT_EQ(left(work).size(), 1u);
    work.write(".log_095900.csv.tmp12345", "keep");  // five letters: not ours
    c.next();
    EXPECT_EQ(left(work), std::vector<std::string>{".log_095900.csv.tmp12345"});
    EXPECT_EQ(work.read("log_095900.csv"), "<missing>");
    const std::string log = work.read(RunLogFileName());
    EXPECT_EQ(log.find("log_095900.csv: 1 temporary file of an interrupted save removed") !=
                  std::string::npos,
              c.logged)
        << log;
  }
}

TEST_F(Logger, InstrumentSketches) {
  const auto cone = gl().CaptureFeedback([] { InstrElements(1); });
  const auto polys = vt::test::PolygonsOf(cone);
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_NEAR(polys[0].v[0].color.r, 0.2, 0.01);
  EXPECT_EQ(LinesIn(cone, 1, 0.8f, 1).size(), 5u);
  EXPECT_EQ(LinesIn(cone, 0.5f, 0.5f, 0.5f).size(), 2u);
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_NEAR(c[1], 0.8, 0.01);

  glColor3f(1, 1, 1);
  const auto runway = LinesIn(gl().CaptureFeedback([] { InstrElements(2); }), 1, 1, 1);
  int onRunway = 0;
  for (const Seg& s : runway)
    if (s.x1 >= 119 && s.x2 >= 119) ++onRunway;
  EXPECT_EQ(onRunway, 3 + 1 + 4 + 4);

  for (double kind : {0.0, 3.0, 4.0, 5.0})
    EXPECT_TRUE(gl().CaptureFeedback([&] { InstrElements(kind); }).empty()) << kind;
}

}  // namespace
