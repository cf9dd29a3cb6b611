// The POSITION page: the presets of the reference runway by kind, the
// runway itself at its slot, and the saved positions. The preset buttons
// are placed items (placed_items.cpp) handed to the item selection; the
// runway (slot 159) is the page's own item of the page action handler.
#include <string>

#include "app/core/housekeeping_state.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/page_sections.h"
#include "app/gfx/map_layer_state.h"

namespace {

struct Label {
  int slot;
  const char* text;
};

constexpr Label kCaptions[] = {
    {SlotAt(0, 1), "INTERCEPT 15 NM, 2 NM BESIDE FINAL&"},
    {SlotAt(0, 5), "ON FINAL&"},
    {SlotAt(0, 9), "AIRWORK&"},
    {SlotAt(6, 9), "SAVED POSITIONS&"},
};

}  // namespace

void PositionSection() {
  for (const Label& l : kCaptions) SetSlot(l.slot, l.text);
  // The runway the presets are taken from, or a word that none is chosen.
  SetSlot(SlotAt(6, 1), "REFERENCE RUNWAY&");
  SetSlot(SlotAt(6, 2), RefAirport.empty() ? std::string("NONE CHOSEN&")
                                           : RefAirport + " " + RefRunway + "&");
  SetSlot(SlotAt(7, 5), "RUNWAY@");  // slot 159
}
