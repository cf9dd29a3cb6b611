// The Plot and Trace timers: their intervals through the event loop's
// timers, when the plot samples, the plot line broken at jumps and its ring
// wrap, the trace's own and traffic samples, the 30 s life of traffic dots
// (across midnight too), UnlimitedDots, the trace ring wrap and the trends.
#include <GL/gl.h>

#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/settings_state.h"
#include "app/map/flight_plot.h"
#include "app/gfx/list_numbers.h"
#include "app/map/map_timers.h"
#include "app/map/trace_dots.h"
#include "platform/clock.h"
#include "platform/timers.h"
#include "tests/map/traffic_test_support.h"
#include "app/core/sim_status_state.h"

namespace {

using layertest::SameColor;
using traffictest::Entry;
using vt::test::FeedbackItem;

class PlotTrace : public traffictest::TrafficTest {
 protected:
  void SetUp() override {
    TrafficTest::SetUp();
    FsConnected = true;
    MapLat = LastMapLat = AcftLat = 1;
    MapLon = LastMapLon = AcftLon = 2;
  }
  void TearDown() override {
    StopPlotAndTraceTimers();
    TrafficTest::TearDown();
  }
  // Points of a list in map units.
  std::vector<std::pair<double, double>> Points(unsigned list) {
    std::vector<std::pair<double, double>> out;
    for (const auto& it : Replay(list))
      if (it.kind == FeedbackItem::kPoint) out.emplace_back(MapX(it.v[0].x), MapY(it.v[0].y));
    return out;
  }
  bool HasPointAt(unsigned list, double lat, double lon) {
    for (const auto& [x, y] : Points(list))
      if (std::fabs(x - lon * 60) < 0.5 && std::fabs(y - lat * 60) < 0.5) return true;
    return false;
  }
};

TEST_F(PlotTrace, TimersStartAt2And6SecondsThenTick400msAnd15s) {
  FsConnected = false;
  StartPlotAndTraceTimers();
  const auto run = [](uint32_t ms) {
    plat::AdvanceVirtualMs(ms);
    plat::RunDueTimers();
  };
  EXPECT_EQ(PlotTimer().Interval(), 2000u);
  EXPECT_EQ(TraceTimer().Interval(), 6000u);
  run(2000);
  EXPECT_EQ(PlotTimer().Interval(), 400u);  // set on every tick, link up or down
  run(4000);
  EXPECT_EQ(TraceTimer().Interval(), 6000u);  // the link is down: kept
  FsConnected = true;
  run(6000);
  EXPECT_EQ(TraceTimer().Interval(), 15000u);
  EXPECT_EQ(TraceIndex, 1);  // the aircraft
  StopPlotAndTraceTimers();
  EXPECT_FALSE(PlotTimer().Enabled());
  EXPECT_FALSE(TraceTimer().Enabled());
}

TEST_F(PlotTrace, PlotSamplesOnlyAMovingRunningAircraftWithTheLinkUp) {
  const struct {
    const char* name;
    bool connected;
    double mapLat;
    double pause;
    bool moved;
    bool sampled;
    bool readOnThisLink = true;  // this link's poll has read the aircraft
  } rows[] = {
      {"moving", true, 1, 0, true, true},           {"standing still", true, 1, 0, false, false},
      {"paused, slewed", true, 1, 2, true, false},  {"link down", false, 1, 0, true, false},
      {"the map panned to latitude 0: the aircraft's plot goes on", true, 0, 0, true, true},
      {"a new link before its first poll has read the aircraft", true, 1, 0, true, false, false},
  };
  AcftTrueAlt = 4500;
  Plot_Timer();  // the first sample
  ASSERT_EQ(PlotIndex, 1);
  EXPECT_EQ(PlotAlt[1], 4500);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    FsConnected = r.connected;
    MapLat = r.mapLat;
    SimPauseState = r.pause;
    if (r.moved) AcftLat += 0.001;
    AircraftReadSession = r.readOnThisLink ? LinkSession : LinkSession - 1;
    const int32_t before = PlotIndex;
    glDeleteLists(kPlotLineList, 1);
    Plot_Timer();
    EXPECT_EQ(PlotIndex, before + (r.sampled ? 1 : 0));
    EXPECT_EQ(glIsList(kPlotLineList) == GL_TRUE, r.sampled);
    if (r.sampled) {
      EXPECT_EQ(PlotLat[static_cast<size_t>(PlotIndex)], AcftLat);
    }
  }
}

TEST_F(PlotTrace, PlotLineBreaksAtAJumpAndTakesTheWorldColour) {
  const double lats[] = {1.00, 1.01, 1.02, 1.08, 1.09, 1.10};  // 0.06 jump before the 4th
  for (bool world : {false, true}) {
    SCOPED_TRACE(world ? "world background" : "default background");
    ClearPlotRing();
    BackGroundWorld = world;
    for (double lat : lats) {
      AcftLat = lat;
      Plot_Timer();
    }
    ViewAt(1.05, 2, 10);
    const auto segs = Segments(Replay(kPlotLineList));
    ASSERT_EQ(segs.size(), 2u);  // 1.01-1.02 and 1.09-1.10; the first sample is never a vertex
    EXPECT_NEAR(segs[0].y1, 1.01 * 60, 0.01);
    EXPECT_NEAR(segs[0].y2, 1.02 * 60, 0.01);
    EXPECT_NEAR(segs[1].y1, 1.09 * 60, 0.01);
    EXPECT_NEAR(segs[1].y2, 1.10 * 60, 0.01);
    EXPECT_TRUE(SameColor(segs[0].color, 0.3f, world ? 0.9f : 0.7f, world ? 0.9f : 0.7f));
  }
}

TEST_F(PlotTrace, PlotRingWrapsAfter5000AndStartsAfresh) {
  // A straight track in samples 1 to 4999, as 4999 ticks would leave it.
  PlotLat.assign(5000, 0.0);
  PlotLon.assign(5000, 2.0);
  PlotAlt.assign(5000, 0.0);
  for (int i = 1; i <= 4999; ++i) PlotLat[static_cast<size_t>(i)] = 1 + i * 1e-4;
  PlotIndex = 4999;
  AcftLat = PlotLat[4999];
  ViewAt(1.25, 2, 40);
  AcftLat += 1e-4;
  Plot_Timer();
  EXPECT_EQ(PlotIndex, 5000);
  EXPECT_EQ(Segments(Replay(kPlotLineList)).size(), 4998u);
  AcftLat += 1e-4;
  Plot_Timer();
  EXPECT_EQ(PlotIndex, 1);
  EXPECT_TRUE(Segments(Replay(kPlotLineList)).empty());
  AcftLat += 1e-4;
  Plot_Timer();
  AcftLat += 1e-4;
  Plot_Timer();
  EXPECT_EQ(PlotIndex, 3);
  EXPECT_EQ(Segments(Replay(kPlotLineList)).size(), 1u);  // samples 2 and 3
}

TEST_F(PlotTrace, TraceTakesTheAircraftAndEveryTrafficEntry) {
  // The map is panned away (its centre stays at 1 N 2 E): the trace
  // follows the aircraft as read, not where the map looks.
  AcftLat = 1.25;
  AcftTrueAlt = 7000;
  Traffic.push_back(Entry(1, 1.5, 2.5, 5000, 250, Now()));
  Traffic.push_back(Entry(0, 0.5, 1.5, 5000, 250, Now() - 300));  // freed long ago
  Trace_Timer();
  ASSERT_EQ(TraceIndex, 3);
  EXPECT_EQ(TraceLat[1], 1.25);
  EXPECT_EQ(TraceLon[1], 2);
  EXPECT_EQ(TraceAlt[1], 7000);
  EXPECT_EQ(TraceTime[1], 0);
  EXPECT_EQ(TraceLat[2], 1.5);
  EXPECT_EQ(TraceTime[2], Now());
  EXPECT_EQ(TraceAlt[2], 0);  // traffic samples leave the altitude
  EXPECT_EQ(TraceLon[3], 1.5);
  ViewAt(1, 2, 120);
  EXPECT_EQ(Points(kTraceDotsList).size(), 3u);
  EXPECT_TRUE(HasPointAt(kTraceDotsList, 0.5, 1.5));
  for (const auto& it : Replay(kTraceDotsList))
    if (it.kind == FeedbackItem::kPoint) {
      EXPECT_TRUE(SameColor(it.v[0].color, 1, 1, 0));
    }
  glCallList(kTraceDotsList);
  EXPECT_EQ(vt::test::GlFloat(GL_POINT_SIZE), 2.0f);

  // The newest sample is traffic, not the aircraft: the own position is
  // taken again although it has not changed.
  plat::AdvanceVirtualMs(15000);
  Trace_Timer();
  EXPECT_EQ(TraceIndex, 6);
  // Without traffic an aircraft that has not moved adds nothing.
  Traffic.assign(1, TrafficRecord{});
  plat::AdvanceVirtualMs(15000);
  Trace_Timer();
  EXPECT_EQ(TraceIndex, 7);
  plat::AdvanceVirtualMs(15000);
  Trace_Timer();
  EXPECT_EQ(TraceIndex, 7);
}

TEST_F(PlotTrace, TrafficDotsLast30SecondsUnlessUnlimited) {
  ViewAt(1, 2, 120);
  for (bool unlimited : {false, true}) {
    SCOPED_TRACE(unlimited ? "UnlimitedDots" : "limited");
    ClearTraceRing();
    UnlimitedDots = unlimited;
    Traffic.assign(1, TrafficRecord{});
    Traffic.push_back(Entry(1, 1.5, 2.5, 5000, 250, Now()));
    Trace_Timer();
    Traffic.assign(1, TrafficRecord{});                  // no later samples of it
    const bool shown[] = {true, true, true, unlimited};  // 15, 30, 45 (emptied), 60 s old
    for (bool want : shown) {
      plat::AdvanceVirtualMs(15000);
      Trace_Timer();
      EXPECT_EQ(HasPointAt(kTraceDotsList, 1.5, 2.5), want);
    }
  }
}

TEST_F(PlotTrace, AfterMidnightEarlierTrafficDotsAreOld) {
  plat::SetVirtualClock({2026, 3, 1, 23, 59, 50, 0});
  Traffic.push_back(Entry(1, 1.5, 2.5, 5000, 250, Now()));
  Trace_Timer();
  Traffic.assign(1, TrafficRecord{});
  plat::AdvanceVirtualMs(15000);  // 00:00:05
  Trace_Timer();
  EXPECT_EQ(TraceLon[2], 0);  // drawn once more, then emptied
}

TEST_F(PlotTrace, TraceRingWrapsAfter500UnlessUnlimited) {
  for (bool unlimited : {false, true}) {
    SCOPED_TRACE(unlimited ? "UnlimitedDots" : "limited");
    ClearTraceRing();
    UnlimitedDots = unlimited;
    TraceIndex = 499;
    Traffic.assign(1, TrafficRecord{});
    for (int k = 1; k <= 3; ++k) Traffic.push_back(Entry(k, 1 + k * 0.1, 2, 5000, 250, Now()));
    Trace_Timer();  // the centre and three aircraft
    EXPECT_EQ(TraceIndex, unlimited ? 503 : 3);
    EXPECT_DOUBLE_EQ(TraceLat[unlimited ? 503u : 3u], 1.3);
    EXPECT_EQ(TraceLon[500], 2);  // the centre at 500
  }
}

TEST_F(PlotTrace, TrendsJoinTheDotsForAircraftEverSeen) {
  MapLat = LastMapLat = AcftLat = 0.001;
  MapLon = LastMapLon = AcftLon = 0;
  AcftTAS = 300;
  // Head on, 60 NM north: the trend ends with a line; a copy never seen
  // (LastSeen 0) gets none.
  TrafficRecord e = Entry(1, 1.0, 0, 5000, 300, Now());
  e.Heading = 180;
  Traffic.push_back(e);
  e.Id = 2;
  e.LastSeen = 0;
  Traffic.push_back(e);
  ViewAt(0.5, 0, 120);
  for (bool trends : {false, true}) {
    SCOPED_TRACE(trends ? "trends on" : "trends off");
    ShowTrafficTrend = trends;
    Trace_Timer();
    int lines = 0;
    for (const auto& s : Segments(Replay(kTraceDotsList)))
      if (SameColor(s.color, 0.7f, 0.7f, 1)) ++lines;
    EXPECT_EQ(lines, trends ? 1 : 0);
  }
}

}  // namespace
