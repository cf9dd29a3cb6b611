#include "app/instructor/fuel/fuel_entries.h"

#include <algorithm>

#include "app/core/convert.h"
#include "app/core/settings_state.h"
#include "app/instructor/fuel/fuel_fill.h"
#include "app/gfx/dialog_state.h"

namespace {

constexpr double kKgPerLb = 0.4536;

double EnteredPounds() {
  const double v = Val(EntryText);
  return WeightKG ? v / kKgPerLb : v;
}

}  // namespace

bool FuelTotalEntry() {
  RequestFuelTotal(RoundHalfEven(EnteredPounds()));
  return false;
}

bool FillRateEntry() {
  // A negative rate would count the fill down from the start: 0 (at once).
  FillRate = CLngClamped(std::max(0.0, EnteredPounds()));
  return false;
}
