// Flight logger sampling: where samples land, what each field holds (with
// the engine and angle values fetched from the stand-in), when no sample is
// taken, the rate, and sample times across a pause and across midnight.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "app/core/flight_logger.h"
#include "app/core/map_frame_state.h"
#include "tests/support/absorbed.h"
#include "tests/core/core_tasks_env.h"

namespace {

using vt_test::CoreTasks;

class FlightLogger : public CoreTasks {
 protected:
  void SetUp() override {
    CoreTasks::SetUp();
    ConnectNow();
    LoggerActive = 1;
    // The aircraft as the poll read it, the map following it.
    AcftLat = MapLat = 51.5;
    AcftLon = MapLon = -0.5;
  }
  // A sample pass, then one poll (which fetches what the getters asked
  // for), then 200 ms: the next pass is due.
  void SampleAndPoll() {
    FlightLoggerSample();
    Poll();
    Advance(200);
  }
};

TEST_F(FlightLogger, FirstSampleOfANewLogLandsAtIndexTwo) {
  const float start = plat::SecondsSinceMidnight();
  FlightLoggerSample();
  ASSERT_EQ(LogCursor, 2);
  ASSERT_EQ(LogData.size(), 3u);
  EXPECT_EQ(LogData[0].LogTime, start);
  const LogValues zero{};
  EXPECT_EQ(std::memcmp(&LogData[1], &zero, sizeof(LogValues)), 0) << "element 1 stays zero";
  EXPECT_EQ(LogData[2].LogLat, 51.5);
  EXPECT_EQ(LogData[2].LogTime, 0.0f);
  EXPECT_EQ(LoggerRate, 8.0f) << "8 samples a second until a rate is chosen";
}

TEST_F(FlightLogger, FieldsFromTheAircraftStateAndTheStandIn) {
  sim_.SeedValue<uint16_t>(0x0898, 9830);   // engine 1 N1: 60.0 %
  sim_.SeedValue<uint16_t>(0x0896, 14745);  // engine 1 N2: 90.0 %
  sim_.SeedValue<uint16_t>(0x0930, 8192);   // engine 2 N1: 50.0 %
  sim_.SeedValue<double>(0x2ED0, 0.1);      // incidence, radians
  sim_.SeedValue<uint16_t>(0x11BA, 65000);  // load-factor word, read unsigned
  AcftIAS = 140;
  AcftTAS = 160;
  AcftAlt = 5000.25;
  AcftVS = -700.5;  // halves to even: -700
  AcftPitch = 2.5;
  AcftBank = -10;
  AcftHdg = -89;  // the link's heading (true plus variation): logged as 271
  AcftRadAlt = 4900;
  AcftThrottle = 110;  // above 105: logged as -1
  ApSpeed = 250;
  ApVS = 1500;
  ApAltitude = 7000;
  Control2 = 100;
  Control3 = -200;
  Control4 = 300;
  Control5 = -400;
  Control6 = 70000;  // 32-bit field
  Control7 = 16383;
  // The map moved away from the aircraft: the position is the aircraft's.
  MapPanned = true;
  MapLat = 52.25;
  MapLon = 0.75;
  SampleAndPoll();  // the getters ask; the poll fetches
  Control1 = 40000;  // beyond 16 bits: LogFlaps stays 0, the rest is filled
  {
    ExpectAbsorbed overflow(1);
    FlightLoggerSample();
  }
  ASSERT_EQ(LogCursor, 3);
  const LogValues& s = LogData[3];
  EXPECT_NEAR(s.LogN1, 60.0, 0.01);
  EXPECT_NEAR(s.LogN2, 90.0, 0.01);
  EXPECT_NEAR(s.LogN1b, 50.0, 0.01);
  EXPECT_NEAR(s.LogAoA, 5.7296, 1e-3);
  EXPECT_NEAR(s.LogG, -0.8576, 1e-4);
  EXPECT_EQ(AngleOut4, 65000 - 65536) << "the shared word is made signed too";
  EXPECT_EQ(s.LogThrottle, -1.0f);
  EXPECT_EQ(AcftThrottle, -1.0) << "for the rest of the cycle";
  EXPECT_EQ(s.LogIAS, 140.0f);
  EXPECT_EQ(s.LogTAS, 160.0f);
  EXPECT_EQ(s.LogAlt, 5000.25);
  EXPECT_EQ(s.LogVS, -700);
  EXPECT_EQ(s.LogPitch, 2.5f);
  EXPECT_EQ(s.LogBank, -10.0f);
  EXPECT_EQ(s.LogHdg, 271.0f);
  EXPECT_EQ(s.LogRadAlt, 4900.0f);
  EXPECT_EQ(s.LogApSpeed, 250.0f);
  EXPECT_EQ(s.LogApVS, 1500);
  EXPECT_EQ(s.LogApAlt, 7000);
  EXPECT_EQ(s.LogFlaps, 0) << "an overflowing field is left 0";
  EXPECT_EQ(s.LogSpoiler, 100);
  EXPECT_EQ(s.LogElevator, -200);
  EXPECT_EQ(s.LogAileron, 300);
  EXPECT_EQ(s.LogRudder, -400);
  EXPECT_EQ(s.LogTrim, 70000);
  EXPECT_EQ(s.LogGear, 16383);
  EXPECT_EQ(s.LogLat, 51.5);
  EXPECT_EQ(s.LogLon, -0.5);
  EXPECT_NEAR(s.LogTime, 0.2, 1e-3);
}

TEST_F(FlightLogger, AngleOfAttackAndLoadFactorConversions) {
  struct Row {
    const char* name;
    double incidence;
    float aoa;
  } rows[] = {
      {"0.6 rad (34.4 degrees) is logged as 0, not 30", 0.6, 0.0f},
      {"-0.2 rad (-11.5 degrees) is raised to -5", -0.2, -5.0f},
      {"30 degrees stays", 30 * 3.14159265358979 / 180, 30.0f},
      {"0.1 rad", 0.1, 5.729578f},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(LoggedAngleOfAttack(r.incidence), r.aoa, 1e-4);
  }
  EXPECT_EQ(SignedGWord(65000), 65000 - 65536);
  EXPECT_EQ(SignedGWord(30000), 30000) << "30000 itself stays";
  EXPECT_EQ(SignedGWord(625), 625);
}

// The link's heading is the true heading plus the variation; the log keeps
// it in 0 up to 360, as the map shows it.
TEST_F(FlightLogger, HeadingsAreLoggedIn0To360) {
  struct Row {
    const char* name;
    float link, logged;
  } rows[] = {
      {"true 000 at 23.2 E", -23.2f, 336.8f},
      {"true 355 at 17.3 W", 372.3f, 12.3f},
      {"a full turn below", -360.0f, 0.0f},
      {"360 itself", 360.0f, 0.0f},
      {"two turns on", 725.0f, 5.0f},
      {"a sliver below 0 (360 in single precision)", -1e-6f, 0.0f},
      {"in range stays", 271.0f, 271.0f},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const float h = LoggedHeading(r.link);
    EXPECT_NEAR(h, r.logged, 1e-4);
    EXPECT_GE(h, 0.0f);
    EXPECT_LT(h, 360.0f);
  }
  EXPECT_TRUE(std::isnan(LoggedHeading(std::nanf(""))));
}

TEST_F(FlightLogger, OnTheGroundTheAngleOfAttackIsZero) {
  sim_.SeedValue<double>(0x2ED0, 0.1);
  SampleAndPoll();
  OnGround = true;
  FlightLoggerSample();
  EXPECT_EQ(LogData[LogCursor].LogAoA, 0.0f);
  EXPECT_EQ(AngleOut2, 0.0);
}

TEST_F(FlightLogger, RunningExtremesOfSpeedAltitudeAndVerticalSpeed) {
  AcftIAS = 140;
  AcftAlt = 3000;
  AcftVS = 800;
  SampleAndPoll();
  AcftIAS = 120;
  AcftAlt = 3500;
  AcftVS = -600;
  FlightLoggerSample();
  EXPECT_LE(LogMin.LogIAS, 120.0f);
  EXPECT_GE(LogMax.LogIAS, 140.0f);
  EXPECT_GE(LogMax.LogAlt, 3500.0);
  EXPECT_LE(LogMin.LogVS, -600);
  EXPECT_GE(LogMax.LogVS, 800);
}

TEST_F(FlightLogger, LoggerMinMaxIsResetForANewLogAndWidenedBeforeEachFurtherSample) {
  std::vector<int16_t> modes;
  CycleCallbacks().LoggerMinMax = [&](int16_t mode) { modes.push_back(mode); };
  for (int i = 0; i < 3; ++i) SampleAndPoll();
  EXPECT_EQ(modes, (std::vector<int16_t>{0, 1, 1}));
}

TEST_F(FlightLogger, NoSampleWhileStoppedPausedUnplacedOrUnlinked) {
  struct Row {
    const char* name;
    void (*set)();
  } rows[] = {
      {"logger stopped", [] { LoggerActive = 0; }},
      {"simulator paused", [] { SimPauseState = 2; }},
      {"simulator slewing", [] { SimPauseState = 1; }},
      {"aircraft's latitude exactly 0 (none read)", [] { AcftLat = 0; }},
      {"link down", [] { FsConnected = false; }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    LoggerActive = 1;
    SimPauseState = 0;
    AcftLat = 51.5;
    FsConnected = true;
    LogCursor = 0;
    LogData.assign(1, LogValues{});
    r.set();
    Advance(200);
    FlightLoggerSample();
    EXPECT_EQ(LogCursor, 0);
    EXPECT_EQ(LogData.size(), 1u);
  }
}

// The rate the logger's list chose spaces the samples (8 a second from the
// start); a cycle slower than the rate still takes one sample a cycle.
TEST_F(FlightLogger, SamplesFollowTheChosenRateAtMostOneACycle) {
  struct Row {
    const char* name;
    float rate;     // samples per second
    int cycleMs;    // main-cycle period
    int samples;    // in 4 s
    float spacing;  // seconds between samples, at least
  };
  const Row rows[] = {
      {"8 a second, as at start", 8, 15, 31, 0.125f},
      {"1 a second chosen", 1, 15, 4, 1.0f},
      {"5 a second chosen", 5, 15, 19, 0.2f},
      {"0.5 a second chosen", 0.5f, 15, 2, 2.0f},
      {"8 a second, 300 ms cycles: one a cycle", 8, 300, 14, 0.3f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    LogData.assign(1, LogValues{});
    LogCursor = 0;
    LastLogSample = 0;
    LoggerRate = r.rate;  // as the SAMPLE TIME list sets it
    for (int t = 0; t < 4000; t += r.cycleMs) {
      FlightLoggerSample();
      Advance(r.cycleMs);
    }
    EXPECT_NEAR(LogCursor - 1, r.samples, 1);
    for (int i = 3; i <= LogCursor; ++i) {
      EXPECT_GE(LogData[i].LogTime - LogData[i - 1].LogTime, r.spacing - 0.001f) << i;
      EXPECT_LE(LogData[i].LogTime - LogData[i - 1].LogTime, r.spacing + r.cycleMs / 1000.0f) << i;
    }
  }
}

TEST_F(FlightLogger, TheFirstSampleAfterAPauseCarriesThePausedTime) {
  FlightLoggerSample();
  SimPauseState = 2;
  for (int i = 0; i < 50; ++i) {  // 10 s paused
    Advance(200);
    FlightLoggerSample();
  }
  EXPECT_EQ(LogCursor, 2);
  SimPauseState = 0;
  Advance(200);
  FlightLoggerSample();
  ASSERT_EQ(LogCursor, 3);
  EXPECT_NEAR(LogData[3].LogTime, 10.2, 1e-3);
}

class FlightLoggerAtMidnight : public FlightLogger {
  plat::LocalTime StartTime() override { return {2026, 3, 2, 23, 59, 59, 500}; }
};

TEST_F(FlightLoggerAtMidnight, SampleTimesKeepRisingPastMidnight) {
  FlightLoggerSample();
  Advance(1000);  // 00:00:00.5
  FlightLoggerSample();
  ASSERT_EQ(LogCursor, 3);
  EXPECT_NEAR(LogData[3].LogTime, 1.0, 1e-3);
  EXPECT_NEAR(LogData[0].LogTime, 86399.5, 1e-2) << "the start stays a time of day";
}

TEST_F(FlightLogger, ALogLoadedFromAFileIsContinuedOnTheTimeOfDay) {
  // A log whose start was not taken by this run (loaded from a file).
  const float now = plat::SecondsSinceMidnight();
  LogData.assign(4, LogValues{});
  LogData[0].LogTime = now - 100;
  LogCursor = 3;
  FlightLoggerSample();
  ASSERT_EQ(LogCursor, 4);
  EXPECT_NEAR(LogData[4].LogTime, 100.0, 1e-2);
}

}  // namespace
