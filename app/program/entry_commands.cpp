// Index: the executor's table; the speed commands; the altitude command and
// the position chain.
#include "app/program/entry_commands.h"

#include <string>
#include <utility>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/housekeeping_state.h"
#include "app/core/link_wrappers.h"
#include "app/instructor/fuel/fuel_entries.h"
#include "app/instructor/menu_ops/entry_values.h"
#include "app/instructor/menu_ops/environment_entries.h"
#include "app/ui/entry_commands.h"
#include "app/ui/reposition_request.h"
#include "app/ui/reposition_state.h"
#include "app/core/geodesy.h"
#include "app/gfx/dialog_state.h"

namespace {

struct EntryCommandStep {
  const char* name;
  bool (*run)();
  bool prefix = false;  // the name starts the command (a layer follows)
};

// The executor's order.
constexpr EntryCommandStep kCommands[] = {
    {"SETIAS", SetDefaultSpeed},         {"SETIASNOW", ForceSpeed},
    {"SETIAS", SetDefaultSpeedIas},      {"MINRWYLEN", MinimumRunwayLength},
    {"REFAIRP", ReferenceAirport},       {"SAVEPOS", SavePosition},
    {"SETALTITUDE", SetAltitudeCommand}, {"SETPAHI3", PositionChainAirspeed},
    {"SETPAHI2", PositionChainHeading},  {"SETPAHI1", PositionChainAltitude},
    {"SELREFAIRP", ReferenceRunway},     {"FIND", FindNavaid},
    {"TOTAL", FuelTotalEntry},           {"FILLRATE", FillRateEntry},
    {"FAILSPD", SetFailSpeed},           {"FAILAGL", SetFailAltAgl},
    {"FAILALT", SetFailAltMsl},          {"FAILSEC", SetFailSeconds},
    {"CONFSPD", SetConflictSpeed},       {"CONFVS", SetConflictVs},
    {"CONFDIS", SetConflictDistance},
    // The ENVIRONMENT page's values.
    {"SETDATE", SetSimDateEntry},        {"SETTIME", SetSimTime},
    {"SETTRAFFIC", SetTrafficDensity},   {"SETHPA", SetPressureHpa},
    {"SETINHG", SetPressureInHg},        {"CLOUD", SetCloudValue, true},
    {"PRECIP", SetPrecipBase},
    {"GROUNDTEMP", SetGroundTemp},       {"TEMPVAR", SetTempVariation},
    {"TEMPDEW", SetDewPoint},            {"VISTOPS", SetVisTop},
    {"VISBOTT", SetVisBase},             {"VISDIST", SetVisDistance},
};

constexpr int32_t kDefaultOffset = 0x0558;  // default / forced IAS, knots, 2 bytes
constexpr int32_t kIasOffset = 0x02BC;      // indicated airspeed, 1/128 knot, 4 bytes
constexpr int16_t kSpeedWhenZero = 220;     // knots
constexpr int16_t kSpeedMin = 100, kSpeedMax = 390;
// The simulator setter's own bound on an airspeed written at once, knots.
constexpr int32_t kIasWriteMax = 400;

int16_t CorrectedSpeed(int16_t v) {
  if (v == 0) return kSpeedWhenZero;
  if (v < kSpeedMin) return kSpeedMin;
  if (v > kSpeedMax) return kSpeedMax;
  return v;
}

bool AltitudeInRange(int32_t a) {
  return a > 500 && a < 50000;
}

// Opens the next entry of the position chain with a proposal that Enter
// accepts as it stands. EntryMaxLen keeps the opener's value.
void OpenChainStep(const char* command, const char* prompt, std::string proposal) {
  EntryText = std::move(proposal);
  EntryCommand = command;
  EntryPrompt = prompt;
  EntryEnter = false;
  EntryArmed = false;
  EntryOpen = true;
}

}  // namespace

bool ExecuteEntryCommand() {
  // EntryCommand is read afresh for every name: a step that opened the next
  // entry has changed it and returned.
  for (const EntryCommandStep& c : kCommands)
    if ((c.prefix ? EntryCommand.starts_with(c.name) : EntryCommand == c.name) && c.run())
      return true;
  return false;
}

bool SetDefaultSpeed() {
  DefaultIas = CorrectedSpeed(CIntClamped(Val(EntryText)));
  LinkWriteI(kDefaultOffset, DefaultIas);
  return false;
}

bool SetDefaultSpeedIas() {
  // An empty entry asks for the default speed only: the aircraft's airspeed
  // is left alone rather than set to 0 kt. The written airspeed keeps the
  // simulator setter's bound (0 for no positive value, at most 400 kt).
  if (EntryText.empty()) return false;
  int32_t ias = EntryWholeNumber(EntryText);
  if (ias > kIasWriteMax) ias = kIasWriteMax;
  if (ias < 0) ias = 0;
  PendingIas = ias;
  LinkWriteL(kIasOffset, ias * 128);
  LinkRequest();
  return false;
}

bool ForceSpeed() {
  const int16_t v = CIntClamped(Val(EntryText));
  DefaultIas = v;  // as typed: the reposition corrects it when it uses it
  ForcedIas = CorrectedSpeed(v);
  LinkWriteI(kDefaultOffset, ForcedIas);
  return false;
}

bool SetAltitudeCommand() {
  if (EntryText.empty()) return false;
  const int32_t a = EntryWholeNumber(EntryText);
  if (!AltitudeInRange(a)) return false;
  if (RefuseMoveWithoutSimulator("POSITION")) return false;  // the link lost while typing
  PendingAlt = a;
  PendingHdg = static_cast<float>(AcftHdg);
  RequestReposition("POSITION");  // airborne: no ground kind left from an earlier request
  return false;
}

bool PositionChainAltitude() {
  if (EntryText.empty()) return false;
  const int32_t a = EntryWholeNumber(EntryText);
  if (!AltitudeInRange(a)) return false;
  PendingAlt = a;
  // The proposal lies in (0, 360], so that a heading of north (0) can be
  // accepted as proposed: the next step takes only 1 to 499.
  OpenChainStep("SETPAHI2", "SET HEADING", NumText(Norm360(RoundHalfEven(AcftHdg))));
  return true;
}

bool PositionChainHeading() {
  if (EntryText.empty()) return false;
  const int32_t h = EntryWholeNumber(EntryText);
  if (!(h > 0 && h < 500)) return false;
  PendingHdg = Norm360(static_cast<float>(h));
  // A proposal for an aircraft at rest: 250 kt until the next poll.
  if (AcftIAS < 80) AcftIAS = 250;
  OpenChainStep("SETPAHI3", "SET IAS", NumText(AcftIAS));
  return true;
}

bool PositionChainAirspeed() {
  if (EntryText.empty()) return false;
  const int32_t s = EntryWholeNumber(EntryText);
  if (!(s > 50 && s < 500)) return false;
  if (RefuseMoveWithoutSimulator("POSITION")) return false;  // the link lost while typing
  PendingIas = s;
  RequestReposition("POSITION");  // airborne: no ground kind left from an earlier request
  return false;
}
