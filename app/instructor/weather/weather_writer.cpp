// Index: the gate; the clear header and the send's parts (header, clouds,
// winds, temperature, pressure, visibility); the two roads; WeatherProc.
#include "app/instructor/weather/weather_writer.h"

#include <cstdint>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/link_wrappers.h"
#include "app/core/link_work.h"
#include "app/core/setters_state.h"
#include "app/core/status_line.h"
#include "app/instructor/weather/weather_layers.h"
#include "app/instructor/weather/weather_state.h"
#include "app/ui/reference_state.h"

namespace {

constexpr int32_t kCommand = 0xC800;         // word: 3 clear, 2 set
constexpr int16_t kClear = 3, kSet = 2;
constexpr double kFeetPerMetre = 3.28084;
// The clear header gives the aircraft altitude with this divisor (not the
// metre's 3.28084): the simulator's interface expects it so.
constexpr double kClearAltDivisor = 3.28;
// The standard pressure word (1013.0 hPa in sixteenths) sent with every
// setting, before the given pressure.
constexpr int16_t kStandardPressureWord = 16208;

// ---- The gate ----------------------------------------------------------------
void StartWait() { WeatherGate2 = WeatherGate1; }
bool GateOpen() { return WeatherGate1 != WeatherGate2; }
// Nothing was sent that could be waited for: the next wait is over at once.
void NothingToWaitFor() {
  StartWait();
  ++WeatherGate1;
}
// Sends what is queued; the wait that follows ends when the exchange went
// out (status 0; the wrapper also answers 0 while the link is down, when
// the roads go on as if the writes had been made).
void SendAndWait() {
  StartWait();
  if (LinkRequest() == 0) ++WeatherGate1;
}
// At a waiting step: true when the wait is over. After a failed exchange
// the writes are still queued in the link library; they are sent again
// here (an exchange of its own), and the step goes on at the next call
// once they went out, rather than waiting for a gate that never opens.
bool WaitOver() {
  if (GateOpen()) return true;
  if (LinkRequest() == 0) ++WeatherGate1;
  return false;
}

int16_t Word(double v) { return CIntClamped(RoundHalfEven(v)); }
// A byte field takes the low 8 bits of the rounded value.
uint8_t Byte(double v) {
  return static_cast<uint8_t>(static_cast<uint32_t>(CLngClamped(RoundHalfEven(v))) & 0xFFu);
}
bool Given(const WeatherItem& item) { return !item.empty(); }
double Num(const WeatherItem& item) { return WeatherNumber(item); }
int16_t Height(const WeatherItem& item) { return Word(WeatherHeightMetres(Num(item))); }

// A temperature: "m" or "M" anywhere marks it below zero ("m05", "5M"),
// and a leading "-" works as well.
double Temperature(const WeatherItem& item) {
  std::string text = item;
  size_t at = text.find_first_not_of(' ');
  bool minus = text.find_first_of("mM") != std::string::npos;
  if (at != std::string::npos && (text[at] == 'm' || text[at] == 'M')) text.erase(0, at + 1);
  const double v = Val(text);
  return minus && v > 0 ? -v : v;
}

// Copies each given pending element into the applied one, then empties the
// pending element, given or not.
template <size_t N>
void Merge(std::array<WeatherItem, N>& pending, std::array<WeatherItem, N>& applied, size_t i) {
  if (Given(pending[i])) applied[i] = pending[i];
  pending[i].clear();
}

// ---- The writes ---------------------------------------------------------------
void Header(int16_t command, double altitudeDouble) {
  LinkWriteI(kCommand, command);
  LinkWriteI(0xC802, 0);
  LinkWriteI(0xC804, 0);
  const char glob[] = "GLOB";
  for (int i = 0; i < 4; ++i) LinkWriteB(0xC808 + i, static_cast<uint8_t>(glob[i]));
  LinkWriteB(0xC80C, 4);
  LinkWriteB(0xC80E, 10);
  LinkWriteD(0xC810, 0.0);
  LinkWriteD(0xC818, 0.0);
  LinkWriteD(0xC820, altitudeDouble);
}

void Clouds() {
  for (size_t i = 1; i <= 3; ++i) {
    Merge(CloudTop, AppliedCloudTop, i);
    Merge(CloudBase, AppliedCloudBase, i);
    Merge(CloudCover, AppliedCloudCover, i);
  }
  int16_t count = 0;
  for (int16_t i = 1; i <= 3; ++i)
    if (Num(AppliedCloudBase[i]) != 0) count = i;
  for (size_t i = 1; i <= 3; ++i) {
    Merge(CloudPrecip, AppliedPrecip, i);
    Merge(CloudIcing, AppliedCloudIcing, i);
    Merge(CloudTurb, AppliedCloudTurb, i);
  }
  LinkWriteI(0xCA7C, count);
  for (size_t i = 1; i <= 3; ++i) {
    const int32_t at = 0xCA80 + 16 * static_cast<int32_t>(i - 1);
    LinkWriteI(at, Height(AppliedCloudTop[i]));
    LinkWriteB(at + 8, 0);  // turbulence: always sent as none
    LinkWriteI(at + 2, Height(AppliedCloudBase[i]));
    LinkWriteI(at + 4, 0);
    LinkWriteB(at + 6, Byte(Num(AppliedCloudCover[i])));
    LinkWriteB(at + 7, 0);
    LinkWriteB(at + 9, Byte(Num(AppliedCloudIcing[i])));
    if (i == 2) {
      // Precipitation belongs to cloud layer 1 whatever layer it came with.
      LinkWriteI(0xCA8A, Height(AppliedPrecip[1]));
      LinkWriteB(0xCA8C, Byte(Num(AppliedPrecip[2])));
      LinkWriteB(0xCA8D, Byte(Num(AppliedPrecip[3])));
    }
  }
}

void Winds() {
  int16_t count = 0;
  for (size_t i = 1; i <= 4; ++i) {
    Merge(WindTop, AppliedWindTop, i);
    Merge(WindSpeed, AppliedWindSpeed, i);
    Merge(WindDir, AppliedWindDir, i);
    if (Num(AppliedWindTop[i]) != 0) count = static_cast<int16_t>(i);
  }
  LinkWriteI(0xC8F8, count);
  for (size_t i = 1; i <= 4; ++i) {
    const int32_t at = 0xC8FC + 16 * static_cast<int32_t>(i - 1);
    LinkWriteI(at, Height(AppliedWindTop[i]));
    LinkWriteI(at + 2, Word(Num(AppliedWindSpeed[i])));
    LinkWriteI(at + 6, WindAngleWord(Num(AppliedWindDir[i])));
  }
}

void Temperatures() {
  if (Given(TempValue[0])) {
    LinkWriteI(0xC834, 1);
    LinkWriteI(0xC838, 800);
    LinkWriteI(0xC83A, Word(Temperature(TempValue[0])));
  }
  if (Given(TempVariation[0])) LinkWriteI(0xC83C, Word(Num(TempVariation[0])));
  if (Given(TempDew[0])) LinkWriteI(0xC83E, Word(Num(TempDew[0])));
  TempValue[0].clear();
  TempDew[0].clear();
  TempVariation[0].clear();
}

void PressureAndVisibility() {
  Merge(VisBase, AppliedVisBase, 1);
  Merge(VisTop, AppliedVisTop, 1);
  Merge(VisDist, AppliedVisDist, 1);
  if (Given(Pressure[1])) AppliedPressure[1] = Pressure[1];
  // Only a pressure that was given replaces the standard one: a zero word
  // would tell the simulator 0 hPa.
  if (Given(AppliedPressure[1])) LinkWriteI(0xC828, Word(Num(AppliedPressure[1]) * 16));
  Pressure[1].clear();
  Pressure[2].clear();
  LinkWriteI(0xC82C, Height(AppliedVisTop[1]));
  LinkWriteI(0xC82E, Height(AppliedVisBase[1]));
  LinkWriteI(0xC830, Word(Num(AppliedVisDist[1]) * 100));
}

void SendWeather() {
  Header(kSet, 0.0);
  Clouds();
  Winds();
  LinkWriteI(0xC828, kStandardPressureWord);
  Temperatures();
  PressureAndVisibility();
  LinkWriteI(kCommand, kSet);
  // A failed exchange leaves the writes queued: they go with the next one.
  LinkRequest();
}

void Finish() {
  WeatherStage = 0;
  WeatherCommand.clear();
}

// ---- The roads ------------------------------------------------------------------
void ClearingRoad() {
  switch (WeatherStage) {
    case 0:
      Header(kClear, AcftAltCopy / kClearAltDivisor);
      SendAndWait();
      WeatherStage = 1;
      return;
    case 1:
      if (!WaitOver()) return;
      WeatherStage = 2;
      [[fallthrough]];
    case 2:
      if (SimVersion < 8.0 || WeatherCommand == "CLEAR") {
        LinkWriteI(kCommand, kClear);
        SendAndWait();
      } else {
        NothingToWaitFor();
      }
      WeatherStage = 3;
      return;
    case 3:
      if (!WaitOver()) return;
      WeatherStage = 0;
      if (WeatherCommand == "CLEARSET") WeatherCommand = "SET";
      else WeatherCommand.clear();
      return;
    case 4:
      StatusText.clear();
      Finish();
      return;
    default:
      return;
  }
}

void SettingRoad() {
  switch (WeatherStage) {
    case 0:
      NothingToWaitFor();
      WeatherStage = 1;
      return;
    case 1:
      if (WaitOver()) WeatherStage = SimVersion <= 7.0 ? 2 : 4;
      return;
    case 2:
      if (SimVersion < 8.0) {
        LinkWriteI(kCommand, kClear);
        SendAndWait();
      } else {
        NothingToWaitFor();
      }
      WeatherStage = 3;
      return;
    case 3:
      if (WaitOver()) WeatherStage = 4;
      return;
    case 4:
      SendWeather();
      Finish();
      StatusText.clear();
      WeatherPending = false;
      return;
    default:
      return;
  }
}

}  // namespace

double WeatherHeightMetres(double feetAboveAirport) {
  return RoundHalfEven((feetAboveAirport + RefAlt) / kFeetPerMetre);
}

int16_t WindAngleWord(double degrees) {
  double d = RoundHalfEven(degrees / 360.0 * 65536.0);
  if (d >= 32768) d -= 65536;
  return CIntClamped(d);
}

namespace {

// A command starts only on a link, and goes on only on the one it started
// on; the values typed stay pending for the next SET WEATHER.
void DropWeatherOfLostLink() {
  if (WeatherCommand.empty()) return;
  const bool linkHolds = WeatherStage == 0 ? FsConnected : WorkLinkHolds(WeatherLink);
  if (linkHolds) return;
  DropWorkOfLostLink(WeatherCommand == "CLEAR" ? "CLEAR WEATHER" : "SET WEATHER");
  WeatherStage = 0;
  WeatherCommand.clear();
}

VT_LINK_WORK(kWeather, "WEATHER", DropWeatherOfLostLink);

}  // namespace

void WeatherProc() {
  DropWeatherOfLostLink();
  if (WeatherCommand.empty()) return;
  if (WeatherStage == 0) WeatherLink = WorkLinkNow();
  LinkWorkWrites owner(kWeather, WeatherLink);
  if (WeatherStage != 0) ShowStatus("SETTING WEATHER");
  if (WeatherCommand == "CLEAR" || WeatherCommand == "CLEARSET") ClearingRoad();
  else if (WeatherCommand == "SET") SettingRoad();
}
