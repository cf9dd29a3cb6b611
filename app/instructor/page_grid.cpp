#include "app/instructor/page_grid.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/core/convert.h"
#include "app/core/editor_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/text.h"
#include "app/gfx/tiles.h"
#include "app/instructor/page_actions.h"
#include "app/instructor/page_frame.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/page_registry.h"
#include "app/instructor/pages/page_sections.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/menu_state.h"
#include "app/ui/page_pointer.h"
#include "app/ui/pointer_state.h"

namespace {

constexpr float kLeft = -350, kColumnPitch = 70, kCellGap = 4;
constexpr float kTop = 186, kRowPitch = 16;
constexpr int kMaxButtonRows = 3;
constexpr int kMaxLines = 4;

enum class Kind { Button, Caption, Label };

// One cell as the renderer reads it: views into the slot's text, no copies.
struct Cell {
  Kind kind = Kind::Label;
  bool lit = false, nav = false, marked = false;
  int columns = 1;
  std::string_view code;  // the FAIL state code after "%"
  std::array<std::string_view, kMaxLines> lines{};
  int lineCount = 0;
};

bool IsMarker(char ch) {
  return ch == '@' || ch == '$' || ch == '^' || ch == '~' || ch == '*' || ch == '!' || ch == '#';
}

// Blanks and marker characters off both ends of one line.
std::string_view Clean(std::string_view s) {
  while (!s.empty() && (IsMarker(s.back()) || s.back() == ' ')) s.remove_suffix(1);
  while (!s.empty() && (IsMarker(s.front()) || s.front() == ' ')) s.remove_prefix(1);
  return s;
}

void SplitLines(std::string_view text, char sep, Cell& c) {
  while (c.lineCount < kMaxLines) {
    const size_t at = text.find(sep);
    std::string_view part = Clean(text.substr(0, at));
    if (!part.empty()) c.lines[c.lineCount++] = part;
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
}

Cell ReadCell(int slot, std::string_view text) {
  Cell c;
  const size_t at = text.find('@');
  if (at != std::string_view::npos || UnmarkedButton(CurrentPage, slot, text)) {
    c.kind = Kind::Button;
    std::string_view label = text.substr(0, at);
    std::string_view tail = at == std::string_view::npos ? std::string_view{} : text.substr(at);
    size_t n = 0;
    while (n < tail.size() && tail[n] == '@') ++n;
    c.columns = std::clamp<int>(static_cast<int>(n), 1, 3);
    for (size_t i = n; i < tail.size(); ++i) {
      const char ch = tail[i];
      if (ch == '$' || ch == '^') c.lit = true;
      if (ch == '~') c.nav = true;
      if (ch == '*') c.marked = true;
      if (ch == '%') {
        c.code = tail.substr(i + 1, 2);
        i += 2;
      }
    }
    if (label.find('~') != std::string_view::npos) c.nav = true;
    if (at == std::string_view::npos && label.find('$') != std::string_view::npos) c.lit = true;
    SplitLines(label, '/', c);
  } else if (text.find('&') != std::string_view::npos) {
    c.kind = Kind::Caption;
    SplitLines(text, '&', c);
  } else {
    c.kind = Kind::Label;
    c.marked = !text.empty() && text.back() == '*';
    SplitLines(text, '\0', c);
  }
  return c;
}

// Rows a button takes: itself and the empty rows below it in its column.
int ButtonRows(int slot) {
  const int row = slot % kPageRows;
  int rows = 1;
  while (rows < kMaxButtonRows && row + rows < kPageRows && slot + rows < kPageSlots &&
         PageSlot[slot + rows].empty()) {
    ++rows;
  }
  return rows;
}

CellBox BoxOf(int slot, int columns, int rows) {
  const int column = slot / kPageRows, row = slot % kPageRows;
  CellBox b;
  b.x1 = kLeft + kColumnPitch * column;
  b.x2 = b.x1 + kColumnPitch * columns - kCellGap;
  b.y2 = kTop - kRowPitch * row;
  b.y1 = b.y2 - kRowPitch * rows + 2;
  return b;
}

bool Inside(const CellBox& b, float x, float y) {
  return x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2;
}

void DrawButton(const Cell& c, const CellBox& b, bool hovered) {
  double state = c.lit ? 2.0 : 0.0;
  glTile(b.x1, b.y1, b.x2, b.y2, 3, state);
  if (hovered) {
    ColorGreen();
    glLineWidth(2);
    glBox(b.x1, b.y1, b.x2, b.y2);
  }
  size_t longest = 1;
  for (int i = 0; i < c.lineCount; ++i) longest = std::max(longest, c.lines[i].size());
  // glTextCenter takes n characters as n * size / 2.3 wide.
  const double size = std::min(10.0, 2.3 * (b.x2 - b.x1 - 6) / static_cast<double>(longest));
  if (c.lit) {
    ColorGreen();
  } else if (c.marked) {
    ColorYellow();
  } else if (c.nav) {
    ColorSkyBlue();
  } else {
    ColorLightGrey();
  }
  const float pitch = static_cast<float>(size * 1.25);
  const float mid = (b.y1 + b.y2) / 2;
  const float first = mid + pitch * static_cast<float>(c.lineCount - 1) / 2;
  for (int i = 0; i < c.lineCount; ++i) {
    glTextCenter(c.lines[i], (b.x1 + b.x2) / 2, first - pitch * static_cast<float>(i), 0, size);
  }
  if (!c.code.empty()) {
    ColorAmber();
    glgText(c.code, b.x2 - 12, b.y1 + 2, 0, 6);
  }
}

void DrawText(const Cell& c, const CellBox& b) {
  if (c.kind == Kind::Caption) {
    ColorSkyBlue();
  } else if (c.marked) {
    ColorYellow();
  } else {
    ColorLightGrey();
  }
  for (int i = 0; i < c.lineCount; ++i) {
    glgText(c.lines[i], b.x1 + 2, b.y2 - 11 - 11 * static_cast<float>(i), 0, 9);
  }
}

}  // namespace

CellBox CellBoxOf(int slot) {
  if (slot < 0 || slot >= kPageSlots) return {};
  const std::string& text = PageSlot[slot];
  if (text.empty()) return BoxOf(slot, 1, 1);
  const Cell c = ReadCell(slot, text);
  return c.kind == Kind::Button ? BoxOf(slot, c.columns, ButtonRows(slot)) : BoxOf(slot, 1, 1);
}

int ButtonAt(float x, float y) {
  for (int slot = 0; slot < kPageSlots; ++slot) {
    const std::string& text = PageSlot[slot];
    if (text.empty()) continue;
    const Cell c = ReadCell(slot, text);
    if (c.kind != Kind::Button) continue;
    if (Inside(BoxOf(slot, c.columns, ButtonRows(slot)), x, y)) return slot;
  }
  return -1;
}

int16_t CellAt(float x, float y) {
  const int button = ButtonAt(x, y);
  if (button >= 0) return static_cast<int16_t>(button);
  for (int slot = 0; slot < kPageSlots; ++slot) {
    if (!PageSlot[slot].empty() && Inside(BoxOf(slot, 1, 1), x, y))
      return static_cast<int16_t>(slot);
  }
  return 0;
}

void PointerToPageFrame(float clientX, float clientY, float& x, float& y) {
  const float keepX = MouseX;
  const int32_t keepY = MouseY;
  MouseX = clientX;
  MouseY = CLngClamped(clientY);
  PointerToPage(std::fabs(PageFrameZ()), PageFrameX(), PageFrameY(), x, y);
  MouseX = keepX;
  MouseY = keepY;
}

void DrawPageGrid() {
  float px = 1e9f, py = 1e9f;
  PointerToPage(std::fabs(PageFrameZ()), PageFrameX(), PageFrameY(), px, py);
  HoverSlot = CellAt(px, py);
  const bool listShown = MessageActive || MenuOpen;
  for (int slot = 0; slot < kPageSlots; ++slot) {
    const std::string& text = PageSlot[slot];
    if (text.empty()) continue;
    const Cell c = ReadCell(slot, text);
    if (c.kind == Kind::Button) {
      const CellBox b = BoxOf(slot, c.columns, ButtonRows(slot));
      DrawButton(c, b, !listShown && Inside(b, px, py));
    } else {
      DrawText(c, BoxOf(slot, 1, 1));
    }
  }
  glLineWidth(1);
  ColorLightGrey();
}

bool InstructorPageClick(float x, float y, int16_t button) {
  if (!InstructorVisible || !InstructorProgram) return false;
  if (MessageActive || MenuOpen || EditActive) return false;
  InstructorProc();
  if (button != 1) return false;
  float px = 0, py = 0;
  PointerToPageFrame(x, y, px, py);
  const int slot = ButtonAt(px, py);
  if (slot < 0) return false;
  const std::string text = PageSlot[slot];  // the action may rewrite the grid
  const std::string page = CurrentPage;
  if (slot == kMainButtonSlot && !IsMainPage(page)) {
    PageMenuSel("MAIN", static_cast<int16_t>(slot));
    return true;
  }
  if (IsMainPage(page)) {
    MainIndexClick(slot);
    return true;
  }
  switch (RouteOf(page)) {
    case ClickRoute::MenuOp:
      IMenuOp(page, static_cast<int16_t>(slot));
      break;
    case ClickRoute::ProcInput:
      InstructorProcInput(slot);
      break;
    case ClickRoute::MenuSel: {
      const size_t at = text.find('@');
      PageMenuSel(at == std::string::npos ? std::string_view(text) : std::string_view(text).substr(0, at),
               static_cast<int16_t>(slot));
      break;
    }
  }
  return true;
}
