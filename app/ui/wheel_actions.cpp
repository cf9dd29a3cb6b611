#include "app/ui/wheel_actions.h"

#include <algorithm>
#include <cmath>

#include "app/core/convert.h"
#include "app/core/editor_state.h"
#include "app/gfx/gfx_state.h"
#include "app/ui/reposition_state.h"
#include "app/gfx/overlay_state.h"
#include "app/ui/map_pointer.h"

namespace {

// The wheel word of one notch forward with no button or key held.
constexpr double kNotchWord = 120.0 * 65536;
constexpr double kLinesPerNotch = 5;
constexpr int32_t kAltStep = 200;  // feet per message

}  // namespace

void MouseWheelRolled(int32_t&, int32_t& w) {
  const double notches = w / kNotchWord;
  if (EditActive) {
    // Whole lines per message, the cursor moving against the wheel: forward
    // scrolls up. A fine delta (below half a line) moves nothing.
    const auto lines = static_cast<int32_t>(RoundHalfEven(std::fabs(notches) * kLinesPerNotch));
    const int32_t sign = w > 0 ? 1 : (w < 0 ? -1 : 0);
    const int32_t last = std::max<int32_t>(1, static_cast<int32_t>(EditLines.size()) - 1);
    EditCursorLine = std::clamp(EditCursorLine - sign * lines, 1, last);
  } else if (AltDragMode) {
    PickAlt = std::max(0, PickAlt + (w > 0 ? -kAltStep : kAltStep));
  } else {
    ZoomStep(w > 0);
  }
}

void Blink_Timer() {
  BlinkOn = !BlinkOn;
}
