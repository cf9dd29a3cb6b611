// The instructor actions' seams and their small defaults.
#include "app/instructor/page_actions.h"

#include <array>
#include <cmath>
#include <string>

#include "app/core/control_pages.h"
#include "app/core/convert.h"
#include "app/core/fail_pages.h"
#include "app/core/link_wrappers.h"
#include "app/core/page_lines_state.h"
#include "app/core/startup_state.h"
#include "app/instructor/control_page_state.h"
#include "app/instructor/fail_page_state.h"
#include "app/instructor/item_selection.h"
#include "app/instructor/logger/logger_section.h"
#include "app/instructor/page_grid_state.h"
#include "app/instructor/page_helpers.h"
#include "app/ui/input_handlers.h"

namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The DISPLAYS buttons and their bits of the display word at 0x0510.
struct DisplayBit {
  const char* name;
  int16_t value;
};
constexpr std::array<DisplayBit, 8> kDisplayBits{{{"CAPT/PFD", 2},
                                                  {"CAPT/ND", 4},
                                                  {"ENG/UPPER", 8},
                                                  {"ENG/LOWER", 16},
                                                  {"F.O./PFD", 32},
                                                  {"F.O./ND", 64},
                                                  {"CAPT/FMC", 512},
                                                  {"F.O./FMC", 1024}}};
constexpr int32_t kDisplayWord = 0x0510;

void ToggleDisplay(std::string_view text) {
  for (const DisplayBit& d : kDisplayBits) {
    if (!Contains(text, d.name)) continue;
    const int16_t word = static_cast<int16_t>(ReadSimOr0(kDisplayWord, 2));
    LinkWriteI(kDisplayWord, static_cast<int16_t>(word ^ d.value));
    return;
  }
}

void FailNavigation(std::string_view text) {
  if (Contains(text, "OVERVIEW")) {
    FailPage = 0;
    FailScroll = 0;
  }
  if (Contains(text, "NEXT PAGE")) {
    FailScroll = 0;
    ++FailPage;  // beyond the last page the page turns it back into the overview
  }
  if (Contains(text, "MOVE DOWN")) ++FailScroll;
  if (Contains(text, "MOVE UP") && FailScroll > 0) --FailScroll;
  if (Contains(text, "PREV PAGE")) {
    FailScroll = 0;
    if (--FailPage < 0) FailPage = FailPageCount;
  }
}

void ControlNavigation(std::string_view item) {
  if (item == "OVERVIEW") ControlPage = 0;
  if (item == "NEXT PAGE") ++ControlPage;  // past the last one the page shows the overview
  if (item == "PREV PAGE" && ControlPage > 0) --ControlPage;
}

// A key of the scratchpad's on-screen keyboard typed as the keyboard would.
void ScratchpadKey(std::string_view item) {
  int16_t key = 0, shift = 0;
  if (item.starts_with("ESC")) {
    key = 27;
  } else if (item.starts_with("BCK")) {
    key = 8;
  } else if (item.starts_with("EXEC")) {
    key = 13;
  } else if (item.size() >= 1 && item[0] != ' ') {
    const char ch = item[0];
    if (ch == '.') {
      key = 190;
    } else if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z')) {
      key = ch;
    }
  }
  if (key != 0) Form_KeyDown(key, shift);
}

constexpr std::array<std::string_view, 24> kPageItems{
    "ATTITUDE",        "MAP",          "INSTRUMENTS",  "HUD",         "TEST",
    "CONFLICT",        "APPROACH",     "UDP",          "HARDWARE",    "OBJECTS",
    "CAN BUS",         "DEPT",         "PROJECTORS",   "FSC CONNECT", "VIDEO",
    "HTTP SERVER",     "FLIGHT CONTROLS", "FLIGHT MODEL", "POSITION",  "CHECK SYSTEM",
    "VPATH",           "LOAD/FUEL",    "LOGGER",       "ENVIRONMENT"};

}  // namespace

InstructorActionProcs& InstructorActions() {
  static InstructorActionProcs procs;
  return procs;
}

void IMenuOp(std::string_view page, int16_t slot) {
  if (auto* f = InstructorActions().IMenuOp) return f(page, slot);
  DefaultIMenuOp(page, slot);
}

void PageMenuSel(std::string_view item, int16_t slot) {
  if (auto* f = InstructorActions().IMenuSel) return f(item, slot);
  std::string chosen(item);
  IMenuSel(chosen, slot, "");
  DefaultIMenuSel(item, slot);
}

void InstructorProcInput(int32_t slot) {
  if (auto* f = InstructorActions().InstructorProcInput) f(slot);
}

void DefaultIMenuOp(std::string_view page, int16_t slot) {
  const std::string& text = SlotText(slot);
  if (page == "DISPLAYS") ToggleDisplay(text);
  if (page == "FAIL") FailNavigation(text);
}

void DefaultIMenuSel(std::string_view item, int16_t slot) {
  if (CurrentPage == "SCRATCHPAD") return ScratchpadKey(item);
  if (CurrentPage == "CONTROL") ControlNavigation(item);
  if (CurrentPage == "LOGGER") LoggerPageClick(item, slot);
  for (std::string_view p : kPageItems) {
    if (item == p) CurrentPage = std::string(p);
  }
  if (item == "AUTOMATIC SCAN") CurrentPage = "SCAN";
  if (item == "MAIN") CurrentPage.clear();
  if (item == "CONTROL") {
    CurrentPage = "CONTROL";
    LoadControl();
  }
  if (item == "FAIL" || item == "MALFUNCTIONS") {
    CurrentPage = "FAIL";
    LoadFail();
  }
}
