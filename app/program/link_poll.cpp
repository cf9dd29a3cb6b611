#include "app/program/link_poll.h"

#include <cmath>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/geodesy.h"
#include "app/core/link_api.h"
#include "app/core/map_centre.h"
#include "app/core/map_frame_state.h"
#include "app/core/run_log.h"
#include "app/core/sim_control.h"
#include "app/core/step_guard.h"
#include "app/core/trig.h"
#include "app/core/value_cache.h"
#include "app/navdata/radio_scan.h"
#include "app/program/main_cycle.h"
#include "platform/clock.h"

namespace {

constexpr float kConnectPeriod = 10.0f;    // seconds between connect attempts
constexpr float kReconnectPeriod = 11.0f;  // seconds between re-initialisations
constexpr double kPlaceholderLat = 45.0, kPlaceholderLon = 10.0;

float Now() {
  return plat::SecondsSinceMidnight();
}


// The aircraft at exactly 0/0 is what a simulator without a flight (or an
// interface module without a simulator) delivers. The test is on the
// aircraft's own position: a map centre at, say, 10/-10 or a map panned to
// the equator is a real place.
bool AtZeroPosition() {
  return AcftLat == 0.0 && AcftLon == 0.0;
}

// Why a connect attempt failed, said once for each new reason (run log and
// stderr): a meeting folder the link refuses, a server of another user or
// protocol, one that listens but does not answer. "no server" (no simulator running) is the normal state and says
// nothing.
void SayWhyNotLinked() {
  std::string why = zq::LinkFailureText();
  if (why == "unknown" || why == "no server" || why == LinkRefusalSaid) return;
  LinkRefusalSaid = why;
  WriteLogAndStderr("cannot connect to fs: " + why);
}

// One re-initialisation: close whatever the library holds, then look for
// the interface module again. Returns the second call's status.
int16_t Reinitialise() {
  int16_t status = 0;
  RunStep([] { zq::fsInitialize(0.0); });
  RunStep([&] { status = static_cast<int16_t>(zq::fsInitialize(1.0)); });
  if (status != 0) RunStep(SayWhyNotLinked);
  else LinkRefusalSaid.clear();
  return status;
}

// One run-log line when the link goes down, with the reason. Each loss is
// said once: the failed poll says it, and the polls after it, which only
// find the library not linked (44), say nothing more.
void LogLinkLost(const std::string& reason) {
  WriteLog("link to fs lost: " + reason);
}

// The link made or lost: what was written before may not be in the
// simulator connected now.
void NextLinkSession() {
  ++LinkSession;
}

double Rad(double deg) {
  return deg * kPi / 180.0;
}
double Deg(double rad) {
  return rad * 180.0 / kPi;
}

}  // namespace

int16_t PollAircraftInto(double& alt) {
  // The library writes its outputs only when the exchange succeeded: the
  // pair starts as the last read so that a failed poll changes nothing.
  double lat = AcftReadLat, lon = AcftReadLon;
  int16_t status = 0;
  RunStep([&] {
    status = static_cast<int16_t>(zq::fsReadData(lat, lon, alt, AcftHdg, AcftPitch, AcftBank,
                                                 AcftIAS, AcftTAS, AcftVS, AcftRadAlt, AcftMach,
                                                 AcftThrottle, AcftMagVar));
  });
  if (status != 0) return status;
  AcftReadLat = AcftLat = lat;
  AcftReadLon = AcftLon = lon;
  AircraftReadSession = LinkSession;
  // The map centre follows the aircraft unless the user has moved it away.
  if (!MapPanned) {
    MapLat = lat;
    MapLon = lon;
  }
  return status;
}

int16_t PollAircraftNow() {
  return PollAircraftInto(AcftAlt);
}

bool ConnectStep(int16_t& status) {
  if (FsConnected || MouseHeld) return true;
  float now = Now();
  if (LastConnectTry == 0.0f) {
    // The first cycle that finds the link down only takes the time: the
    // loading screen and the window start-up have just initialised the
    // library, so the first attempt of the cycle comes 10 s later.
    LastConnectTry = now;
    return false;
  }
  if (IsDue(LastConnectTry, now, kConnectPeriod)) {
    TraceCycleStep("connect");
    status = Reinitialise();
    if (status == 0) {
      FsConnected = true;
      NextLinkSession();
      // What the value cache holds was read before the link went down.
      ValueCacheOnNewConnection();
      // The simulator may have restarted meanwhile and run free: the hold
      // the station keeps goes to it again. The failures applied to the one
      // before were reset when that link was lost (failures_link.h).
      ReapplyHoldOnConnect();
      WriteLog("connected to fs");
    } else {
      FsConnected = false;
    }
    LastConnectTry = Now();
  }
  return true;
}

void PlaceholderPosition() {
  if (FsConnected) return;
  TraceCycleStep("placeholder");
  AcftLat = kPlaceholderLat;
  AcftLon = kPlaceholderLon;
}

bool PollStep(int16_t& status) {
  if (!FsConnected) return true;
  TraceCycleStep("poll");
  status = PollAircraftNow();
  AcftAltCopy = AcftAlt;
  if (status == 1) {
    LogLinkLost(zq::LinkFailureText());
    NextLinkSession();
  }
  return status != 1;
}

void ConvertAxes() {
  // The library reports the axes as unsigned words; 17000 (not 32767) is
  // where a reading counts as a negative 16-bit value.
  for (double* a : {&AxisIn1, &AxisIn2, &AxisIn3}) {
    if (*a > 17000) *a -= 65535;
  }
  if (AxisIn5 > 16384) AxisIn5 -= 65535;
  AxisIn5 = (AxisIn5 + 16384) / 2;
}

void ReadsAfterPoll() {
  if (!FsConnected) return;
  TraceCycleStep("reads");
  RunStep(UpdateRadios);  // the radio scan: first, on the radios of this poll
  RunStep([] {
    zq::fsControls(Control1, Control2, Control3, Control4, Control5, Control6, Control7, Control8,
                   Control9, Control10, Control11, Control12);
  });
  RunStep([] {
    zq::fsControlsIn(ControlIn1, ControlIn2, ControlIn3, ControlIn4, ControlIn5, ControlIn6,
                     ControlIn7, ControlIn8, ControlIn9, ControlIn10, ControlIn11, ControlIn12);
  });
  RunStep([] { zq::fsAxis(AxisIn1, AxisIn2, AxisIn3, AxisIn4, AxisIn5); });
  ConvertAxes();
}

double InterfaceVersionFromWord(double word) {
  return Val(HexText(static_cast<int64_t>(RoundHalfEven(word)))) / 1000.0;
}

void SimulatorIdentity() {
  TraceCycleStep("identity");
  int32_t rc = -1;
  RunStep([&] {
    rc = zq::getSimulator(SimVersion, InterfaceVersionWord, SimIdentity3, SimModeWord, SimIdentity5,
                          SimIdentity6);
  });
  // The version number is converted from the word the library delivered,
  // into a variable of its own, and only when it did deliver one: while the
  // library is not linked nothing was written, and converting the previous
  // number again would turn 3.481 into 0.003 and then 0.
  if (rc == 0) InterfaceVersion = InterfaceVersionFromWord(InterfaceVersionWord);
  SimModeBit = (static_cast<int64_t>(RoundHalfEven(SimModeWord)) & 0x100) != 0;
}

void ZeroPositionCheck() {
  if (!AtZeroPosition()) return;
  if (FsConnected) {
    LogLinkLost("aircraft at 0/0");
    NextLinkSession();
  }
  FsConnected = false;
}

void WindAndTrack() {
  if (!FsConnected) return;
  TraceCycleStep("wind");
  double top = 0;
  RunStep([] { zq::fsWind(WindDirNow, WindSpeedNow); });
  RunStep([&] { zq::LayerTop(top); });
  RunStep([] { zq::zqGetFix(FixLat, FixLon, FixAlt); });
  WindDirNow = WindDirection(WindDirNow, AcftRadAlt, top, AcftMagVar);
  if (AcftGS > 999) AcftGS = 999;
  AcftTrack = GroundTrack(AcftHdg, WindDirNow, WindSpeedNow, AcftTAS, AcftMagVar);
}

double WindDirection(double raw, double radAlt, double layerTop, double magVar) {
  double dir = raw / 65536.0 * 360.0;
  return radAlt < layerTop ? Norm360(dir) : Norm360(dir + magVar);
}

double GroundTrack(double heading, double windDir, double windSpeed, double tas, double magVar) {
  double d = Rad(heading) - Rad(windDir);
  double drift = aTan2(windSpeed * std::sin(d), tas - windSpeed * std::cos(d));
  return Norm360(Deg(Rad(heading) + drift)) - magVar;
}

void ReconnectStep(int16_t& status) {
  if (MouseHeld || status == 0) return;
  // Still up by our flag with any status but 44: the link went down without
  // a failed exchange of our poll, so nothing has said so yet.
  if (FsConnected && status != 44) LogLinkLost("poll status " + std::to_string(status));
  if (FsConnected) NextLinkSession();
  FsConnected = false;
  float now = Now();
  if (!IsDue(LastConnectTry, now, kReconnectPeriod)) return;
  TraceCycleStep("reinit");
  status = Reinitialise();
  if (status == 0) status = PollAircraftNow();
  AcftAltCopy = AcftAlt;
  // This step never raises FsConnected: the connect step does, 10 s on,
  // and writes the log line then.
  LastConnectTry = Now();
}
