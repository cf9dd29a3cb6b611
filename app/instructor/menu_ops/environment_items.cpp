// The ENVIRONMENT page: the traffic density items and the clock and date
// entries. The weather items are not carried out here yet.
#include "app/core/link_wrappers.h"
#include "app/instructor/menu_ops/menu_op.h"
#include "app/instructor/menu_ops/menu_ops_state.h"

namespace {
constexpr int32_t kTrafficSwitch = 0x3110;  // command word, then its value
constexpr int16_t kTrafficCommand = 1009;
}  // namespace

void EnvironmentItems(int16_t slot, const std::string& label) {
  if (slot == 25) OpenEntry("SETDATE", "SET DATE DDMMYYYY", 8);
  if (Has(label, "TOGGLE")) {
    TrafficOn = static_cast<int16_t>(1 - TrafficOn);
    LinkWriteI(kTrafficSwitch, kTrafficCommand);
    LinkWriteI(kTrafficSwitch, TrafficOn);
  }
  if (Has(label, "DENSITY")) OpenEntry("SETTRAFFIC", "TRAFFIC DENSITY%", 3);
  if (slot == 3) OpenEntry("SETTIME", "SET GMT HHMM#", 4);
}
