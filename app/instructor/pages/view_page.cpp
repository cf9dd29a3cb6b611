// The VIEW page's direction, viewpoint and plot items (the 3-D view itself
// is one of the page views, app/gfx/page_views.h). The items carry no "@":
// the page action handler (menu_ops/view_items.cpp) compares the whole
// label, blanks trimmed.
#include "app/navdata/page_grid_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/page_sections.h"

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
