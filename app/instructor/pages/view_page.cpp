// The VIEW page's direction, viewpoint and plot items (the 3-D view itself
// is one of the page views, app/gfx/page_views.h). The items carry no "@":
// the page action handler (menu_ops/view_items.cpp) compares the whole
// label, blanks trimmed. Their "^" is part of the name, not the lit mark
// (which follows an "@"): the grid lights an item only while it is on.
#include <cmath>

#include "app/core/text_utils.h"
#include "app/gfx/view3d_state.h"
#include "app/instructor/failures/item_states.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/page_sections.h"
#include "app/instructor/pages/view_looks.h"

namespace {

struct Label {
  int slot;
  const char* text;
};

constexpr Label kLabels[] = {
    {SlotAt(0, 1), "LOOK&"},
    {SlotAt(0, 2), "FRONT^"}, {SlotAt(1, 2), "LEFT^"},
    {SlotAt(2, 2), "RIGHT^"}, {SlotAt(3, 2), "BACK^"},
    {SlotAt(0, 5), "VIEWPOINT&"},
    {SlotAt(0, 6), "RESET^"}, {SlotAt(1, 6), "WHERE^"},
    {SlotAt(0, 9), "FLIGHT PATH&"},
    {SlotAt(0, 10), "PLOT^"}, {SlotAt(1, 10), "PLOT RESET^"},
};

}  // namespace

void ViewSection() {
  for (const Label& l : kLabels) SetSlot(l.slot, l.text);
}

bool ViewItemLit(std::string_view label) {
  const std::string item(TrimBlanks(label));
  if (item == "PLOT^") return ViewShowPlot;
  // A look is relative to the nose only while the view is taken from the
  // aircraft (no viewpoint of its own); -180 looks where 180 does.
  const bool fromAircraft = ViewTargetLat == 0 && ViewTargetLon == 0;
  for (const ViewLook& look : kViewLooks) {
    if (item == look.label)
      return fromAircraft && std::remainder(ViewHeading - look.heading, 360.0) == 0;
  }
  return false;
}
