// Index: splitting and paging; the row under the pointer; the title; the
// drawing; the crosshair.
#include "app/ui/message_list.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/core/settings_state.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/font_letters.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/text.h"
#include "app/gfx/tiles.h"
#include "app/core/map_frame_state.h"
#include "app/map/window_hooks.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/page_pointer.h"

namespace {

constexpr double kDepth = 350;       // page units; the dialogs' depth
constexpr int kRowsPerPage = 12;     // a list of up to 12 options fits one page
constexpr int kOptionsPerPage = 11;  // a paged list: 11 options and "MORE..."
constexpr float kRowStep = 26;       // page units from one row to the next
constexpr float kHoverHalfWidth = 90;
constexpr unsigned kScratchList = 41;  // the dialogs' repeated tile
constexpr int kTitleWidth = 25;
// A row's text starts 81 units left of the tile's centre and keeps as much
// room on the right: the tile is 90 either side. Its em is 10; a longer
// text is condensed down to kNarrowest of its width, then made smaller.
constexpr double kRowTextLeft = -81, kRowTextRoom = 162, kRowEm = 10, kNarrowest = 0.85;

int gOptions = 0;  // options found by the last split

bool Paged() {
  return gOptions > kRowsPerPage;
}

// Splits element 0 at each "&" into elements 1 to n, each keeping its "&"
// (a last piece without one is an option too). Elements past n are
// emptied, so that no reader meets an option of an earlier, longer list.
// Assignments reuse the strings' storage: an unchanged list allocates
// nothing.
int SplitOptions() {
  size_t n = 0;
  for (size_t at = 0; at < MessageList[0].size(); ++n) {
    const size_t amp = MessageList[0].find('&', at);
    at = amp == std::string::npos ? MessageList[0].size() : amp + 1;
  }
  if (MessageList.size() < n + 1) MessageList.resize(n + 1);
  const std::string& all = MessageList[0];
  size_t at = 0;
  for (size_t k = 1; k <= n; ++k) {
    const size_t amp = all.find('&', at);
    const size_t end = amp == std::string::npos ? all.size() : amp + 1;
    MessageList[k].assign(all, at, end - at);
    at = end;
  }
  for (size_t k = n + 1; k < MessageList.size(); ++k)
    if (!MessageList[k].empty()) MessageList[k].clear();
  return static_cast<int>(n);
}

// Options shown on the current page (rows 1 to that number).
int OptionsOnPage() {
  if (!Paged()) return gOptions;
  const int before = kOptionsPerPage * (MessagePage - 1);
  const int left = gOptions - before;
  return left < kOptionsPerPage ? left : kOptionsPerPage;
}

void Paging() {
  if (MessagePage == 0) MessagePage = 1;
  MessagePages =
      static_cast<int16_t>(Paged() ? (gOptions + kOptionsPerPage - 1) / kOptionsPerPage : 1);
  // A page left over from an earlier list (Esc keeps the page) that this
  // list does not have starts it on its first page.
  if (MessagePage < 1 || MessagePage > MessagePages) MessagePage = 1;
}

void Hover() {
  MessageItem = 0;
  if (!(MouseGLX > -kHoverHalfWidth && MouseGLX < kHoverHalfWidth)) return;
  const double row = std::floor((109.0 - MouseGLY) / kRowStep) + 1;
  if (row >= 1 && row <= kRowsPerPage && MessageRowDrawn(static_cast<int>(row)))
    MessageItem = static_cast<int16_t>(row);
}

// MessageId padded with blanks and cut to 25 characters, the page when
// there are several, and "SELECT DATA" over the first 11 characters of a
// value list's title.
const std::string& Title() {
  static std::string title;
  title.assign(MessageId);
  title.resize(kTitleWidth, ' ');
  if (MessagePages > 1) {
    title += " PAGE ";
    title += std::to_string(MessagePage);
    title += '/';
    title += std::to_string(MessagePages);
  }
  if (title.compare(0, 5, "VALUE") == 0) title.replace(0, 11, "SELECT DATA");
  return title;
}

// The row as shown: the "&" that ends an option is its separator, not
// part of its text.
std::string_view RowText(int row) {
  if (Paged() && row == kRowsPerPage) return "MORE...";
  const int first = Paged() ? kOptionsPerPage * (MessagePage - 1) : 0;
  std::string_view shown = MessageRowLabel(MessageList[first + row]);
  if (!shown.empty() && shown.back() == '&') shown.remove_suffix(1);
  return shown;
}

// One row's text inside its tile ("YES - PROCEED WITH SIM SHUTDOWN" is
// wider than the tile at the full size).
void DrawRowText(std::string_view option) {
  // A name from a file (a saved position, a logger channel) in the letters
  // the font has, as the status line shows it; converted only when it needs
  // it, so that a list of plain names allocates nothing while it is shown.
  static std::string shown;
  std::string_view text = option;
  if (NeedsShownName(option)) {
    shown = ShownName(option);
    text = shown;
  }
  if (TextTraceOn) TextTraceBox = {true, -90, -13, 90, 13};
  const double wide = TextWidthEm(text) * kRowEm;
  if (wide <= kRowTextRoom) {
    glgText(text, static_cast<float>(kRowTextLeft), -4, 0, kRowEm);
  } else {
    const double narrow = std::max(kNarrowest, kRowTextRoom / wide);
    const double size = kRowEm * std::min(1.0, kRowTextRoom / (wide * narrow));
    glgTextNarrow(text, static_cast<float>(kRowTextLeft), -4, size, narrow);
  }
  TextTraceBox = {};
}

void DrawList() {
  PushMatrix();
  glTranslatef(0, 100, static_cast<float>(-kDepth));
  // Dims the whole page under the list.
  glColor4f(0.1f, 0.1f, 0.1f, 0.8f);
  glRectf(-808, -820, 800, 820);
  double tileState = 0;
  glTranslatef(0, 30, 0);
  glTile(90, 14, 2, 0, 0, tileState);
  glTranslatef(0, -30, 0);
  ColorSkyBlue();
  glgText(Title(), -81, 26, 0, 10);
  CompileList(kScratchList, [] {
    double state = 0;
    glTile(90, 13, 2, 0, 0, state);
  });
  for (int row = 1; row <= kRowsPerPage; ++row) {
    if (MessageRowDrawn(row)) {
      glCallList(kScratchList);
      if (row == MessageItem) {
        ColorGreen();
      } else {
        ColorLightGrey();
      }
      DrawRowText(RowText(row));
    }
    glTranslatef(0, -kRowStep, 0);
  }
  PopMatrix();
}

void Crosshair() {
  if (MainMousePointer != kPointerCrosshair) SetMainMousePointer(kPointerCrosshair);
  if (DisableCrosshair) return;
  PushMatrix();
  glTranslatef(0, 0, static_cast<float>(-kDepth));
  ColorAmber();
  glLineWidth(2);
  glBegin(GL_LINES);
  glVertex2f(CrossX - 20, CrossY);
  glVertex2f(CrossX + 20, CrossY);
  glVertex2f(CrossX, CrossY - 20);
  glVertex2f(CrossX, CrossY + 20);
  glEnd();
  glLineWidth(1);
  PopMatrix();
}

}  // namespace

int MessageOptionCount() {
  return gOptions;
}

bool MessageRowDrawn(int row) {
  if (row < 1 || row > kRowsPerPage) return false;
  if (Paged() && row == kRowsPerPage) return true;
  return row <= OptionsOnPage();
}

std::string_view MessageRowLabel(std::string_view option) {
  struct Label {
    std::string_view option, shown;
  };
  static constexpr Label kLabels[] = {
      {"IAS&", "IAS - INDICATED AIRSPEED&"},
      {"TAS&", "TAS - TRUE AIRSPEED&"},
      {"N1&", "N1  - N1 ENG 1"},
      {"N1B&", "N1B - N1 ENG 2"},
      {"N2&", "N2  - N2 ENG 1"},
      {"THR&", "THR - THRUST COMMAND"},
      {"VS&", "VS  - VERTICAL SPEED"},
      {"ALT&", "ALT - ALTITUDE MSL"},
      {"AGL&", "AGL - ALTITUDE AGL"},
      // The flight logger's stretch "the last 120 seconds" (its value
      // stays LAST120).
      {"LAST120&", "LAST 120 SECONDS&"},
  };
  for (const Label& l : kLabels)
    if (option == l.option) return l.shown;
  return option;
}

void MessageListFrame() {
  if (MessageId != MessageLastId) MessageClick = false;
  MessageLastId = MessageId;
  if (MessageList[0].find("ESC -") == std::string::npos) {
    MessageList[0] += "ESC - CANCEL&";
    MessagePage = 0;
  }
  PointerToPage(kDepth, 0, 0, MouseGLX, MouseGLY);
  CrossX = MouseGLX;
  CrossY = MouseGLY;
  gOptions = SplitOptions();
  Paging();
  Hover();
  DrawList();
  Crosshair();
}
