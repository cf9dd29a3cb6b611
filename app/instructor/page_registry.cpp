#include "app/instructor/page_registry.h"

#include <array>
#include <string>

#include "app/instructor/logger/logger_section.h"
#include "app/instructor/page_actions.h"
#include "app/instructor/pages/objects_page.h"
#include "app/instructor/pages/page_sections.h"
#include "app/instructor/pages/view_looks.h"
#include "app/instructor/training/sessions_grid.h"

namespace {

// The older handler's pages act on the clicked slot (IMenuOp), the MAP
// page on its buttons (InstructorProcInput), every other page on the item
// (IMenuSel), some with a step of their own after it.
constexpr std::array kSections{
    PageSection{"LOAD/FUEL", LoadFuelSection, ItemClick},
    PageSection{"MAP", MapSection, MapPageClick},
    PageSection{"FAIL", FailSection, MenuOpClick},
    PageSection{"DISPLAYS", DisplaysSection, MenuOpClick},
    PageSection{"CONTROL", ControlSection, ControlClick},
    PageSection{"SCAN", ScanSection, ItemClick},
    PageSection{"HUD", HudSection, ItemClick},
    PageSection{"TEST", TestSection, ItemClick},
    PageSection{"VPATH", VPathProfileSection, ItemClick},
    PageSection{"SLEW", SlewSection, ItemClick},
    PageSection{"SCRATCHPAD", ScratchpadSection, ScratchpadClick},
    PageSection{"VPATH", VPathLabelsSection, ItemClick},
    PageSection{"ATTITUDE", AttitudeSection, ItemClick},
    PageSection{"INSTRUMENTS", InstrumentsLabelsSection, ItemClick},
    PageSection{"INSTRUMENTS", InstrumentsRadioSection, ItemClick},
    PageSection{"MALF TEST", MalfTestSection, ItemClick},
    PageSection{"OBJECTS", ObjectsSection, ItemClick},
    PageSection{"FLIGHT CONTROLS", FlightControlsSection, ItemClick},
    PageSection{"LOGGER", LoggerSection, LoggerClick},
    PageSection{"SESSIONS", SessionsSection, ItemClick},
    PageSection{"ENVIRONMENT", EnvironmentSection, MenuOpClick},
    PageSection{"VIEW", ViewSection, MenuOpClick},
    PageSection{"CONFLICT", ConflictSection, MenuOpClick},
    // The runway item (slot 159); the presets are placed items.
    PageSection{"POSITION", PositionSection, MenuOpClick},
    PageSection{"APPROACH", ApproachSection, ItemClick},
    PageSection{"FLIGHT MODEL", FlightModelSection, ItemClick},
    PageSection{"", MainIndexSection, MainPageClick},
    PageSection{"MAIN", MainIndexSection, MainPageClick},
};

// Pages whose items carry no "@": every cell that is not a caption is a
// button of the instructor actions.
constexpr std::array<std::string_view, 6> kUnmarkedPages{"LOGGER", "VPATH", "ATTITUDE",
                                                         "INSTRUMENTS", "SCAN", "VIEW"};

}  // namespace

std::span<const PageSection> PageSections() {
  return kSections;
}

PageClick PageClickOf(std::string_view page) {
  for (const PageSection& s : kSections) {
    if (page == s.page && s.click) return s.click;
  }
  return ItemClick;
}

bool UnmarkedButton(std::string_view page, int slot, std::string_view text) {
  if (text.empty() || text.find('@') != std::string_view::npos) return false;
  for (std::string_view p : kUnmarkedPages) {
    if (page == p) return text.find('&') == std::string_view::npos;
  }
  if (page == "OBJECTS") return ObjectsPageEntry(text);
  // The weather presets: their captions end in "?", which the handler
  // looks for in the preset names.
  if (page == "ENVIRONMENT") return text.find('?') != std::string_view::npos;
  if (page == "LOAD/FUEL") return slot == 2 || slot == 112 || slot == 113;
  // ALL CONDITIONS and the four trigger values.
  if (page == "FAIL") return slot == 83 || slot == 40 || slot == 41 || slot == 106 || slot == 107;
  return false;
}

bool EvenButtonStacks(std::string_view page) {
  return page == "CONFLICT" || page == "OBJECTS";
}

bool UnmarkedLit(std::string_view page, std::string_view text) {
  return page == "VIEW" && ViewItemLit(text);
}

bool IsMainPage(std::string_view page) {
  return page.empty() || page == "MAIN";
}
