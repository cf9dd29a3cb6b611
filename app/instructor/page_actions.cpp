// The actions of the page table: the instructor's three handlers, and the
// steps some pages take after the item selection.
#include "app/instructor/page_actions.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "app/core/control_pages.h"
#include "app/core/convert.h"
#include "app/core/editor_file.h"
#include "app/core/fail_pages.h"
#include "app/core/link_wrappers.h"
#include "app/core/page_lines_state.h"
#include "app/core/startup_state.h"
#include "app/core/text_utils.h"
#include "app/ui/dialog_open.h"
#include "app/ui/control_page_state.h"
#include "app/ui/fail_page_state.h"
#include "app/instructor/item_selection.h"
#include "app/instructor/logger/logger_section.h"
#include "app/instructor/menu_ops/menu_op.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/control_page.h"
#include "app/instructor/pages/page_sections.h"
#include "app/instructor/selection/item_steps.h"
#include "app/instructor/selection/map_buttons.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/keys/dialog_keys.h"

namespace {

// "CONTROL OVERVIEW": the part before the first PAGE line, then the title
// of every PAGE line, in file order; the option's position is the
// sub-page it shows.
void OpenControlOverview() {
  std::string options;
  for (std::string name : ControlSubPageNames()) {
    // An "&" would end the option early and shift every page after it.
    for (char& c : name)
      if (c == '&') c = '+';
    options += name + "&";
  }
  OpenMessageList("CONTROL OVERVIEW", options);
}

// The CONTROL page's own buttons (the item selection runs the procedures
// of COLD/DARK, the engines and the APU, and SIM/RATE's list).
void ControlButtons(std::string_view item) {
  if (item == "OVERVIEW") OpenControlOverview();
  if (item == "NEXT PAGE") ++ControlPage;  // past the last one the page shows the overview
  if (item == "PREV PAGE" && ControlPage > 0) --ControlPage;
  if (item == "EDIT FILE") LoadTextFile(".\\configs\\control.txt");
  if (item == "SHUT/DOWN") AskSimShutdown();
  if (item == "RESET/ZQSYS") ResetSystemsProgram();
  ControlOverviewButton(item);
}

// A key of the scratchpad's on-screen keyboard: it edits the open value
// entry as the same key of the keyboard does (ESC cancels, BCK takes back
// the last character, EXEC executes), and nothing else. It never goes down
// the whole key chain, where a letter is also a program or map command (Q
// ends the program, R switches the runways); with no entry open it does
// nothing.
void ScratchpadKey(std::string_view item) {
  if (!EntryOpen) return;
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
  if (key != 0) ValueEntryKey(key, shift);
}

}  // namespace

void IMenuOp(std::string_view page, int16_t slot) {
  std::string name(page);
  MenuOp(name, slot);
}

void PageMenuSel(std::string_view item, int16_t slot) {
  FileViewButtons(SlotText(slot));
  std::string chosen(item);
  IMenuSel(chosen, slot, "");
}

void InstructorProcInput(int32_t slot) {
  MapPageInput(slot);
}

void MenuOpClick(std::string_view page, int16_t slot, std::string_view) {
  IMenuOp(page, slot);
}

void MapPageClick(std::string_view, int16_t slot, std::string_view) {
  InstructorProcInput(slot);
}

void ItemClick(std::string_view, int16_t slot, std::string_view item) {
  PageMenuSel(item, slot);
}

void ControlClick(std::string_view, int16_t slot, std::string_view item) {
  // A definition line's switch is that and nothing else: its label is no
  // item of the selection (a label "FREEZE" must not freeze the simulator).
  if (SwitchControlItem(slot)) return;
  // A navigation item shows a sub-page, or presses the button its line
  // names as if that button had been pressed here.
  if (const std::optional<ControlNavigation> way = NavigationInSlot(slot)) {
    if (!way->command) {
      GoToControlSubPage(way->target);
    } else if (!way->target.empty()) {
      PageMenuSel(way->target, slot);
      ControlButtons(way->target);
    }
    return;
  }
  PageMenuSel(item, slot);
  ControlButtons(item);
}

void ScratchpadClick(std::string_view, int16_t, std::string_view item) {
  ScratchpadKey(item);
}

void LoggerClick(std::string_view, int16_t slot, std::string_view item) {
  PageMenuSel(item, slot);
  LoggerPageClick(item, slot);
}

void MainPageClick(std::string_view, int16_t slot, std::string_view) {
  MainIndexClick(slot);
}
