// The CONFLICT page: the kind of the target at slots 2 to 4 (lit when
// chosen), its speed, vertical speed and start distance as entries at
// slots 27, 28 and 30, and COMMENCE and STOP. A press is the page action
// handler's (menu_ops/conflict_items.cpp), which finds the kinds and
// entries by slot and the two commands by their captions.
#include <cmath>
#include <string>

#include "app/core/conflict_state.h"
#include "app/instructor/menu_ops/menu_ops_state.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/page_sections.h"

namespace {

std::string Lit(const char* label, bool on) {
  return std::string(label) + (on ? "^" : "");
}

// A value cell: the number and unit, or "-" before one was entered.
std::string Value(double v, const char* unit) {
  if (v == 0) return "-@";
  return std::to_string(static_cast<long>(std::lround(v))) + unit + "@";
}

}  // namespace

void ConflictSection() {
  const ConflictRecord& c = Conflict[0];
  SetSlot(SlotAt(0, 1), "TARGET&");
  SetSlot(2, Lit("ABOVE@", ConflictKind == "A"));
  SetSlot(3, Lit("LEVEL@", ConflictKind == "S"));
  SetSlot(4, Lit("BELOW@", ConflictKind == "B"));
  SetSlot(SlotAt(0, 5), "SPEED&");
  SetSlot(27, Value(c.Speed, " KT"));
  SetSlot(SlotAt(0, 6), "V/S&");
  SetSlot(28, c.VS == 0 ? std::string("0 FPM@") : Value(c.VS, " FPM"));
  SetSlot(SlotAt(0, 8), "START&");
  SetSlot(30, Value(c.Distance, " NM"));
  SetSlot(SlotAt(3, 2), Lit("COMMENCE@", c.Stamp > 10));
  SetSlot(SlotAt(3, 6), "STOP@");
}
