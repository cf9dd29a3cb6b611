#include "app/core/flight_logger.h"

#include <cmath>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/cycle_callbacks.h"
#include "app/core/day_clock.h"
#include "app/core/flight_logger_state.h"
#include "app/core/link_api.h"
#include "app/core/cycle_checks.h"
#include "app/core/sim_status_state.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/core/map_frame_state.h"
#include "platform/clock.h"

namespace {

constexpr double kPi = 3.14159265358979;

float Sng(double v) { return StepValue(CSngChecked(v), "single overflow"); }
int16_t Int(double v) { return StepValue(CIntChecked(v), "16-bit overflow"); }
int32_t Lng(double v) { return StepValue(CLngChecked(v), "32-bit overflow"); }

template <class T>
void Widen(T value, T& min, T& max) {
  if (value < min) min = value;
  if (value > max) max = value;
}

// Seconds from the log's start (element 0) to now.
double SinceLogStart(float now) {
  float start = LogData.at(0).LogTime;
  if (start == LogStartTickOf) return (plat::TickMs() - LogStartTick) / 1000.0;
  return DaySecondsSince(start, now);
}

// Steps 5 and 6: a new log or the next element. False when the log could
// not grow: then no field of this pass is written.
bool AppendElement(float now) {
  if (CycleTest([] { return LogCursor == 0; })) {
    RunStep([] { LogData.resize(2); });
    RunStep([&] {
      LogData.at(0).LogTime = now;
      LogStartTick = plat::TickMs();
      LogStartTickOf = now;
    });
    RunStep([] { LogCursor = 1; });
    RunStep([] { CallLoggerMinMax(0); });
  } else {
    RunStep([] { CallLoggerMinMax(1); });
  }
  // Grown before the cursor moves, so that LogCursor never names an
  // element that does not exist.
  return RunStep([] {
    LogData.resize(static_cast<size_t>(LogCursor) + 2);
    ++LogCursor;
  });
}

void FillSample(LogValues& s, float now) {
  RunStep([&] { s.LogTime = Sng(SinceLogStart(now)); });
  RunStep([&] { s.LogN1 = Sng(EngOut1); });
  RunStep([&] { s.LogN1b = Sng(EngOut3); });
  RunStep([&] { s.LogN2 = Sng(EngOut2); });
  RunStep([&] { s.LogIAS = Sng(AcftIAS); });
  // The aircraft as the poll read it: the map centre moves away from it
  // while the map is panned.
  RunStep([&] { s.LogLat = AcftLat; });
  RunStep([&] { s.LogLon = AcftLon; });
  RunStep([&] { s.LogTAS = Sng(AcftTAS); });
  RunStep([&] { Widen(s.LogIAS, LogMin.LogIAS, LogMax.LogIAS); });
  RunStep([&] { Widen(s.LogTAS, LogMin.LogTAS, LogMax.LogTAS); });
  RunStep([&] { s.LogPitch = Sng(AcftPitch); });
  RunStep([&] { s.LogRadAlt = Sng(AcftRadAlt); });
  RunStep([&] { Widen(s.LogPitch, LogMin.LogPitch, LogMax.LogPitch); });
  RunStep([&] { s.LogBank = Sng(AcftBank); });
  RunStep([&] { s.LogAlt = AcftAlt; });
  RunStep([&] { Widen(s.LogAlt, LogMin.LogAlt, LogMax.LogAlt); });

  RunStep([] { zq::fsAnglesEx(AngleOut1, AngleOut2, AngleOut3, AngleOut4); });
  // An out-of-range throttle reading stands as -1 for the rest of this
  // cycle too, not only in the log.
  if (CycleTest([] { return AcftThrottle > 105; })) RunStep([] { AcftThrottle = -1.0; });
  RunStep([&] { s.LogThrottle = Sng(AcftThrottle); });
  RunStep([&] { s.LogRudder = Int(Control5); });

  if (CycleTest([] { return OnGround; })) RunStep([] { AngleOut2 = 0; });
  RunStep([&] { s.LogAoA = LoggedAngleOfAttack(AngleOut2); });

  RunStep([] { AngleOut4 = SignedGWord(AngleOut4); });
  RunStep([&] { s.LogHdg = LoggedHeading(Sng(AcftHdg)); });
  RunStep([&] { s.LogG = Sng(AngleOut4 / 625.0); });
  RunStep([&] { s.LogAileron = Int(Control4); });
  RunStep([&] { s.LogTrim = Lng(Control6); });
  RunStep([&] { s.LogElevator = Int(Control3); });
  RunStep([&] { s.LogApSpeed = Sng(ApSpeed); });
  RunStep([&] { s.LogVS = Lng(AcftVS); });
  RunStep([&] { Widen(s.LogVS, LogMin.LogVS, LogMax.LogVS); });
  RunStep([&] { s.LogApVS = Lng(ApVS); });
  RunStep([&] { s.LogApAlt = Lng(ApAltitude); });
  RunStep([&] { s.LogFlaps = Int(Control1); });
  RunStep([&] { s.LogSpoiler = Int(Control2); });
  RunStep([&] { s.LogGear = Int(Control7); });
}

}  // namespace

float LoggedAngleOfAttack(double incidenceRad) {
  double a = incidenceRad * 180 / kPi;
  if (a < -5) a = -5;
  if (a > 30) a = 0;
  return static_cast<float>(a);
}

double SignedGWord(double word) { return word > 30000 ? word - 65536 : word; }

float LoggedHeading(float deg) {
  if (!std::isfinite(deg)) return deg;
  float v = std::fmod(deg, 360.0f);  // keeps the sign: -360 < v < 360
  if (v < 0) v += 360.0f;
  // A sliver below 0 comes back as 360 in single precision.
  return v >= 360.0f ? 0.0f : v;
}

void FlightLoggerSample() {
  const float now = plat::SecondsSinceMidnight();
  // At most one sample per 1/LoggerRate s (the rate the logger's list
  // chose, 8 a second at start), one a cycle at most, and only while the
  // logger records.
  if (CycleTest([&] { return std::fabs(LastLogSample - now) <= 1.0f / LoggerRate; }) ||
      CycleTest([] { return LoggerActive != 1; })) {
    return;
  }
  bool sample = !CycleTest([] { return SimPauseState != 0 || AcftLat == 0 || !FsConnected; });
  if (sample) {
    RunStep([] {
      zq::fsEngines(EngOut1, EngOut2, EngOut3, EngOut4, EngOut5, EngOut6, EngOut7, EngOut8,
                    EngOut9, EngOut10, EngOut11, EngOut12, EngOut13);
    });
    if (AppendElement(now)) FillSample(LogData[static_cast<size_t>(LogCursor)], now);
  }
  LastLogSample = now;
}
