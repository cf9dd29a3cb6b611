// The DISPLAYS page: one button per cockpit display, lit while its bit of
// the display selection word (16 bits at 0x0510) is set. A click is the
// page action handler's (it XORs the bit and writes the word back).
#include <array>
#include <string>

#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/page_sections.h"

namespace {

struct DisplayButton {
  const char* text;
  int value;  // the bit's value in the word
  int slot;
};
constexpr std::array<DisplayButton, 8> kButtons{{{"CAPT/PFD@", 2, 49},
                                                 {"CAPT/ND@", 4, 71},
                                                 {"ENG/UPPER@", 8, 93},
                                                 {"F.O./ND@", 64, 115},
                                                 {"F.O./PFD@", 32, 137},
                                                 {"ENG/LOWER@", 16, 97},
                                                 {"CAPT/FMC@", 512, 79},
                                                 {"F.O./FMC@", 1024, 123}}};

}  // namespace

void DisplaysSection() {
  const int word = static_cast<int>(ReadSimOr0(0x0510, 2));
  for (const DisplayButton& b : kButtons) {
    std::string text = b.text;
    if ((word & b.value) != 0) text += "^";
    SetSlot(b.slot, text);
  }
}
