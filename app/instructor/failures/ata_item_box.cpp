/*
 * Draws the pending item of ATA slot 1 as a panel with a row of choice buttons, and answers
 * presses on it. Drawing and pressing take their choices from AtaItemChoices and their rectangles
 * from ChoiceBox, so a button is hit exactly where it is drawn. Both do nothing while the slot's
 * Active flag is clear.
 */
#include "app/instructor/failures/ata_item_box.h"

#include <GL/gl.h>

#include <cmath>

#include "app/gfx/colors_matrix.h"
#include "app/gfx/text.h"
#include "app/gfx/tiles.h"
#include "app/instructor/failures/ata_items.h"
#include "app/instructor/failures/failure_items_state.h"
#include "app/instructor/page_frame.h"
#include "app/ui/page_pointer.h"

namespace {

// The panel in page units: in the middle of the page area, above its
// lower rows, wide enough for a message of about forty characters.
constexpr float kLeft = -170, kRight = 170, kBottom = -40, kTop = 90;
constexpr float kTitleY = 72, kMessageY = 38;
constexpr float kChoiceBottom = -30, kChoiceTop = 0;
constexpr float kChoiceWidth = 90, kChoiceGap = 15;
constexpr double kTitleEm = 14, kMessageEm = 12, kChoiceEm = 11;
// The message is centred on 0 and gets 340 - 20 = 320 units, which leaves 10 free at each side.
constexpr double kMessageRoom = kRight - kLeft - 20;

struct Box {
  float x1, y1, x2, y2;
  bool Holds(float x, float y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// The button of choice i of n, centred in a row.
Box ChoiceBox(size_t i, size_t n) {
  // Three choices need 3 * 90 + 2 * 15 = 300 units: the buttons start at -150, -45 and 60, and the
  // last ends at 150, inside the panel's 170. n must be at least 1, as n - 1 is unsigned; both
  // callers ask only from within a loop over the choices.
  const float row = n * kChoiceWidth + (n - 1) * kChoiceGap;
  const float x1 = -row / 2 + i * (kChoiceWidth + kChoiceGap);
  return {x1, kChoiceBottom, x1 + kChoiceWidth, kChoiceTop};
}

std::string Trimmed(const std::string& text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

}  // namespace

std::vector<std::string> AtaItemChoices() {
  std::vector<std::string> out;
  const std::string& all = AtaItems[1].Choices;
  size_t start = 0;
  // After a trailing "/" start equals the size: substr then gives an empty text, which is dropped
  // like that of a doubled "/", and the loop ends.
  while (start <= all.size()) {
    const size_t bar = all.find('/', start);
    const std::string one = all.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (!one.empty()) out.push_back(one);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return out;
}

void DrawAtaItemBox() {
  const AtaItem& item = AtaItems[1];
  if (!item.Active) return;
  // Start values far outside the panel, so no button is outlined if PointerToPage leaves them
  // unchanged.
  float px = 1e9f, py = 1e9f;
  PointerToPage(std::fabs(PageFrameZ()), PageFrameX(), PageFrameY(), px, py);
  double state = 0;
  glTile(kLeft, kBottom, kRight, kTop, 3, state);
  ColorAmber();
  glLineWidth(2);
  glBox(kLeft, kBottom, kRight, kTop);
  glTextCenter(item.Title, 0, kTitleY, 0, kTitleEm);
  const std::string message = Trimmed(item.Message);
  ColorLightGrey();
  glTextCenter(message, 0, kMessageY, 0, FitSize(message, kMessageRoom, kMessageEm));
  const std::vector<std::string> choices = AtaItemChoices();
  for (size_t i = 0; i < choices.size(); ++i) {
    const Box b = ChoiceBox(i, choices.size());
    double face = 0;
    glTile(b.x1, b.y1, b.x2, b.y2, 3, face);
    if (b.Holds(px, py)) {
      ColorGreen();
      glLineWidth(2);
      glBox(b.x1, b.y1, b.x2, b.y2);
    }
    ColorLightGrey();
    glTextCenter(choices[i], (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2, 0, kChoiceEm);
  }
  glLineWidth(1);
}

bool AtaItemBoxPress(float x, float y) {
  if (!AtaItems[1].Active) return false;
  if (!Box{kLeft, kBottom, kRight, kTop}.Holds(x, y)) return false;
  const std::vector<std::string> choices = AtaItemChoices();
  for (size_t i = 0; i < choices.size(); ++i) {
    if (!ChoiceBox(i, choices.size()).Holds(x, y)) continue;
    DismissAtaItem();
    break;
  }
  // A press on the panel beside its buttons is taken too, but leaves the item pending.
  return true;
}
