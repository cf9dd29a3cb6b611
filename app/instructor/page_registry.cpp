#include "app/instructor/page_registry.h"

#include <array>
#include <string>

#include "app/instructor/logger/logger_section.h"
#include "app/instructor/pages/objects_page.h"
#include "app/instructor/pages/page_sections.h"
#include "app/instructor/training/sessions_grid.h"

namespace {

constexpr std::array kSections{
    PageSection{"LOAD/FUEL", LoadFuelSection},
    PageSection{"MAP", MapSection},
    PageSection{"FAIL", FailSection},
    PageSection{"DISPLAYS", DisplaysSection},
    PageSection{"CONTROL", ControlSection},
    PageSection{"SCAN", ScanSection},
    PageSection{"HUD", HudSection},
    PageSection{"TEST", TestSection},
    PageSection{"VPATH", VPathProfileSection},
    PageSection{"SLEW", SlewSection},
    PageSection{"SCRATCHPAD", ScratchpadSection},
    PageSection{"VPATH", VPathLabelsSection},
    PageSection{"ATTITUDE", AttitudeSection},
    PageSection{"INSTRUMENTS", InstrumentsLabelsSection},
    PageSection{"INSTRUMENTS", InstrumentsRadioSection},
    PageSection{"MALF TEST", MalfTestSection},
    PageSection{"OBJECTS", ObjectsSection},
    PageSection{"FLIGHT CONTROLS", FlightControlsSection},
    PageSection{"LOGGER", LoggerSection},
    PageSection{"SESSIONS", SessionsSection},
    PageSection{"ENVIRONMENT", EnvironmentSection},
    PageSection{"POSITION", PositionSection},
    PageSection{"CONFLICT", ConflictSection},
    PageSection{"VIEW", ViewSection},
    PageSection{"APPROACH", ApproachSection},
    PageSection{"FLIGHT MODEL", FlightModelSection},
    PageSection{"", MainIndexSection},
    PageSection{"MAIN", MainIndexSection},
};

// Pages whose items carry no "@": every cell that is not a caption is a
// button of the instructor actions.
constexpr std::array<std::string_view, 6> kUnmarkedPages{"LOGGER", "VPATH", "ATTITUDE",
                                                         "INSTRUMENTS", "SCAN", "VIEW"};

}  // namespace

std::span<const PageSection> PageSections() {
  return kSections;
}

ClickRoute RouteOf(std::string_view page) {
  for (std::string_view p : {"ENVIRONMENT", "VIEW", "CONFLICT", "FAIL", "POSITION", "DISPLAYS"}) {
    if (page == p) return ClickRoute::MenuOp;
  }
  return page == "MAP" ? ClickRoute::ProcInput : ClickRoute::MenuSel;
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

bool IsMainPage(std::string_view page) {
  return page.empty() || page == "MAIN";
}
