#include "app/instructor/item_selection.h"

#include "app/core/housekeeping_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/object_load.h"
#include "app/instructor/position_presets.h"

namespace {
// The preset names the POSITION page offers, each followed by "#".
constexpr std::string_view kPositionPageTargets =
    "2500 FT (L)#2500 FT (R)#10000 FT#25000 FT#4 NM#7 NM#10 NM#15 NM#RUNWAY#HOLD L#HOLD R#";
}  // namespace

void IMenuSel(std::string& item, int32_t /*slot*/, std::string_view text) {
  // A copy first: the caller may pass RepositionTarget itself as the text.
  if (!text.empty()) item = std::string(text);
  if (CurrentPage == "POSITION" && kPositionPageTargets.find(item) != std::string_view::npos)
    RepositionTarget = item;
  PositionPreset(item);
  if (CurrentPage == "OBJECTS") LoadObjectFile(item);
}
