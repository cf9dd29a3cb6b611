#include "app/core/setters.h"

#include "app/core/convert.h"
#include "app/core/link_wrappers.h"
#include "app/core/setters_state.h"
#include "app/core/aircraft_state.h"
#include "app/core/status_line.h"
#include "app/core/step_guard.h"
#include "app/core/geodesy.h"

namespace {

constexpr int32_t kOnGround = 0x055C;
constexpr int32_t kAltitudeMetres = 0x0574;
constexpr int32_t kPitch = 0x0578;
constexpr int32_t kBank = 0x057C;
constexpr int32_t kHeading = 0x0580;
constexpr int32_t kIas = 0x02BC;
constexpr int32_t kDayOfYear = 0x023E;
constexpr int32_t kYear = 0x0240;

constexpr double kFeetPerMetre = 3.28084;
constexpr double kUnitsPerDegree = 268435456 / 22.5;  // 2^32 / 360

int16_t Int16(double v, const char* what) { return StepValue(CIntChecked(v), what); }
int32_t Int32(double v, const char* what) { return StepValue(CLngChecked(v), what); }

// Days of the year before each month (index 1 to 12) of a common year.
constexpr int kDaysBefore[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int kDaysIn[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Quadrant letters clockwise from north.
constexpr char kQuadrants[] = "NESW";

int QuadrantIndex(char q) {
  for (int i = 0; i < 4; ++i) {
    if (kQuadrants[i] == q) return i;
  }
  return -1;
}

}  // namespace

void SetAltitude(double& feet) {
  if (feet > 500000) feet = 50000;  // fifty thousand, as the simulator's ceiling
  const bool settle = AcftRadAlt < 500 && feet < AcftAlt;
  const int32_t metres = Int32((settle ? 0.0 : feet) / kFeetPerMetre, "altitude");
  if (settle) {
    feet = 0;
    LinkWriteL(kOnGround, 1);
  }
  // The whole-metre word only; the fraction word at 0x0570 stays.
  LinkWriteL(kAltitudeMetres, metres);
  LinkRequest(0);
}

void SetHeading(double& degrees) {
  const double h = Norm360(degrees);
  degrees = h;
  // Headings from 180 on are sent as negative values, so that the value
  // stays within the signed 32-bit range.
  const double units = (h >= 180 ? h - 360 : h) * kUnitsPerDegree;
  LinkWriteL(kHeading, Int32(units, "heading"));
  LevelAttitude();
}

void SetAirspeed(double& knots) {
  if (knots > 400) knots = 400;
  LinkWriteL(kIas, knots > 0 ? Int32(knots * 128, "airspeed") : 0);
}

void LevelAttitude() {
  LinkWriteL(kPitch, 0);
  LinkWriteL(kBank, 0);
}

void SetSimDate(std::string_view text) {
  double day = 0, month = 0, year = 0;
  bool valid = true;
  switch (text.size()) {
    case 10:
      valid = text.find('/') != std::string_view::npos;
      day = Val(text.substr(0, 2));
      month = Val(text.substr(3, 2));
      year = Val(text.substr(6, 4));
      break;
    case 8:
      day = Val(text.substr(0, 2));
      month = Val(text.substr(2, 2));
      year = Val(text.substr(4, 4));
      break;
    case 6:
      day = Val(text.substr(0, 2));
      month = Val(text.substr(2, 2));
      year = 2000 + Val(text.substr(4, 2));
      break;
    default:
      valid = false;
  }
  const int16_t y = valid ? CIntChecked(year).value_or(0) : 0;
  valid = valid && y >= 1971 && y <= 2049 && month >= 1 && month <= 12;
  const int m = valid ? static_cast<int>(month) : 0;
  // Years divisible by 4 are leap years: exact for 1971 to 2049.
  const bool leap = y % 4 == 0;
  // The day must be one the month has: "31/02" or "00" would name a day of
  // another month or of the year before.
  valid = valid && month == m && day >= 1 && day <= kDaysIn[m] + (m == 2 && leap ? 1 : 0);
  if (!valid) {
    ShowStatus("INVALID DATE");
    return;
  }
  const double dayOfYear = day + kDaysBefore[m] + (m >= 3 && leap ? 1 : 0);
  LinkWriteI(kDayOfYear, Int16(dayOfYear, "day of year"));
  LinkWriteI(kYear, y);
}

std::string HeadingQuadrant() {
  const double h = AcftHdg;
  if (h < 45) return "N";
  if (h < 135) return "E";
  if (h < 225) return "S";
  if (h < 315) return "W";
  return "N";
}

void CountTurns(std::string_view direction) {
  if (direction.size() != 1) return;
  const int d = QuadrantIndex(direction[0]);
  if (d < 0) return;
  const int q = QuadrantIndex(HeadingQuadrant()[0]);
  int32_t s;
  switch ((q - d + 4) % 4) {
    case 0: s = 2; break;  // nose already that way: straight back
    case 1: s = 3; break;  // heading 90 degrees clockwise of it
    case 3: s = 1; break;  // heading 90 degrees anticlockwise of it
    default: return;       // opposite: no pushback turns the nose that far
  }
  TurnCount = TurnCount >= 1 ? -1 : s;
}
