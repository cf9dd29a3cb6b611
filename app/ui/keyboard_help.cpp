#include "app/ui/keyboard_help.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "app/core/config_text.h"
#include "app/core/settings_state.h"
#include "app/core/state_registry.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/page_placement.h"
#include "app/gfx/text.h"
#include "app/gfx/tiles.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/command_bar.h"
#include "app/ui/page_pointer.h"
#include "platform/files.h"

VT_STATE(HelpList, 1);

namespace {

constexpr GLuint kPanelList = 37;
constexpr int kColumnRows = 22;
constexpr double kRowSize = 10;
// The panel, menu units.
constexpr PlacedBox kPanelBox{-300, -200, 300, 200};

bool LineEnd(char c) {
  return c == '\r' || c == '\n';
}

// Row i's column x and base line y.
void RowPlace(size_t i, double& x, double& y) {
  int r = static_cast<int>(i);
  if (i <= 22) {
    x = -270;
  } else if (i <= 44) {
    x = -90;
    r -= kColumnRows;
  } else if (i <= 66) {
    x = 90;
    r -= 2 * kColumnRows;
  } else {
    x = 10;  // below the panel: not seen
    r -= kColumnRows;
  }
  y = 180 - 16 * r;
}

void Panel() {
  glColor4f(0, 0, 0, 0.6f);
  glRectd(-300, -200, 300, 200);
  double tile = 0;
  glTile(-300, -200, 300, 200, 8, tile);
  ColorLightGrey();
  // Every row is shown, the file's last one included.
  for (size_t i = 1; i < HelpList.size(); ++i) {
    if (HelpList[i].empty()) continue;
    double x = 0, y = 0;
    RowPlace(i, x, y);
    glMarkText(HelpList[i], x, y, kRowSize, 0);
  }
}

// The bar's captions a row names: each word after a "$" up to a blank, the
// next "$" or a "..." that spans a run of cells ("$NAVID...$PLAN").
std::vector<std::string_view> MarkedWords(std::string_view row) {
  std::vector<std::string_view> words;
  for (size_t p = row.find('$'); p != std::string_view::npos; p = row.find('$', p)) {
    ++p;
    size_t end = row.find_first_of(" $", p);
    if (end == std::string_view::npos) end = row.size();
    std::string_view w = row.substr(p, end - p);
    while (!w.empty() && w.back() == '.') w.remove_suffix(1);
    if (!w.empty()) words.push_back(w);
    p = end;
  }
  return words;
}

bool OnTheBar(std::string_view caption) {
  for (const std::string& c : CommandCaptions)
    if (c == caption) return true;
  return false;
}

// Under "COMMAND BAR", the rows of captions the bar shows now (with the
// edition and settings in front of the user); a row naming a caption the
// bar lacks is left out with the lines that continue it (a line with no key
// straight after it). A line with no key after an empty one is a heading.
void KeepOfferedBarRows(std::vector<std::string>& rows) {
  BuildCommandCaptions();
  std::vector<std::string> kept;
  bool inBar = false, dropping = false, afterEmpty = true;
  for (std::string& r : rows) {
    const std::vector<std::string_view> words = MarkedWords(r);
    if (!words.empty()) {
      dropping = inBar && !std::all_of(words.begin(), words.end(), OnTheBar);
    } else if (r.empty()) {
      dropping = false;
    } else if (afterEmpty) {
      inBar = r == "COMMAND BAR";
      dropping = false;
    }
    afterEmpty = r.empty();
    if (!dropping) kept.push_back(std::move(r));
  }
  rows = std::move(kept);
}

}  // namespace

std::vector<std::string> ReadHelpFields(std::string_view t) {
  std::vector<std::string> out;
  size_t p = 0;
  const size_t n = t.size();
  while (p < n) {
    while (p < n && t[p] == ' ') ++p;
    std::string field;
    if (p < n && t[p] == '"') {
      const size_t close = t.find('"', p + 1);
      const size_t end = close == std::string_view::npos ? n : close;
      field.assign(t.substr(p + 1, end - p - 1));
      p = end == n ? n : end + 1;
      while (p < n && t[p] != ',' && !LineEnd(t[p])) ++p;  // anything after the quote
    } else {
      const size_t start = p;
      while (p < n && t[p] != ',' && !LineEnd(t[p])) ++p;
      field.assign(t.substr(start, p - start));
      while (!field.empty() && field.back() == ' ') field.pop_back();
    }
    out.push_back(std::move(field));
    if (p < n && t[p] == ',') {
      ++p;
      // A comma at the line's end leaves an empty field before the line end.
      if (p < n && LineEnd(t[p])) out.emplace_back();
    }
    if (p < n && t[p] == '\r') ++p;
    if (p < n && t[p] == '\n') ++p;
  }
  return out;
}

void ToggleKeyboardHelp() {
  HelpList.assign(1, std::string());
  const std::string path = plat::ResolvePath("keyboard.txt");
  std::string text;
  if (plat::FileExists(path) && ReadConfigBytes(path, text)) {
    std::vector<std::string> rows = ReadHelpFields(text);
    KeepOfferedBarRows(rows);
    for (std::string& f : rows) HelpList.push_back(std::move(f));
  }
  HelpOpen = !HelpOpen;
}

void HelpProc() {
  // At the options menu's place, moved into the window as far as needed.
  const PagePlacement at = FittedMenuPlacement(kPanelBox);
  PointerToPage(std::fabs(at.z), at.x, at.y, MouseGLX, MouseGLY);
  CompileList(kPanelList, Panel);
  glTranslated(at.x, at.y, at.z);
  glCallList(kPanelList);
}
