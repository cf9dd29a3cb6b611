// The FAIL pages' items: trigger conditions, navigation, page links and
// arming or taking back a failure item.
#include <algorithm>

#include "app/core/cache_state.h"
#include "app/core/editor_file.h"
#include "app/core/link_wrappers.h"
#include "app/core/page_lines_state.h"
#include "app/core/sim_control_state.h"
#include "app/core/text_utils.h"
#include "app/ui/fail_page_state.h"
#include "app/instructor/failures/failure_engine.h"
#include "app/instructor/failures/item_states.h"
#include "app/instructor/menu_ops/menu_op.h"
#include "app/instructor/menu_ops/menu_ops_state.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/page_helpers.h"
#include "app/ui/dialog_open.h"

namespace {

constexpr int32_t kEngineFailByte = 0x0B6B;

std::string TrimRight(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1));
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// "FAILURES OVERVIEW": MAIN, then the title of every PAGE line.
void ShowOverview() {
  std::string options = "MAIN&";
  for (size_t i = 1; i < FailLines.size(); ++i) {
    if (Lower(FieldComma(FailLines[i], 1)) != "page") continue;
    std::string title(TrimBlanks(FieldComma(FailLines[i], 2)));
    if (!title.empty() && title[0] == '-') title = std::string(TrimBlanks(title.substr(1)));
    if (const size_t amp = title.find('&'); amp != std::string::npos) title[amp] = '+';
    options += TrimBlanks(title);
    options += '&';
  }
  OpenMessageList("FAILURES OVERVIEW", options);
}

// The number of the first PAGE line (counted from 1) whose title contains
// the target; 0 when none does.
int16_t FindPage(std::string_view target) {
  const std::string wanted(TrimBlanks(target));
  int16_t count = 0;
  for (size_t i = 1; i < FailLines.size(); ++i) {
    if (FieldComma(FailLines[i], 1) != "PAGE") continue;
    ++count;
    if (Has(FieldComma(FailLines[i], 2), wanted)) return count;
  }
  return 0;
}

bool NamesLink(const std::string& link, std::string_view field1, bool withSlash) {
  const std::string f = TrimRight(field1);
  return f == link || f == link + "=" || f == link + "=/" || (withSlash && f == link + "/");
}

// Follows the page link of a label carrying "~".
void FollowLink(std::string& page, int16_t slot) {
  std::string link = SlotText(slot);
  StripMarkers(link);
  if (slot >= 0 && slot < kPageSlots) PageSlot[slot] = link;  // the cell is cut the same way
  const bool moves = link == "NEXT PAGE" || link == "PREV PAGE" || link == "MOVE UP" ||
                     link == "MOVE DOWN";
  for (size_t i = 1; i < FailLines.size(); ++i) {
    const std::string& line = FailLines[i];
    if (!moves && Lower(FieldComma(line, 2)) == "goto") {
      for (size_t j = 1; j < FailLines.size(); ++j) {
        FailPage = 0;
        if (!NamesLink(link, FieldComma(FailLines[j], 1), true)) continue;
        if (const int16_t found = FindPage(TrimRight(FieldComma(FailLines[j], 3)))) {
          FailPage = found;
          return;
        }
      }
    }
    if (NamesLink(link, FieldComma(line, 1), false)) {
      const std::string target = FieldComma(line, 3);
      if (TrimBlanks(target) == "MAIN") {
        page = "FAIL";
        PageChanged = true;
        FailPage = 0;
        return;
      }
      if (const int16_t found = FindPage(target)) {
        FailPage = found;
        return;
      }
    }
  }
}

// Arms the item of the label, or takes it back when it is armed.
void ToggleItem(const std::string& shown) {
  // The page lights an armed item with a trailing "$"; the item is the
  // label as written before that.
  const std::string label = shown.ends_with('$') ? shown.substr(0, shown.size() - 1) : shown;
  std::string item = label.substr(0, label.size() - 1);  // without its marker
  if (ItemState(item) != 0) return BuildPageLines(item);
  const size_t eq = label.find('=');
  if (eq == std::string::npos) return SetItemState(item);
  const std::string head = label.substr(0, eq);
  for (size_t i = 1; i < FailLines.size(); ++i) {
    if (!FailLines[i].starts_with(head)) continue;
    const std::string field2 = FieldComma(FailLines[i], 2);
    if (field2.size() >= 3 && field2[2] == '-') {
      EscapeSkip = !EscapeSkip;  // an ATA title line arms nothing
    } else if (!field2.empty()) {
      SetItemState(item);
    }
    return;
  }
}

}  // namespace

bool FailItems(std::string& page, int16_t slot, const std::string& label) {
  if (Has(label, "ALL CONDITIONS")) FailAllConditions = !FailAllConditions;
  if (Has(label, "OVERVIEW")) {
    if (AtaNoFire) {
      FailPage = 0;
      return false;
    }
    ShowOverview();
  }
  if (Has(label, "MAIN PAGE")) {
    FailScroll = 0;
    PageChanged = true;
    FailPage = 0;
  }
  if (Has(label, "NEXT PAGE")) {
    FailScroll = 0;
    PageChanged = true;
    if (FailPage < INT16_MAX) ++FailPage;  // past the last page the page shows page 0
  }
  if (Has(label, "MOVE DOWN")) {
    PageChanged = true;
    if (FailScroll < INT16_MAX) ++FailScroll;
  }
  if (Has(label, "MOVE UP")) {
    PageChanged = true;
    if (FailScroll > 0) --FailScroll;
  }
  if (Has(label, "PREV PAGE")) {
    PageChanged = true;
    FailScroll = 0;
    if (--FailPage < 0) FailPage = FailPageCount;
  }
  if (Has(label, "EDIT FILE")) LoadTextFile(AtaMode ? ".\\configs\\ata.txt" : ".\\configs\\fail.txt");
  if (Has(label, "~")) {
    FollowLink(page, slot);
  } else if (!Has(label, "*") && label.find('/') != std::string::npos && Has(label, "@")) {
    // A failure item: its "/" is the line break of every failure label.
    ToggleItem(label);
  }
  if (slot == 40) OpenEntry("FAILSPD", "FAILURE SPEED#", 3);
  if (slot == 41) OpenEntry("FAILAGL", "FAILURE AGL#", 5);
  if (slot == 106) OpenEntry("FAILALT", "FAILURE ALT#", 5);
  if (slot == 107) OpenEntry("FAILSEC", "FAILURE SECONDS#", 5);
  if (Has(label, "RESET FAIL")) {
    FailSpeed = 0;
    FailAltMsl = 0;
    FailAltAgl = 0;
    FailSeconds = 0;
    LinkWriteB(kEngineFailByte, 0);
    MalfunctionActive = false;
    FailResetPending = true;
  }
  if (Has(label, "FAIL NOW") && !MalfunctionActive) {
    FailSeconds = 0;
    MalfunctionActive = true;
  }
  return true;
}
