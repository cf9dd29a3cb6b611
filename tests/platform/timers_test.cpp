#include "platform/timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"

namespace {

// Advances virtual time in small steps, running due timers after each,
// and records the millisecond at which each timer fired.
class TimerTest : public ::testing::Test {
 public:
  void SetUp() override { plat::SetVirtualClock({2026, 5, 1, 12, 0, 0, 0}); }
  void TearDown() override { plat::SetRealClock(); }

  void RunFor(uint32_t ms, uint32_t step = 1) {
    for (uint32_t t = 0; t < ms; t += step) {
      plat::AdvanceVirtualMs(step);
      plat::RunDueTimers();
    }
  }
  std::function<void()> Record(const std::string& name) {
    return [this, name] { log.push_back(name + "@" + std::to_string(plat::TickMs())); };
  }
  std::vector<std::string> log;
};

using V = std::vector<std::string>;

TEST_F(TimerTest, IntervalsEnableAndRestart) {
  struct Case {
    const char* name;
    std::function<void(plat::UiTimer&, TimerTest&)> run;
    V fired;
  } cases[] = {
      {"periodic", [](plat::UiTimer&, TimerTest& f) { f.RunFor(1600); },
       V{"t@500", "t@1000", "t@1500"}},
      {"disabled never fires",
       [](plat::UiTimer& t, TimerTest& f) {
         t.SetEnabled(false);
         f.RunFor(1200);
       },
       V{}},
      {"setting the interval restarts the count",
       [](plat::UiTimer& t, TimerTest& f) {
         f.RunFor(400);
         t.SetInterval(500);  // same value, still a restart
         f.RunFor(1000);
       },
       V{"t@900", "t@1400"}},
      {"a new interval counts from when it was set",
       [](plat::UiTimer& t, TimerTest& f) {
         f.RunFor(300);
         t.SetInterval(200);
         f.RunFor(450);
       },
       V{"t@500", "t@700"}},
      {"enabling a disabled timer restarts the count",
       [](plat::UiTimer& t, TimerTest& f) {
         f.RunFor(450);
         t.SetEnabled(false);
         f.RunFor(100);
         t.SetEnabled(true);
         f.RunFor(600);
       },
       V{"t@1050"}},
      {"enabling an enabled timer changes nothing",
       [](plat::UiTimer& t, TimerTest& f) {
         f.RunFor(450);
         t.SetEnabled(true);
         f.RunFor(100);
       },
       V{"t@500"}},
      {"interval 0 stops it",
       [](plat::UiTimer& t, TimerTest& f) {
         t.SetInterval(0);
         f.RunFor(1000);
       },
       V{}},
      {"missed ticks are not made up",
       [](plat::UiTimer&, TimerTest& f) {
         plat::AdvanceVirtualMs(1700);  // the UI thread was busy
         plat::RunDueTimers();
         plat::RunDueTimers();
         f.RunFor(400);
       },
       V{"t@1700", "t@2000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::SetVirtualClock({2026, 5, 1, 12, 0, 0, 0});
    log.clear();
    plat::UiTimer t("Blink", 500, true, Record("t"));
    c.run(t, *this);
    EXPECT_EQ(log, c.fired);
  }
}

// The main cycle's pattern: the handler disables its timer, re-arms the
// interval and enables it again at its end, so the next tick counts from
// the end of the cycle; a handler that pumps events is not re-entered.
TEST_F(TimerTest, HandlerRearmingItselfCountsFromItsEnd) {
  plat::UiTimer* self = nullptr;
  int depth = 0, maxDepth = 0;
  plat::UiTimer gps("GPS", 15, true, [&] {
    self->SetEnabled(false);
    log.push_back("gps@" + std::to_string(plat::TickMs()));
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    plat::AdvanceVirtualMs(10);  // the cycle's own work
    self->SetEnabled(true);     // still inside the handler: no nested tick
    plat::RunDueTimers();
    self->SetInterval(15);
    --depth;
  });
  self = &gps;
  while (plat::TickMs() < 70) {
    plat::AdvanceVirtualMs(1);
    plat::RunDueTimers();
  }
  EXPECT_EQ(log, (V{"gps@15", "gps@40", "gps@65"}));
  EXPECT_EQ(maxDepth, 1);
}

TEST_F(TimerTest, OrderNextDueAndRemoval) {
  auto plot = std::make_unique<plat::UiTimer>("Plot", 2000, true, Record("plot"));
  plat::UiTimer trace("Trace", 6000, true, Record("trace"));
  plat::UiTimer track("Track", 1000, false, Record("track"));
  EXPECT_EQ(plat::MsUntilNextTimer(), 2000u);
  plat::UiTimer killer("Killer", 2000, true, [&] { plot.reset(); });
  EXPECT_EQ(trace.Name(), "Trace");
  RunFor(6000, 1000);
  // Plot fired once at 2000 before Killer (created later) removed it.
  EXPECT_EQ(log, (V{"plot@2000", "trace@6000"}));
  EXPECT_EQ(plat::MsUntilNextTimer(), 2000u);  // Killer again at 8000
  killer.SetEnabled(false);
  EXPECT_EQ(plat::MsUntilNextTimer(), 6000u);
  trace.SetEnabled(false);
  EXPECT_FALSE(plat::MsUntilNextTimer().has_value());
}

}  // namespace
