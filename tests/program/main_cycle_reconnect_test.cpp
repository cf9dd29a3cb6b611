// An interface module that stops, hangs or restarts: the cycles go on, the
// link comes back by itself ("connected to fs" again), and a command staged
// for the poll before the failure does not reach the simulator connected
// after it (it may hold another flight).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "tests/program/main_cycle_env.h"
#include "app/core/aircraft_state.h"
#include "platform/timers.h"
#include "tests/support/never_accepting.h"

namespace {

using vt_test::MainCycle;
using vt_test::NeverAccepting;
using vt_test::StandinFixture;

void SeedAircraft(StandinFixture& sim) {
  auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * 4294967296.0)); };
  sim.SeedValue<int64_t>(0x0560, fixed(51.5 * 10001750.0 / 90.0));
  sim.SeedValue<int64_t>(0x0568, fixed(7.25 * 4294967296.0 / 360.0));
}

struct Outage {
  const char* name;
  std::function<void(StandinFixture&)> fail;     // while connected
  std::function<void(StandinFixture&)> recover;  // a few seconds later
  const char* reason;                            // in the run log's line
};

const Outage kOutages[] = {
    {"the interface module stops and comes back", [](StandinFixture& s) { s.Stop(); },
     [](StandinFixture& s) { s.Start(); }, "server gone"},
    {"it hangs in one exchange", [](StandinFixture& s) { s.Fault("timeout 1"); },
     [](StandinFixture&) {}, "time-out (500 ms)"},
    {"it restarts, dropping its connections", [](StandinFixture& s) { s.DropConnections(); },
     [](StandinFixture&) {}, "server gone"},
    {"it answers with a failure", [](StandinFixture& s) { s.Fault("reply 0"); },
     [](StandinFixture&) {}, "reply 0"},
};

TEST_F(MainCycle, TheLinkComesBackAfterAnOutage) {
  VT_REQUIRE_EXPORTS("fsReadData");
  SeedAircraft(sim_);
  for (const auto& o : kOutages) {
    SCOPED_TRACE(o.name);
    ASSERT_TRUE(RunUntilConnected(1, 12000));
    size_t before = LogLinesEnding(" connected to fs").size();
    const std::string lost = std::string(" link to fs lost: ") + o.reason;
    size_t lostBefore = LogLinesEnding(lost).size();
    RunFor(1000);
    o.fail(sim_);
    CycleTrace.clear();
    RunFor(3000);
    EXPECT_FALSE(FsConnected);
    EXPECT_EQ(CountSteps("poll failed"), 1u);
    // Said once, with its reason, however many cycles find the link down.
    EXPECT_EQ(LogLinesEnding(lost).size(), lostBefore + 1);
    EXPECT_EQ(AcftLat, 45.0);  // the place holder while the link is down
    o.recover(sim_);
    ASSERT_TRUE(RunUntilConnected(before + 1, 30000));
    EXPECT_EQ(LogLinesEnding(" connected to fs").size(), before + 1);
    EXPECT_EQ(LogLinesEnding(lost).size(), lostBefore + 1);
    // The cycles never stopped, and the aircraft is back on the map.
    EXPECT_GT(CountSteps("start"), 300u);
    RunFor(100);
    EXPECT_NEAR(AcftLat, 51.5, 1e-7);
    EXPECT_NEAR(AcftLon, 7.25, 1e-7);
    EXPECT_TRUE(GpsTimer().Enabled());
  }
}

TEST_F(MainCycle, ACommandStagedBeforeAFailedPollIsNotSentAfterReconnecting) {
  VT_REQUIRE_EXPORTS("fsReadData", "setAPHdg");
  SeedAircraft(sim_);
  for (const auto& o : kOutages) {
    SCOPED_TRACE(o.name);
    ASSERT_TRUE(RunUntilConnected(1, 12000));
    size_t before = LogLinesEnding(" connected to fs").size();
    GpsTimer().SetEnabled(false);  // one cycle by hand
    o.fail(sim_);
    ASSERT_EQ(zq::setAPHdg(90.0), 0);  // staged for the next poll, which fails
    CycleTrace.clear();
    GPS_Timer();
    ASSERT_TRUE(Has(Cycles().back(), "poll failed"));
    // Whatever a failed exchange may have applied is wiped: only a resend
    // after the reconnection could bring the heading back.
    sim_.SeedValue<uint32_t>(0x07CC, 0);
    o.recover(sim_);
    GpsTimer().SetEnabled(true);
    ASSERT_TRUE(RunUntilConnected(before + 1, 30000));
    RunFor(100);
    EXPECT_EQ(sim_.ReadValue<uint32_t>(0x07CC), 0u);
  }
}

// Releases the server when the test has not come back within the limit (real
// time): a guard that turns a hang into a failure, never a measurement.
class HangGuard {
 public:
  HangGuard(std::chrono::seconds limit, std::function<void()> release)
      : thread_([this, limit, release] {
          std::unique_lock<std::mutex> lock(m_);
          if (!cv_.wait_for(lock, limit, [this] { return done_; })) {
            fired_ = true;
            release();
          }
        }) {}
  // True when the guard had to release the server.
  bool Finish() {
    {
      std::lock_guard<std::mutex> lock(m_);
      done_ = true;
    }
    cv_.notify_all();
    thread_.join();
    return fired_;
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool done_ = false;
  std::atomic<bool> fired_{false};
  std::thread thread_;
};

TEST_F(MainCycle, AServerThatNeverAcceptsHoldsUpNeitherTheCyclesNorTheTimers) {
  sim_.Stop();
  NeverAccepting server(sim_.runtimeDir() + "/UIPCMAIN");
  ASSERT_TRUE(server.full());
  uint32_t lastProbe = 0;
  plat::UiTimer probe("Probe", 50, true, [&] { lastProbe = plat::TickMs(); });
  HangGuard guard(std::chrono::seconds(20), [&] { server.Release(); });
  RunFor(25000);  // the first cycle takes the time; attempts follow at 10 s and 20 s
  const bool hung = guard.Finish();
  EXPECT_FALSE(hung) << "a connection attempt waited for the server";
  EXPECT_EQ(CountSteps("connect"), 2u);
  EXPECT_FALSE(FsConnected);
  // The other timers still fire after the attempts, on time.
  EXPECT_GE(lastProbe + 50, plat::TickMs());
}

// A simulator that listens but never accepts is not "no simulator running":
// said once, with the endpoint, in the run log and on stderr.
TEST_F(MainCycle, AServerThatNeverAcceptsIsSaidOnceWithItsEndpoint) {
  sim_.Stop();
  const std::string endpoint = sim_.runtimeDir() + "/UIPCMAIN";
  NeverAccepting server(endpoint);
  ASSERT_TRUE(server.full());
  testing::internal::CaptureStderr();
  RunFor(45000);  // several connect attempts
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string said = "cannot connect to fs: " + endpoint + " listens but does not answer";
  EXPECT_EQ(LogLinesEnding(" " + said).size(), 1u);
  EXPECT_NE(err.find(said), std::string::npos) << err;
  EXPECT_EQ(err.find(said), err.rfind(said)) << err;
}

// A meeting folder the link may not use (others may write into it, so anyone
// could stand in for the simulator): the reason is said once, with the
// folder, in the run log and on stderr, however many attempts find it.
TEST_F(MainCycle, ARefusedMeetingFolderIsSaidOnceWithTheFolderAndTheReason) {
  sim_.Stop();
  const std::string dir = sim_.runtimeDir();
  ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
  testing::internal::CaptureStderr();
  RunFor(45000);  // several connect attempts
  const std::string err = testing::internal::GetCapturedStderr();
  chmod(dir.c_str(), 0700);
  const std::string said =
      "cannot connect to fs: IPC folder " + dir + " may be written by others (mode 0777)";
  EXPECT_EQ(LogLinesEnding(" " + said).size(), 1u);
  EXPECT_NE(err.find(said), std::string::npos) << err;
  EXPECT_EQ(err.find(said), err.rfind(said)) << err;
}

}  // namespace
