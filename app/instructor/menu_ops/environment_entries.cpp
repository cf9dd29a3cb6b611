/*
 * Turns the text typed into a value entry into pending weather or into writes to the simulator.
 * The weather setters only fill fields and raise WeatherPending, whereas the clock and traffic
 * setters write to the link themselves. Only the cloud setter can return true, when a base was
 * typed and it rewrites the entry state to ask for the top. Traffic density goes in two halves,
 * joined by TrafficDensityDue and a one-shot timer.
 */
#include "app/instructor/menu_ops/environment_entries.h"

#include <algorithm>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/link_wrappers.h"
#include "app/core/setters.h"
#include "app/instructor/menu_ops/menu_ops_state.h"
#include "app/instructor/weather/weather_state.h"
#include "app/gfx/dialog_state.h"
#include "platform/timers.h"

namespace {

constexpr double kHpaPerInHg = 33.86389;
constexpr double kHpaLow = 948, kHpaHigh = 1084, kHpaStandard = 1013;
constexpr int32_t kHours = 0x023B, kMinutes = 0x023C;  // bytes of the clock
constexpr int32_t kClockSet = 0x0248;  // 3 tells the older simulator to take the clock
constexpr int32_t kTrafficSwitch = 0x3110;
constexpr int16_t kTrafficStart = 1009, kTrafficDensity = 1008;
constexpr uint32_t kTrafficGapMs = 1000;

bool Store(WeatherItem& field) {
  field = EntryText;
  WeatherPending = true;
  return false;
}

// An out-of-range pressure is replaced by the standard, not clamped: 940 gives 1013. An entry of
// 29.92 inches arrives as about 1013.21 and is kept as 1013.2 and 29.92.
void StorePressure(double hpa) {
  if (hpa < kHpaLow || hpa > kHpaHigh || hpa == 0) hpa = kHpaStandard;
  Pressure[1] = FormatPattern(hpa, "0000.0");
  Pressure[2] = FormatPattern(hpa / kHpaPerInHg, "00.00");
  WeatherPending = true;
}

// The layer digit and the kind digit after a command's name; 0 when the
// command is not of that form or names no layer up to `layers`.
int Layer(size_t nameLength, int layers, char& kind) {
  // `kind` is set before the layer is checked, so it counts only when the result is not 0:
  // "CLOUD12" gives layer 1 and kind '2'.
  if (EntryCommand.size() != nameLength + 2) return 0;
  const int layer = EntryCommand[nameLength] - '0';
  kind = EntryCommand[nameLength + 1];
  return layer >= 1 && layer <= layers ? layer : 0;
}

void SendTrafficDensity() {
  // Negative means nothing is waiting, so each stored density goes out once.
  if (TrafficDensityDue < 0) return;
  LinkWriteI(kTrafficSwitch, kTrafficDensity);
  LinkWriteI(kTrafficSwitch, TrafficDensityDue);
  TrafficDensityDue = -1;
}

plat::UiTimer& TrafficTimer() {
  static plat::UiTimer timer("TrafficDensity", kTrafficGapMs, false, [] {
    TrafficTimer().SetEnabled(false);  // one tick per density
    SendTrafficDensity();
  });
  return timer;
}

}  // namespace

bool SetPressureHpa() {
  StorePressure(Val(EntryText));
  return false;
}

bool SetPressureInHg() {
  double inches = Val(EntryText);
  if (inches > 33) inches /= 100;  // "2992" is 29.92
  StorePressure(inches * kHpaPerInHg);
  return false;
}

bool SetCloudValue() {
  char kind = 0;
  const int n = Layer(5, 3, kind);
  if (n == 0) return false;
  if (kind == '2') return Store(CloudTop[static_cast<size_t>(n)]);
  if (kind != '1') return false;
  // The typed base must be stored before EntryText is cleared for the top; "CLOUD21" then becomes
  // "CLOUD22".
  Store(CloudBase[static_cast<size_t>(n)]);
  // Then the top of the same layer, in a fresh entry.
  EntryText.clear();
  EntryCommand = "CLOUD" + std::to_string(n) + "2";
  EntryPrompt = "CLOUD TOP#";
  EntryEnter = false;
  EntryArmed = false;
  EntryOpen = true;
  return true;
}

bool SetPrecipBase() {
  return Store(CloudPrecip[1]);
}
bool SetGroundTemp() {
  return Store(TempValue[0]);
}
bool SetTempVariation() {
  return Store(TempVariation[0]);
}
bool SetDewPoint() {
  return Store(TempDew[0]);
}
bool SetVisTop() {
  return Store(VisTop[1]);
}
bool SetVisBase() {
  return Store(VisBase[1]);
}
bool SetVisDistance() {
  return Store(VisDist[1]);
}

bool SetSimTime() {
  // The zeros keep both substr calls in range and fill in missing minutes: "12" gives 12:00, empty
  // text 00:00.
  const std::string text = EntryText + "0000";
  const int16_t hours = std::clamp<int16_t>(CIntClamped(Val(text.substr(0, 2))), 0, 23);
  const int16_t minutes = std::clamp<int16_t>(CIntClamped(Val(text.substr(2, 2))), 0, 59);
  LinkWriteB(kMinutes, static_cast<uint8_t>(minutes));
  LinkWriteB(kHours, static_cast<uint8_t>(hours));
  if (SimVersion == 7.0) LinkWriteI(kClockSet, 3);
  LinkRequest();
  return false;
}

bool SetSimDateEntry() {
  SetSimDate(EntryText);
  return false;
}

bool SetTrafficDensity() {
  const double density = Val(EntryText);
  if (density < 0 || density > 100) return false;
  const int16_t value = CIntClamped(density);
  LinkWriteI(kTrafficSwitch, kTrafficStart);
  LinkWriteI(kTrafficSwitch, value);
  TrafficOn = 1;
  LinkRequest();
  // A density typed within the gap overwrites the waiting one and restarts the wait, so only the
  // latest gets its second half.
  TrafficDensityDue = value;
  TrafficTimer().SetInterval(kTrafficGapMs);  // restarts the count
  TrafficTimer().SetEnabled(true);
  return false;
}
