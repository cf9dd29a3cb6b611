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
#include "app/gfx/font_letters.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/text.h"
#include "app/gfx/tiles.h"
#include "app/instructor/failures/ata_item_box.h"
#include "app/instructor/page_actions.h"
#include "app/instructor/page_frame.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/pages/placed_items.h"
#include "app/instructor/page_registry.h"
#include "app/instructor/pages/page_sections.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/menu_state.h"
#include "app/ui/page_pointer.h"
#include "app/ui/pointer_state.h"
#include "app/ui/simulator_press.h"

namespace {

constexpr float kLeft = -350, kColumnPitch = 70, kCellGap = 4;
constexpr float kTop = 186, kRowPitch = 16;
constexpr int kMaxButtonRows = 3;
constexpr int kMaxLines = 4;
// Ems of button labels and of captions, their line pitches (in ems) and
// the height of a line's ink (capitals above, descenders below the
// baseline), in ems.
constexpr double kButtonEm = 10, kLinePitch = 1.25;
constexpr double kTextEm = 9, kTextPitch = 11.0 / 9;
constexpr double kInkHeight = 1.0;
// A caption's first baseline lies one em below its top; its descenders
// reach a quarter em further.
constexpr double kInkBelowTop = 1.25;
// The pitch of a caption's lines where their room is short.
constexpr double kTightPitch = 1.02;
// How much narrower than the face a caption's glyphs may be drawn to keep
// the height of the page's other captions; past this it is made smaller.
constexpr double kNarrowest = 0.85;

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

// "=" closes the text of a wide item, a table's title line or a session
// ("CROSS FEED=", "24 ELECTRICAL POWER DC=/", "CIRCUITS=/PILOT1"): the
// actions read it, the cell does not show it.
bool IsMarker(char ch) {
  return ch == '@' || ch == '$' || ch == '^' || ch == '~' || ch == '*' || ch == '!' ||
         ch == '#' || ch == '=';
}

// Blanks and marker characters off both ends of one line.
std::string_view Clean(std::string_view s) {
  while (!s.empty() && (IsMarker(s.back()) || s.back() == ' ')) s.remove_suffix(1);
  while (!s.empty() && (IsMarker(s.front()) || s.front() == ' ')) s.remove_prefix(1);
  return s;
}

// A button's line "ENG 1|7000011" (a failure mode of the ATA tables: its
// label, "|" and its failure code) shows the label; the code keys the item.
void SplitLines(std::string_view text, char sep, Cell& c, bool button = false) {
  while (c.lineCount < kMaxLines) {
    const size_t at = text.find(sep);
    std::string_view part = text.substr(0, at);
    if (button) part = part.substr(0, part.find('|'));
    part = Clean(part);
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
    // An unmarked cell that carries "$" is a switch ("ALL CONDITIONS$"):
    // lit by its on mark "!" alone.
    if (at == std::string_view::npos && label.find('!') != std::string_view::npos) c.lit = true;
    if (at == std::string_view::npos && UnmarkedLit(CurrentPage, text)) c.lit = true;
    SplitLines(label, '/', c, /*button=*/true);
    // A preset's name ends in the preset test's "?", which is not shown.
    if (c.lineCount > 0 && c.lines[c.lineCount - 1] == "?") --c.lineCount;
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

// Rows a button could take: itself and the empty rows below it in its
// column.
int FreeRows(int slot) {
  const int row = slot % kPageRows;
  int rows = 1;
  while (rows < kMaxButtonRows && row + rows < kPageRows && slot + rows < kPageSlots &&
         PageSlot[slot + rows].empty()) {
    ++rows;
  }
  return rows;
}

// The rows each button takes in the grid as it stands (0 for cells that
// are no buttons); RefreshButtonRows fills it before the grid is drawn or
// hit-tested.
std::array<int8_t, kPageSlots> gButtonRows{};

int ButtonColumns(int slot, int wanted);
CellBox BoxOf(int slot, int columns, int rows);
double ButtonLineRoom(const CellBox& b);

// The rows a button's label needs: one a line, and two for a line too wide
// for its button at the full size (it wraps); 0 for cells that are no
// buttons.
int LabelRows(int slot) {
  if (PageSlot[slot].empty()) return 0;
  const Cell c = ReadCell(slot, PageSlot[slot]);
  if (c.kind != Kind::Button) return 0;
  if (c.lineCount != 1) return std::max(c.lineCount, 1);
  const double room = ButtonLineRoom(BoxOf(slot, ButtonColumns(slot, c.columns), 1));
  return TextWidthEm(c.lines[0]) * kButtonEm > room / kNarrowest ? 2 : 1;
}

// Buttons standing side by side in one row are as tall as the shortest of
// them (a caption or button right below one of them cuts them all), so
// that a row of buttons reads as one row ("2500 FT (L)" beside "2500 FT
// (R)"), though never shorter than its label needs (a row a line, two for
// a name that wraps). On pages whose value buttons stand one under another in a column
// (EvenButtonStacks), each button cut short by the next one below it makes
// the whole stack that short.
void RefreshButtonRows() {
  // A button keeps a row for each line of its label where it has them.
  std::array<int8_t, kPageSlots> needed{};
  for (int slot = 0; slot < kPageSlots; ++slot) {
    const int lines = LabelRows(slot);
    gButtonRows[slot] = static_cast<int8_t>(lines > 0 ? FreeRows(slot) : 0);
    needed[slot] = static_cast<int8_t>(std::min<int>(lines, gButtonRows[slot]));
  }
  for (int row = 0; row < kPageRows; ++row) {
    int8_t least = kMaxButtonRows;
    for (int slot = row; slot < kPageSlots; slot += kPageRows)
      if (gButtonRows[slot] > 0) least = std::min(least, gButtonRows[slot]);
    for (int slot = row; slot < kPageSlots; slot += kPageRows)
      if (gButtonRows[slot] > 0) gButtonRows[slot] = std::max(least, needed[slot]);
  }
  if (!EvenButtonStacks(CurrentPage)) return;
  constexpr int kColumns = kPageSlots / kPageRows;
  for (int column = 0; column < kColumns; ++column) {
    int first = -1;  // the stack's top row
    int8_t least = kMaxButtonRows;
    const auto close = [&](int end) {
      for (int r = first; r >= 0 && r < end; ++r)
        if (gButtonRows[SlotAt(column, r)] > 0) gButtonRows[SlotAt(column, r)] = least;
      first = -1;
      least = kMaxButtonRows;
    };
    int last = -1;  // the row of the stack's last button
    for (int row = 0; row < kPageRows; ++row) {
      const int8_t rows = gButtonRows[SlotAt(column, row)];
      if (rows == 0) continue;
      // A stack goes on while the button above was cut by this one.
      if (first >= 0 && last + gButtonRows[SlotAt(column, last)] < row) close(row);
      if (first < 0) first = row;
      least = std::min(least, rows);
      last = row;
    }
    close(kPageRows);
  }
}

int ButtonRows(int slot) {
  return std::max<int>(gButtonRows[slot], 1);
}

// Columns a button takes: as many as its "@" ask for, while the cells to
// its right in its row are empty.
int ButtonColumns(int slot, int wanted) {
  const int column = slot / kPageRows, row = slot % kPageRows;
  int columns = 1;
  while (columns < wanted && column + columns < kPageSlots / kPageRows &&
         PageSlot[SlotAt(column + columns, row)].empty()) {
    ++columns;
  }
  return columns;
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

// A cell that holds a text or lies under a button reaching into it from
// the left or from above.
bool Occupied(int column, int row) {
  const int slot = SlotAt(column, row);
  if (!PageSlot[slot].empty()) return true;
  for (int dc = 0; dc < 3 && dc <= column; ++dc) {
    for (int dr = 0; dr < kMaxButtonRows && dr <= row; ++dr) {
      const int from = SlotAt(column - dc, row - dr);
      if ((dc == 0 && dr == 0) || PageSlot[from].empty()) continue;
      const Cell c = ReadCell(from, PageSlot[from]);
      if (c.kind == Kind::Button && ButtonColumns(from, c.columns) > dc && ButtonRows(from) > dr)
        return true;
    }
  }
  return false;
}

// The room a caption or label has: its cell and the free cells to its
// right in its row, and as many free rows below as it has further lines.
CellBox TextRoomOf(int slot, int lines) {
  constexpr int kColumns = kPageSlots / kPageRows;
  const int column = slot / kPageRows, row = slot % kPageRows;
  int columns = 1;
  while (column + columns < kColumns && !Occupied(column + columns, row)) ++columns;
  int rows = 1;
  while (rows < lines && row + rows < kPageRows && !Occupied(column, row + rows)) ++rows;
  return BoxOf(slot, columns, rows);
}

bool Inside(const CellBox& b, float x, float y) {
  return x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2;
}

// The width a button's lines have (3 units of margin left and right).
double ButtonLineRoom(const CellBox& b) {
  return b.x2 - b.x1 - 6;
}

// The em at which the lines fit the tile: each line its width (condensed
// down to kNarrowest, as a caption is) and all lines its height.
double ButtonEm(const std::array<std::string_view, kMaxLines>& lines, int count,
                const CellBox& b) {
  const int n = std::max(count, 1);
  double size = std::min(kButtonEm, (b.y2 - b.y1 - 1) / ((n - 1) * kLinePitch + kInkHeight));
  for (int i = 0; i < count; ++i) size = FitSize(lines[i], ButtonLineRoom(b) / kNarrowest, size);
  return size;
}

// One line of a cell at `size`, starting at x, in `room` units of width:
// condensed to the room when it is wider (callers sized it so that this
// stays within kNarrowest).
void DrawLine(std::string_view line, double x, float y, double size, double room) {
  const double wide = TextWidthEm(line) * size;
  if (wide > room) {
    glgTextNarrow(line, static_cast<float>(x), y, size, room / wide);
  } else {
    glgText(line, static_cast<float>(x), y, 0, size);
  }
}

// The width of a line at `size` once condensed to `room` where it is wider.
double LineWidth(std::string_view line, double size, double room) {
  return std::min(TextWidthEm(line) * size, room);
}

// The cell's lines in the letters the fonts have (a CONTROL or FAIL item
// named in UTF-8, a position), as the status line shows names; `store`
// holds the lines that changed and must outlive the cell.
Cell Shown(const Cell& cell, std::array<std::string, kMaxLines>& store) {
  Cell c = cell;
  for (int i = 0; i < c.lineCount; ++i) {
    if (!NeedsShownName(c.lines[i])) continue;
    store[i] = ShownName(c.lines[i]);
    c.lines[i] = store[i];
  }
  return c;
}

void DrawButton(const Cell& cell, const CellBox& b, bool hovered) {
  std::array<std::string, kMaxLines> store;
  Cell c = Shown(cell, store);
  double state = c.lit ? 2.0 : 0.0;
  glTile(b.x1, b.y1, b.x2, b.y2, 3, state);
  if (hovered) {
    ColorGreen();
    glLineWidth(2);
    glBox(b.x1, b.y1, b.x2, b.y2);
  }
  double size = ButtonEm(c.lines, c.lineCount, b);
  if (c.lineCount == 1 && size < kButtonEm) {
    // A long one-line label wraps at the blank nearest its middle when two
    // lines come out larger.
    const std::string_view line = c.lines[0];
    size_t cut = std::string_view::npos;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == ' ' && (cut == std::string_view::npos ||
                             std::abs(2 * int(i) - int(line.size())) <
                                 std::abs(2 * int(cut) - int(line.size())))) {
        cut = i;
      }
    }
    if (cut != std::string_view::npos) {
      std::array<std::string_view, kMaxLines> two{Clean(line.substr(0, cut)),
                                                  Clean(line.substr(cut + 1))};
      const double wrapped = ButtonEm(two, 2, b);
      if (wrapped > size) {
        c.lines = two;
        c.lineCount = 2;
        size = wrapped;
      }
    }
  }
  const int n = std::max(c.lineCount, 1);
  if (c.lit) {
    ColorGreen();
  } else if (c.marked) {
    ColorYellow();
  } else if (c.nav) {
    ColorSkyBlue();
  } else {
    ColorLightGrey();
  }
  const double pitch = size * kLinePitch;
  const double mid = (b.y1 + b.y2) / 2;
  // The first baseline so that the block of lines sits centred.
  const double first = mid + pitch * (n - 1) / 2 - size * 0.3;
  const double centre = (b.x1 + b.x2) / 2;
  const double room = ButtonLineRoom(b);
  for (int i = 0; i < c.lineCount; ++i) {
    const double x = centre - LineWidth(c.lines[i], size, room) / 2;
    DrawLine(c.lines[i], x, static_cast<float>(first - pitch * i), size, room);
  }
  if (!c.code.empty()) {
    ColorAmber();
    glgText(c.code, b.x2 - 12, b.y1 + 2, 0, 6);
  }
}

// Captions and labels from the top left of their room (the cell and the
// empty cells right of and below it), shrunk until the lines fit its
// height, and each line its width: a line too wide is condensed first
// (down to kNarrowest) and only then made smaller, so that a long caption
// ("INITIATE FAILURE" beside its value) stands as tall as its neighbours.
void DrawText(const Cell& cell, const CellBox& room) {
  std::array<std::string, kMaxLines> store;
  const Cell c = Shown(cell, store);
  const double height = room.y2 - room.y1;
  const int n = std::max(c.lineCount, 1);
  double pitch = kTextPitch;
  double size = std::min(kTextEm, (height - 2) / ((n - 1) * pitch + kInkBelowTop));
  if (size < kTextEm && n > 1) {
    // Lines closer together leave them larger.
    pitch = kTightPitch;
    size = std::min(kTextEm, (height - 1) / ((n - 1) * pitch + kInkBelowTop));
  }
  const double width = room.x2 - room.x1 - 3;
  for (int i = 0; i < c.lineCount; ++i) size = FitSize(c.lines[i], width / kNarrowest, size);
  if (c.kind == Kind::Caption) {
    ColorSkyBlue();
  } else if (c.marked) {
    ColorYellow();
  } else {
    ColorLightGrey();
  }
  // The first baseline one em (and the margin left) below the top.
  const double top = room.y2 - std::min(2.0, height - size * ((n - 1) * pitch + kInkBelowTop)) - size;
  for (int i = 0; i < c.lineCount; ++i)
    DrawLine(c.lines[i], room.x1 + 2, static_cast<float>(top - size * pitch * i), size, width);
}

// A button's lines as its cell shows them, one blank between them.
std::string ShownLabel(int slot, std::string_view text) {
  std::array<std::string, kMaxLines> store;
  const Cell c = Shown(ReadCell(slot, text), store);
  std::string out;
  for (int i = 0; i < c.lineCount; ++i) {
    if (i > 0) out += ' ';
    out += c.lines[i];
  }
  return out;
}

// The words a refusal names a pressed cell by: its lines as shown. A cell
// that shows only "ON" (a failure of one mode, the definition tables' word
// for it) says nothing on its own: it is named with the title it stands
// beside, the nearest cell left of it on its row that holds one ("CABIN
// ALTITUDE=" before "ON" reads CABIN ALTITUDE ON).
std::string PressName(int slot, std::string_view text) {
  const std::string shown = ShownLabel(slot, text);
  if (shown != "ON") return shown;
  for (int left = slot - kPageRows; left >= 0; left -= kPageRows) {
    const std::string& title = PageSlot[left];
    const size_t eq = title.find('=');
    if (eq == std::string::npos) continue;
    std::string name = ShownLabel(left, std::string_view(title).substr(0, eq));
    if (name.empty()) continue;
    return name + " " + shown;
  }
  return shown;
}

}  // namespace

CellBox CellBoxOf(int slot) {
  if (slot < 0 || slot >= kPageSlots) return {};
  RefreshButtonRows();
  const std::string& text = PageSlot[slot];
  if (text.empty()) return BoxOf(slot, 1, 1);
  const Cell c = ReadCell(slot, text);
  return c.kind == Kind::Button
             ? BoxOf(slot, ButtonColumns(slot, c.columns), ButtonRows(slot))
             : BoxOf(slot, 1, 1);
}

int ButtonAt(float x, float y) {
  RefreshButtonRows();
  for (int slot = 0; slot < kPageSlots; ++slot) {
    const std::string& text = PageSlot[slot];
    if (text.empty()) continue;
    const Cell c = ReadCell(slot, text);
    if (c.kind != Kind::Button) continue;
    if (Inside(BoxOf(slot, ButtonColumns(slot, c.columns), ButtonRows(slot)), x, y)) return slot;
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
  RefreshButtonRows();
  float px = 1e9f, py = 1e9f;
  PointerToPage(std::fabs(PageFrameZ()), PageFrameX(), PageFrameY(), px, py);
  HoverSlot = CellAt(px, py);
  const bool listShown = MessageActive || MenuOpen;
  for (int slot = 0; slot < kPageSlots; ++slot) {
    const std::string& text = PageSlot[slot];
    if (text.empty()) continue;
    const Cell c = ReadCell(slot, text);
    const CellBox b = c.kind == Kind::Button ? BoxOf(slot, ButtonColumns(slot, c.columns), ButtonRows(slot))
                                             : BoxOf(slot, 1, 1);
    if (TextTraceOn) {
      const CellBox r = c.kind == Kind::Button ? b : TextRoomOf(slot, c.lineCount);
      TextTraceBox = {true, r.x1, r.y1, r.x2, r.y2};
    }
    if (c.kind == Kind::Button) {
      DrawButton(c, b, !listShown && Inside(b, px, py));
    } else {
      DrawText(c, TextRoomOf(slot, c.lineCount));
    }
  }
  TextTraceBox = {};
  glLineWidth(1);
  ColorLightGrey();
}

bool CellLit(int slot) {
  if (slot < 0 || slot >= kPageSlots || PageSlot[slot].empty()) return false;
  const Cell c = ReadCell(slot, PageSlot[slot]);
  return c.kind == Kind::Button && c.lit;
}

bool InstructorPageClick(float x, float y, int16_t button) {
  if (!InstructorVisible || !InstructorProgram) return false;
  if (MessageActive || MenuOpen || EditActive) return false;
  InstructorProc();
  if (button != 1) return false;
  float px = 0, py = 0;
  PointerToPageFrame(x, y, px, py);
  // The pending ATA message lies over the grid: a press on it ends there.
  if (AtaItemBoxPress(px, py)) return true;
  const int slot = ButtonAt(px, py);
  if (slot < 0) return false;
  const std::string text = PageSlot[slot];  // the action may rewrite the grid
  const std::string page = CurrentPage;
  const size_t at = text.find('@');
  const std::string_view item =
      at == std::string::npos ? std::string_view(text) : std::string_view(text).substr(0, at);
  const auto cell = static_cast<int16_t>(slot);
  // The way back to the main page is an item of every page. A press that
  // needs a simulator that is not there is refused in the words its cell
  // shows ("CAPT PFD", "MORNING FOG", "PACK 1 FAULT", "SLEW MODE"), also
  // where the action behind it refuses in words of its own.
  RunSimulatorPress(
      PressName(slot, text),
      [&] {
        if (slot == kMainButtonSlot && !IsMainPage(page)) {
          ItemClick(page, cell, "MAIN");
        } else if (!PlacedItemClick(page, slot)) {
          PageClickOf(page)(page, cell, item);
        }
      },
      PressNamed::kCaption);
  return true;
}
