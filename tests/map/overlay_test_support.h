// Shared set-up of the overlay tests (hovered navaid, radio overlay,
// measuring line and approach lists, info box, page overlays, airport
// diagrams): the layer fixture with the ring of radius 12 (list 25) as a
// feedback marker too, and the overlay, radio and diagram state put back to
// its start values.
#pragma once

#include "app/map/airport_diagram_state.h"
#include "app/gfx/list_numbers.h"
#include "app/gfx/overlay_state.h"
#include "app/core/radio_state.h"
#include "tests/map/layer_test_support.h"

namespace overlaytest {

class OverlayTest : public layertest::LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    maptest::MarkerLists({kCircle12List});
    ResetOverlayState();
    ResetRadioState();
    ResetAirportDiagramState();
    MapOverlayProcs = {};
  }
  void TearDown() override {
    MapOverlayProcs = {};
    LayerTest::TearDown();
  }

  // The calls of list 25 (rings) in a feedback stream: where (map units
  // under the replay view) and in which colour.
  std::vector<layertest::Mark> Rings(const std::vector<vt::test::FeedbackItem>& items) const {
    std::vector<layertest::Mark> out;
    bool pending = false;
    for (const auto& it : items) {
      if (it.kind == vt::test::FeedbackItem::kPassThrough) {
        pending = std::lround(it.passThrough) == static_cast<long>(kCircle12List);
      } else if (it.kind == vt::test::FeedbackItem::kPoint && pending) {
        out.push_back({static_cast<int>(kCircle12List), MapX(it.v[0].x), MapY(it.v[0].y),
                       it.v[0].color});
        pending = false;
      }
    }
    return out;
  }

};

}  // namespace overlaytest
