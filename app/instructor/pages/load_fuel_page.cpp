// The LOAD/FUEL page: weights, payload stations, fuel tanks, fill settings
// and fuel selector read live from the simulator, and a plan of the tanks
// over two aircraft outlines. Weights are kept in pounds and shown in the
// chosen unit.
#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/flight_logger_state.h"
#include "app/core/link_api.h"
#include "app/core/settings_state.h"
#include "app/core/step_guard.h"
#include "app/core/value_cache.h"
#include "app/gfx/aircraft_symbols.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/tiles.h"
#include "app/instructor/fuel/tank_tables.h"
#include "app/instructor/load_fuel_state.h"
#include "app/instructor/page_extras.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/page_sections.h"
#include "app/core/byte_strings.h"
#include "platform/clock.h"

namespace {

// Payload rows the page has (rows 2 to 21 of column 0).
constexpr int kMaxPayloadStations = 20;
constexpr double kKgPerLb = 0.4536;

// Percent, contents and size of every tank; returns capacity and contents
// in pounds.
void UpdateTanks(double lbPerGallon, double& capacity, double& contents) {
  contents = RefreshTankTables(lbPerGallon);
  capacity = 0;
  for (int n = 1; n <= kFuelTanks; ++n) capacity += TankSize[n];
}

std::string StationName(int i) {
  const int32_t at = 0x1400 + 48 * (i - 1);
  return MKD(ReadSimOr0(at + 32, 8)) + MKD(ReadSimOr0(at + 40, 8));
}

// Shown in place of a weight not yet read from the simulator.
constexpr const char* kNotRead = "-";

// The payload total in pounds; the station rows in the payload view.
// `read` tells whether the count and every weight came from the simulator.
double Payload(double f, bool& read) {
  double total = 0;
  read = false;
  if (!FsConnected) return total;
  read = CacheFetched(0x13FC, 4);
  // A count beyond the page's rows would write into other columns (and a
  // garbage count would stall the frame): the page shows at most 20.
  PayloadCount = static_cast<int16_t>(
      std::clamp(ReadSimOr0(0x13FC, 4), 0.0, static_cast<double>(kMaxPayloadStations)));
  for (int i = 1; i <= PayloadCount; ++i) {
    if (PayloadPage) SetSlot(i + 1, StationName(i) + "*");
    const double w = RoundHalfEven(ReadSimOr0(0x1400 + 48 * (i - 1), 8));
    read = read && CacheFetched(0x1400 + 48 * (i - 1), 8);
    if (PayloadPage) SetSlot(i + 45, WholeText(f * w));
    total += w;
  }
  if (PayloadPage) {
    SetSlot(PayloadCount + 2, "TOTAL&");
    SetSlot(PayloadCount + 46, WholeText(f * total) + "&");
  }
  return total;
}

void TankPlan() {
  const auto tank = [](int n, double x, double y) {
    if (TankSize[n] != 0) glTankText(n, x, y, 0, 12);
  };
  if (TankSize[8] != 0) {
    tank(8, 150, -3);
    tank(1, 150, 29);
  } else {
    tank(1, 150, 20);
  }
  tank(4, 50, -13);
  if (TankSize[3] != 0) {
    tank(3, 100, -3);
    tank(2, 100, 21);
  } else {
    tank(2, 100, 10);
  }
  if (TankSize[6] != 0) {
    tank(6, 200, -3);
    tank(5, 200, 21);
  } else {
    tank(5, 200, 10);
  }
  tank(7, 250, -13);
}

void TankTable(double f, double capacity, double contents) {
  SetSlot(4, "FUEL TANKS&");
  SetSlot(26, "% FULL&");
  SetSlot(48, WeightKG ? "KGS&" : "LBS&");
  SetSlot(70, WeightKG ? "MAX(KG)&" : "MAX(LB)&");
  int r = 0;
  for (int n = 1; n <= kFuelTanks; ++n) {
    if (TankSize[n] == 0) continue;
    ++r;
    SetSlot(4 + r, TankNames[n] + "*");
    SetSlot(26 + r, FormatPattern(FuelTankPercent[n], "0.0").insert(0, "  "));
    SetSlot(48 + r, WholeText(TankContents[n] * f));
    SetSlot(70 + r, WholeText(TankSize[n] * f) + "*");
  }
  ++r;
  if (capacity != 0) {
    SetSlot(4 + r, "TOTAL&");
    SetSlot(26 + r, FormatPattern(contents / capacity * 100, "0.0").insert(0, "  "));
    SetSlot(48 + r, WholeText(contents * f));
    SetSlot(70 + r, WholeText(capacity * f) + "*");
  }
  TotalFuelLb = contents;
  if (FillRate != 0 && FillTarget != 0) SetSlot(49 + r, "(" + WholeText(FillTarget * f) + ")*");
}

}  // namespace

void LoadFuelSection() {
  const double lbPerGallon = ReadSimOr0(0x0AF4, 2) / 256;
  RunStep([] {
    zq::fsEngines(EngOut1, EngOut2, EngOut3, EngOut4, EngOut5, EngOut6, EngOut7, EngOut8, EngOut9,
                  EngOut10, EngOut11, EngOut12, EngOut13);
  });
  std::array<double, 8> e34{};
  RunStep([&] { zq::fsEngines34(e34[0], e34[1], e34[2], e34[3], e34[4], e34[5], e34[6], e34[7]); });
  double capacity = 0, contents = 0;
  UpdateTanks(lbPerGallon, capacity, contents);
  // The fuel weights need the weight per gallon and every tank's level and
  // capacity.
  const bool tanksRead = CacheFetched(0x0AF4, 2) && CacheFetched(TankLevelOffset(1), 8 * 7) &&
                         CacheFetched(TankLevelOffset(8), 8 * 4);

  ColorLightGrey();
  glLineWidth(2);
  SetSlot(91, "UNIT*");
  SetSlot(113, WeightKG ? "WEIGHT KG" : "WEIGHT LB");
  const double f = WeightKG ? kKgPerLb : 1;
  if (!PayloadPage) {
    SetSlot(17, "FILL RATE&");
    if (FillRate == 0) {
      SetSlot(39, "IMMEDIATE");
    } else {
      SetSlot(39, WholeText(FillRate * f));
      SetSlot(61, WeightKG ? "KG/MIN& (TOTAL KGS ONLY)" : "LB/MIN& (TOTAL LBS ONLY)");
    }
  }
  SetSlot(90, "SWITCH TO*");
  SetSlot(112, PayloadPage ? "FUEL PAGE" : "LOAD PAGE");
  SetSlot(126, FuelFreeze ? "FUEL/FREEZE@$" : "FUEL/FREEZE@");
  if (PayloadPage) {
    SetSlot(1, WeightKG ? "CURRENT PASSENGER AND CARGO LOAD (KGS)&"
                        : "CURRENT PASSENGER AND CARGO LOAD (LBS)&");
  }
  bool payloadRead = false;
  const double payload = Payload(f, payloadRead);

  // The zero-fuel and empty weights are taken every 5 s, the first time as
  // soon as the weight and the payload have been read: a value of a page
  // not yet fetched is 0, and taking it would show 0 until the next turn.
  const double zfw = ReadSimOr0(0x3BFC, 4) / 256;
  const bool zfwRead = CacheFetched(0x3BFC, 4) && payloadRead;
  if (!zfwRead) ZfwKnown = false;
  const float now = plat::SecondsSinceMidnight();
  if (zfwRead && (!ZfwKnown || std::fabs(ZfwReadTime - now) > 5)) {
    ZeroFuelWeight = zfw;
    EmptyWeight = zfw - payload;
    ZfwReadTime = now;
    ZfwKnown = true;
  }
  GrossWeight = ZeroFuelWeight + contents;
  const auto weight = [f](bool read, double pounds) {
    return read ? WholeText(pounds * f) : std::string(kNotRead);
  };
  SetSlot(92, "EMPTY WGHT*");
  SetSlot(114, weight(ZfwKnown, EmptyWeight) + "&");
  SetSlot(93, "TOTAL LOAD*");
  SetSlot(115, weight(payloadRead, payload));
  SetSlot(94, "ZFW*");
  SetSlot(116, weight(ZfwKnown, ZeroFuelWeight));
  SetSlot(95, "TOTAL FUEL*");
  SetSlot(117, weight(tanksRead, contents));
  SetSlot(96, "GW*");
  SetSlot(118, weight(ZfwKnown && tanksRead, GrossWeight));
  SetSlot(97, "C OF G*");
  const double cgPart = ReadSimOr0(0x2EF8, 8);
  SetSlot(119, CacheFetched(0x2EF8, 8) ? FormatPattern(cgPart * 100, "0.00") + "%&"
                                       : std::string(kNotRead) + "&");
  if (PayloadPage) return;

  SetSlot(16, "FILL SEQUENCE&");
  if (FillSequence == 0) SetSlot(38, "CENTER, LEFT/RIGHT");
  if (FillSequence == 1) SetSlot(38, "LEFT/RIGHT, CENTER");
  PushMatrix();
  glScalef(1, 1.1f, 1);
  glAppPlane(150, -20, 0, 5, 0);
  glAppPlane(750, -20, 0, 5, 1);
  PopMatrix();
  SetSlot(1, "TANK SELECTOR&");
  if (EngOut2 + EngOut4 + e34[2] + e34[3] > 120) SetSlot(45, "ENGINE(S) RUNNING&");
  FuelSelector = static_cast<int16_t>(ReadSimOr0(0x0AF8, 2));
  IExtra("LOAD/FUEL");
  if (FuelSelector >= 0 && FuelSelector < static_cast<int>(TankSelectorNames.size()))
    SetSlot(2, TankSelectorNames[FuelSelector]);
  TankPlan();
  TankTable(f, capacity, contents);
  ColorLightGrey();
}
