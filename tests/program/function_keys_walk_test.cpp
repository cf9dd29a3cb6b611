// F1 to F4 act on the MAP page only (the altitude drag, the turn towards
// the pointer, the altitude and speed steps): on MAIN and on every page
// reached from it, each key typed through the window writes nothing at the
// stand-in beyond what the cycle writes on its own over the same time (no
// position, heading, altitude, speed or hold word), and leaves the page,
// what is open over it, the map's pick state and every steady cell as they
// were.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/editor_state.h"
#include "app/instructor/page_registry.h"
#include "app/ui/reposition_state.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::EndHandler;
using vt_test::UserWalk;

// Ticks a key is watched for, and the cycle's own writes measured over.
constexpr int kWatchTicks = 10;

// The places written since the log was cleared (offset, size), each with
// the values written there.
std::map<std::pair<uint32_t, uint32_t>, std::set<std::vector<uint8_t>>> Written(UserWalk& walk) {
  std::map<std::pair<uint32_t, uint32_t>, std::set<std::vector<uint8_t>>> out;
  for (const auto& x : walk.sim().Log())
    for (const auto& r : x.records)
      if (r.id == 2) out[{r.offset, r.size}].insert(r.bytes);
  return out;
}

// What a user sees of the page and the program besides the writes.
struct Scene {
  std::string page;
  bool open = false;  // a list, an entry, the menu or the editor over it
  bool picking = false;  // the map's altitude drag or measure armed
  bool panned = false;
  std::vector<std::string> cells;
  bool operator==(const Scene&) const = default;
};
Scene SceneNow() {
  return {CurrentPage, MessageActive || EntryOpen || MenuOpen || EditActive,
          AltDragMode || MeasureMode || PickAlt != 0, MapPanned,
          std::vector<std::string>(std::begin(PageSlot), std::end(PageSlot))};
}

// MAIN's buttons that show a page (all but MAP), by their labels.
const char* const kPages[] = {
    "",  // MAIN itself
    "LOAD/FUEL", "VIEW",    "FAIL",     "CONTROL", "DISPLAYS", "FLIGHT/CONTROLS", "CONFLICT",
    "SLEW",      "VPATH",   "ATTITUDE", "INSTRU-/MENTS", "POSITION", "HUD", "MALF TEST",
    "TEST",      "SESSIONS", "ENVIRON-/MENT", "APPROACH", "FLIGHT/MODEL", "LOGGER", "OBJECTS"};

TEST(FunctionKeysWalk, F1ToF4DoNothingOffTheMapPage) {
  EndHandler end;
  UserWalk walk;
  ASSERT_TRUE(IsMainPage(CurrentPage));
  // The pointer north of the aircraft, over the page: F3 and F4 would
  // climb and speed up, F2 turn.
  walk.MoveTo({ClientWidth / 2, ClientHeight / 4});
  for (const char* entry : kPages) {
    if (*entry) {
      if (!IsMainPage(CurrentPage)) {
        ASSERT_TRUE(walk.PressPageItem("MAIN"));
      }
      ASSERT_TRUE(walk.PressPageItem(entry));
    }
    SCOPED_TRACE("page " + CurrentPage);
    ASSERT_NE(CurrentPage, "MAP");
    walk.MoveTo({ClientWidth / 2, ClientHeight / 4});
    // The cycle's own writes and the cells that change on their own
    // (read-outs), over the time a key is watched.
    const Scene first = SceneNow();
    walk.sim().ClearLog();
    walk.Ticks(kWatchTicks);
    const auto routine = Written(walk);
    const Scene steady = SceneNow();
    std::set<size_t> live;
    for (size_t k = 0; k < steady.cells.size(); ++k)
      if (steady.cells[k] != first.cells[k]) live.insert(k);
    for (const SDL_Keycode key : {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4}) {
      SCOPED_TRACE(SDL_GetKeyName(key));
      Scene before = SceneNow();
      walk.sim().ClearLog();
      walk.Key(key);
      walk.Ticks(kWatchTicks);
      for (const auto& [place, values] : Written(walk)) {
        const auto it = routine.find(place);
        const bool cycles = it != routine.end() && (it->second.size() > 1 || it->second == values);
        EXPECT_TRUE(cycles) << "written at 0x" << std::hex << place.first << std::dec << " ("
                            << place.second << " bytes), which the cycle does not write";
      }
      Scene after = SceneNow();
      for (const size_t k : live) after.cells[k] = before.cells[k];
      EXPECT_EQ(after.page, before.page);
      EXPECT_FALSE(after.open) << "something opened over the page";
      EXPECT_FALSE(after.picking) << "the map's pick armed";
      EXPECT_EQ(after.panned, before.panned) << "the map left the aircraft";
      for (size_t k = 0; k < after.cells.size(); ++k)
        EXPECT_EQ(after.cells[k], before.cells[k]) << "the cell at slot " << k;
    }
  }
}

}  // namespace
