// The FAIL page: the failure definition lines (FailLines) laid out one
// sub-page at a time, each item with its state code from ataok.txt, the
// page navigation, the failure trigger conditions and the description of
// the hovered item from atadesc.txt.
#include <cmath>
#include <string>

#include "app/core/convert.h"
#include "app/core/page_lines_state.h"
#include "app/core/settings_state.h"
#include "app/core/text_utils.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/text.h"
#include "app/ui/fail_page_state.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/failures/item_states.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/definition_walk.h"
#include "app/instructor/pages/page_sections.h"
#include "platform/clock.h"

namespace {

constexpr std::string_view kFailKeywords = "PAGE#BLANK#EMPTY#VOID#ENTER#RETURN#SPACE#COMMAND#=";

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return out;
}

std::string TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// The state code of an item: "%" and the last two characters of the first
// ataok line that begins with the label's first two characters, else of
// the last line whose first eight characters occur in the action; "%nk"
// when ataok.txt has lines and none matches; "" without ataok.txt.
std::string StateCode(std::string_view label, std::string_view action) {
  if (AtaOkLines.size() <= 1) return {};
  std::string code = "%nk";
  for (size_t i = 1; i < AtaOkLines.size(); ++i) {
    const std::string line = TrimRight(AtaOkLines[i]);
    if (line.empty()) continue;
    const std::string tail = "%" + line.substr(line.size() >= 2 ? line.size() - 2 : 0);
    if (label.substr(0, 2) == std::string_view(line).substr(0, 2)) return tail;
    if (action.find(std::string_view(line).substr(0, 8)) != std::string_view::npos) code = tail;
  }
  return code;
}

// "$" (lit) while the item is armed, so the instructor sees what will fail;
// the item action takes the mark off again before it reads the label.
const char* Armed(std::string_view label) {
  return ItemState(label) != 0 ? "$" : "";
}

int PlaceFailItem(const PlacedItem& item) {
  std::string label = item.label;
  std::string a = item.action;
  if (a == "0") a.clear();
  const std::string action = Lower(item.action);
  if (action == "goto" || action == "page") label += "~";
  if (label.empty()) return 0;
  if (item.action.empty()) label += "*";
  if (item.row < 0) return 0;
  const std::string code = StateCode(label, a);
  const bool wide = label.find('=') != std::string::npos;
  // The item keeps its label for its state; only what is drawn changes.
  const bool offset = ShowOffsets && !a.empty() && action != "goto" && action != "page";
  std::string text = (offset ? LabelWithOffset(label, a) : label) + (wide ? "@@" : "@") + code;
  if (a.empty()) text += "*";
  text += Armed(label);
  SetSlot(ItemSlot(item.column, item.row), text);
  return wide ? 1 : 0;
}

void EngineButtons() {
  if (FailPage != 0 || AtaNoFail) return;
  for (int i = 1; i <= EngineCount; ++i) {
    const std::string name = "ENG" + HexText(i) + "/FAIL";
    SetSlot(1 + 22 * (i - 1), name + "@" + Armed(name));
  }
}

std::string ConditionCell(int32_t value, std::string_view pattern, std::string_view lead,
                          std::string_view none) {
  if (value == 0) return std::string(none);
  return std::string(lead) + FormatPattern(value, pattern) + "     ";
}

std::string RemainingSeconds() {
  if (FailSeconds == 0) return "      ----     ";
  const float now = plat::SecondsSinceMidnight();
  const double remaining = FailSeconds - std::floor(std::fabs(now - FailStartTime));
  if (remaining < 0) return "      NOW&";
  return "      " + FormatPattern(remaining, "0000") + "     ";
}

void BottomControls() {
  if (FailPage == 0 && AtaNoFire) return;
  SetSlot(83, FailAllConditions ? "ALL CONDITIONS$!" : "ALL CONDITIONS$");
  SetSlot(171, "OVERVIEW@~");
  if (FailMoveUp) SetSlot(189, "MOVE UP@~");
  if (FailMoveDown) SetSlot(191, "MOVE DOWN@~");
  SetSlot(193, "PREV PAGE@~");
  SetSlot(195, "NEXT PAGE@~");
  if (AllowEdit) SetSlot(173, "EDIT FILE@~");
  // Each trigger reads across its row: the caption, the value (a button
  // one column right) and the unit in the free column right of the value.
  // Caption and unit as two lines of one cell a row high come out too
  // small to read; the failure items never use these rows.
  for (const int caption : {18, 19, 84, 85}) SetSlot(caption, "INITIATE FAILURE&");
  SetSlot(40, ConditionCell(FailSpeed, "000", "       ", "       ---     "));
  SetSlot(62, "KTS IAS&");
  SetSlot(41, ConditionCell(FailAltAgl, "00000", "     ", "     -----     "));
  SetSlot(63, "FT AGL&");
  SetSlot(106, ConditionCell(FailAltMsl, "00000", "     ", "     -----     "));
  SetSlot(128, "FT MSL&");
  SetSlot(107, RemainingSeconds());
  SetSlot(129, "SECONDS&");
  SetSlot(17, MalfunctionActive ? "MALFUNCTION ACTIVE#&" : "CONDITIONS&");
  if (!MalfunctionActive) SetSlot(149, "FAIL NOW@");
  if (MalfunctionActive) SetSlot(151, "RESET FAIL@");
}

// The key of the hovered item: the text of its cell up to its first "=",
// looked up as the start of a failure line (the last one wins).
void HoveredKey() {
  if (HoverSlot == LastHoverSlot || FailPage <= 0) {
    LastHoverSlot = HoverSlot;
    return;
  }
  const std::string& text = SlotText(HoverSlot);
  const size_t eq = text.find('=');
  if (eq == std::string::npos) {
    FailDescKey.clear();
  } else {
    const std::string_view k = std::string_view(text).substr(0, eq + 1);
    for (size_t i = 1; i < FailLines.size(); ++i) {
      if (std::string_view(FailLines[i]).starts_with(k)) FailDescKey = FieldComma(FailLines[i], 2);
    }
  }
  LastHoverSlot = HoverSlot;
}

void Description() {
  if (FailDescKey == FailDescShown) return;
  FailDescShort.clear();
  FailDescLong.clear();
  if (!FailDescKey.empty()) {
    FailDescShort = FailDescKey + " ";
    FailDescLong = FailDescKey + "\r\n";
    bool found = false;
    int mode = 0;
    const std::string header = "[" + FailDescKey + "]";
    for (size_t i = 1; i < AtaDescLines.size(); ++i) {
      const std::string& line = AtaDescLines[i];
      const bool hasLong = line.find("[long]") != std::string::npos;
      const bool hasBracket = line.find('[') != std::string::npos;
      const bool hasDash = line.find('-') != std::string::npos;
      if (mode == 1 && !hasLong) FailDescShort += line;
      if (mode == 2 && (!hasDash || !hasBracket)) FailDescLong += line + "\r\n";
      if (found && line.find("[short]") != std::string::npos) mode = 1;
      if (found && hasLong) mode = 2;
      if (found && hasBracket && hasDash) break;
      if (line == header) found = true;
    }
  }
  FailDescShown = FailDescKey;
}

// Title of the sub-page and the hovered item's short description.
void DrawTexts() {
  ColorSkyBlue();
  if (FailPage > 0) glTextCenter(FailPageTitle, 0, 176, 0, 12);
  ColorLightGrey();
  if (FailPage > 0 && !FailDescShort.empty()) glgText(FailDescShort, -345, -160, 0, 8);
}

}  // namespace

void FailSection() {
  FailMoveUp = FailMoveDown = false;
  // One rule for both definition pages: 1 to 4 engines, else 2.
  if (EngineCount <= 0 || EngineCount > 4) EngineCount = 2;
  EngineButtons();
  const bool scrolling = FailPage > 0 && AtaNoFire;
  if (!scrolling && FailPage == 0) FailScroll = 0;
  WalkRules rules;
  rules.keywords = kFailKeywords;
  rules.subPage = FailPage;
  rules.firstRow = AtaNoFail ? 0 : 1;
  rules.scrolling = scrolling;
  rules.scroll = FailScroll;
  rules.rowShift = (FailScroll != 0 && FailPage != 0) ? static_cast<int16_t>(FailScroll * 4) : 0;
  const WalkResult walk = WalkDefinitionLines(FailLines, rules, PlaceFailItem);
  FailMoveUp = walk.hiddenAbove;
  FailMoveDown = walk.hiddenBelow;
  if (FailPage > 0 && !walk.pageTitle.empty()) FailPageTitle = walk.pageTitle;
  if (!walk.itemShown) FailPage = 0;
  BottomControls();
  HoveredKey();
  Description();
  DrawTexts();
}
