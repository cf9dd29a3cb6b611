#include "app/ui/command_bar.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>

#include "app/core/aircraft_state.h"
#include "app/core/hash_mix.h"
#include "app/core/hold_state.h"
#include "app/core/program_callbacks.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/state_registry.h"
#include "app/core/status_line.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/text.h"
#include "app/ui/steering_state.h"
#include "app/core/map_frame_state.h"
#include "app/map/map_lists.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/page_placement.h"
#include "app/ui/dialog_open.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/keyboard_help.h"
#include "app/ui/map_pointer.h"
#include "app/gfx/menu_state.h"
#include "app/ui/mouse_state.h"
#include "app/ui/page_pointer.h"
#include "app/ui/pointer_state.h"
#include "app/ui/simulator_press.h"
#include "platform/files.h"
#include "platform/window.h"

VT_STATE(CommandSlide, 0);
VT_STATE(CommandXFull, 0);
VT_STATE(CommandYFull, 0);
VT_STATE(CommandZFull, 0);
VT_STATE(CommandCaptions);

namespace {

constexpr GLuint kBarList = 38;
constexpr int kCells = 24;
// Bar units.
constexpr double kCellWidth = 28, kBarLeft = -350;
constexpr float kSlideAway = 150, kSlideFrom = 10;
constexpr double kCaptionSize = 10, kInfoSize = 11, kLinkWordSize = 15;
// How much taller than wide a caption's glyphs may be drawn to fit its
// cell (a condensed face; past this a caption is made smaller).
constexpr double kMaxCondensed = 1.6;
// Colour codes of glColText.
constexpr double kPlain = 0, kGreen = 1, kYellow = 3, kPulsing = 7;
// Font size steps in tenths, and the range they wrap in.
constexpr int kFontMinTenths = 6, kFontMaxTenths = 20;

const char* const kBaseCaptions[kCells + 1] = {
    "",     "ZOOM+", "ZOOM-", "AIRCR", "FONT+", "FONT-", "NAVID", "NAMES", "FREQS",
    "AIRP", "RWY",   "VOR",   "NDB",   "FIX",   "ILS",   "MAP",   "ROSE",  "PLAN",
    "INFO", "A/P",   "FIND",  "PLOT",  "",      "HELP",  ""};

double CellLeft(int i) {
  return kCellWidth * i + kBarLeft;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = plat::UpperCp1252(c);
  return out;
}

// Upper-cased into a buffer kept between frames (an idle frame allocates
// nothing).
const std::string& UpperInto(std::string& buf, std::string_view s) {
  buf.assign(s);
  for (char& c : buf) c = plat::UpperCp1252(c);
  return buf;
}

std::string_view RightTrimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

void PointerAndSlide(double x0, double y0, double z0) {
  PointerToPage(std::fabs(z0), x0, y0, MouseGLX, MouseGLY);
  if (AutohideCommand && MouseGLY > kSlideFrom) {
    CommandSlide += (kSlideAway - CommandSlide) / 25;
  } else {
    CommandSlide -= CommandSlide / 4;
  }
}

void Background() {
  if (BackGroundWhite) {
    glColor4f(0.7f, 0.7f, 0.7f, 0.6f);
  } else {
    glColor4f(0, 0, 0, 0.6f);
  }
  glLineWidth(2);
  glRectd(-323, -9, 350, 9);
  for (int i = 1; i <= kCells; ++i) {
    const double l = CellLeft(i), r = l + 27;
    ColorLightGrey();
    glBegin(GL_LINE_STRIP);
    glVertex2d(l, -8);
    glVertex2d(l, 8);
    glVertex2d(r, 8);
    glEnd();
    glColor3f(0.5f, 0.5f, 0.5f);
    glBegin(GL_LINE_STRIP);
    glVertex2d(l, -8);
    glVertex2d(r, -8);
    glVertex2d(r, 8);
    glEnd();
  }
  ColorLightGrey();
}

// The slot under the bar point (x, y), bar units; 0 for none.
int SlotAt(double x, double y) {
  if (!(std::fabs(y + 7) < 10)) return 0;
  for (int i = 1; i <= kCommandSlots; ++i)
    if (std::fabs(x - 16 - CellLeft(i)) < 10) return i;
  return 0;
}

// The hover test of this frame: the hovered slot (0 for none), kept in
// CommandHover; a pending click is dropped while the pointer is off the row
// and nothing else may take it.
int HoverTest() {
  const bool onRow = std::fabs(MouseGLY + 7) < 10;
  if (!onRow && !InstructorVisible && !MenuOpen && !MessageActive) MenuClick = false;
  const int hovered = MessageActive ? 0 : SlotAt(MouseGLX, MouseGLY);
  // The slot under the pointer now, not the last one ever hovered: a press
  // after the pointer left the bar belongs to what lies under it.
  CommandHover = static_cast<int16_t>(hovered);
  return hovered;
}

// The hovered cell's fill and the captions of every slot.
void SlotsAndCaptions(int hovered) {
  for (int i = 1; i <= kCommandSlots; ++i) {
    const double l = CellLeft(i);
    if (i == hovered) {
      glColor4f(0, 1, 0, 0.4f);
      glRectd(l, -8, l + 27, 8);
      ColorLightGrey();
    }
    const std::string& c = CommandCaptions[i];
    if (c.empty()) continue;
    // Centred in the cell, narrowed until it fits with a unit to spare on
    // each side (the captions are drawn at 0.95 of their em): a long one
    // is condensed first, keeping its height, and only made smaller past
    // that, so that it stays legible in a small window.
    const std::string_view shown = RightTrimmed(c);
    const double wide = FitSize(shown, (kCellWidth - 3) / 0.95, kCaptionSize);
    const double tall = std::min(kCaptionSize, wide * kMaxCondensed);
    const double x = l + kCellWidth / 2 - TextWidthEm(shown) * wide * 0.95 / 2;
    if (TextTraceOn) TextTraceBox = {true, l, -8, l + 27, 8};
    glColText(shown, x, -3, wide, CommandCaptionLit(c) ? kGreen : kPlain,
              static_cast<float>(tall / wide));
  }
  TextTraceBox = {};
}

// Everything list 38 is compiled from: the captions and which are lit, the
// hovered slot, the background, the caption font (its smoothing, its glyph
// advances, the captions the settings hide) and the window's size, by
// which the pointer is placed over the bar. Never 0 (the value before the
// first compile).
uint64_t BarListKey(int hovered) {
  uint64_t h = HashMix(0, static_cast<uint64_t>(hovered));
  uint64_t lit = 0;
  for (int i = 1; i <= kCommandSlots; ++i) {
    const std::string& c = CommandCaptions[i];
    h = HashMix(h, std::hash<std::string_view>{}(c));
    if (!c.empty() && CommandCaptionLit(c)) lit |= uint64_t{1} << i;
  }
  h = HashMix(h, lit);
  h = HashMix(h, BackGroundWhite ? 1 : 0);
  h = HashMix(h, static_cast<uint64_t>(static_cast<int64_t>(Settings.FontSmooth)));
  h = HashMix(h, std::hash<std::string_view>{}(InhibitMenus));
  h = HashMix(h, std::hash<std::string_view>{}(std::string_view(
                 reinterpret_cast<const char*>(DisplayFontAdvance.data()),
                 sizeof DisplayFontAdvance)));
  h = HashMix(h, static_cast<uint64_t>(ClientWidth) << 32 | static_cast<uint32_t>(ClientHeight));
  return h == 0 ? 1 : h;
}

// List 38 is compiled anew only when what it draws changed or it is gone
// (deleted after a click, or a new context): an idle frame only calls it.
// The text trace of a test sees every caption drawn, so while it records
// the list is compiled on every frame.
void CompileBar(int hovered) {
  if (ListsKept(CommandBarListKey, BarListKey(hovered), {kBarList}) && !TextTraceOn) return;
  CompileList(kBarList, [&] {
    Background();
    SlotsAndCaptions(hovered);
  });
}

void InfoLinesAndLinkWord() {
  const double dy = CommandY > 0 ? -50 : 0;
  glLineWidth(2);
  ColorLightGrey();
  static std::string buf;
  glColText(std::string_view(UpperInto(buf, InfoLine1)), -320, 40 + dy, kInfoSize, kPlain);
  glColText(std::string_view(UpperInto(buf, InfoLine2)), -320, 30 + dy, kInfoSize, kPlain);
  std::string_view l3 = InfoLine3;
  while (!l3.empty() && l3.front() == ' ') l3.remove_prefix(1);
  glColText(std::string_view(UpperInto(buf, l3)), -320, 20 + dy, kInfoSize, kPlain);
  if (InstructorVisible) return;
  if (!FsConnected) {
    glColText("NOT CONNECTED", 250, 20 + dy, kLinkWordSize, kPulsing);
    return;
  }
  // The hold as the MAIN page's hold buttons show it: a press shows at
  // once, as FREEZE does, and both say the same.
  const int16_t hold = HoldShown();
  if (hold == kHoldFlightFreeze) glColText("FLIGHT FREEZE", 250, 20 + dy, kLinkWordSize, kPulsing);
  if (hold & kHoldPaused) {
    glColText("FREEZE", 250, 20 + dy, kLinkWordSize, kYellow);
  } else if (hold & kHoldSlew) {
    glColText("SLEW", 250, 20 + dy, kLinkWordSize, kPulsing);
  }
}

void Toggle(bool& flag) {
  flag = !flag;
}

void ToggleLayer(Flag16& flag) {
  flag = !flag;
  glData(2);
}

// FontSize steps of 0.1 counted in tenths, so that 2.0 is reached exactly.
void FontStep(int tenths) {
  int t = static_cast<int>(std::lround(Settings.FontSize * 10)) + tenths;
  if (t > kFontMaxTenths) t = kFontMinTenths;
  if (t < kFontMinTenths) t = kFontMinTenths;
  Settings.FontSize = static_cast<float>(t) / 10;
}

void MenuButton() {
  if (DisableMenu) {
    ShowStatus("MENU DISABLED");
    return;
  }
  if (InstructorVisible) {
    InstructorVisible = false;
    MenuOpen = false;
  }
  MenuOpen = !MenuOpen;
  MenuName.clear();
  MouseButtonDown = false;
}

void Minimise() {
  if (plat::Window* w = ProgramCallbacks().MainWindow()) {
    w->SetState(plat::WindowState::Minimised);
    w->SetCaption("Brelune Veltrane");
  }
}

void ExitButton() {
  if (DisableExit) {
    ShowStatus("EXIT DISABLED");
    return;
  }
  OpenMessageList("SHUTDOWN SIM",
                  "NO - RETURN TO PROGRAM&QUIT - PROGRAM ONLY&YES - PROCEED WITH SIM SHUTDOWN&");
  MouseButtonDown = false;
}

}  // namespace

void BuildCommandCaptions() {
  for (int i = 0; i <= kCommandSlots; ++i)
    CommandCaptions[i].assign(i <= kCells ? kBaseCaptions[i] : "");
  if (!FullScreenMode && InstructorProgram) {
    CommandCaptions[22].assign("INST");
    if (!DisableMenu) CommandCaptions[24].assign("MENU");
  }
  if (!InstructorStation) {
    CommandCaptions[21].assign("MENU");
    CommandCaptions[22].assign("PLOT");
    CommandCaptions[23].assign("MIN");
    CommandCaptions[24].assign("EXIT");
  }
}

bool CommandCaptionLit(std::string_view c) {
  const SettingsRecord& s = Settings;
  if (c == "MENU") return MenuOpen;
  if (c == "INST") return InstructorVisible;
  if (c == "AIRCR") return s.AircraftHeading;
  if (c == "NAVID") return s.ShowID;
  if (c == "NAMES") return s.ShowName;
  if (c == "FREQS") return s.ShowFreq;
  if (c == "INFO") return s.ShowInfo;
  if (c == "AIRP") return s.ShowAirp;
  if (c == "RWY") return s.ShowRwy;
  if (c == "NDB") return s.ShowNDB;
  if (c == "VOR") return s.ShowVOR;
  if (c == "ILS") return s.ShowILS;
  if (c == "FIX") return s.ShowFIX;
  if (c == "MAP") return s.ShowMap;
  if (c == "ROSE") return s.ShowRose;
  if (c == "PLAN") return s.PlanMode;
  return false;
}

int CommandSlotUnderPointer() {
  if (!LogoDone || MessageActive) return 0;
  const bool full = FullScreenMode;
  const PagePlacement at =
      FitBarPlacement(full ? PagePlacement{CommandXFull, CommandYFull, CommandZFull}
                           : PagePlacement{CommandX, CommandY, CommandZ},
                      ClientWidth, ClientHeight);
  float x = 1e9f, y = 1e9f;
  PointerToPage(std::fabs(at.z), at.x, at.y, x, y);
  return SlotAt(x, y);
}

void CommandProc() {
  if (!LogoDone) return;
  const bool full = FullScreenMode;
  // Where the user put the bar, moved into the window (and made smaller in
  // a window too narrow for it) as far as needed to show it whole.
  const PagePlacement at =
      FitBarPlacement(full ? PagePlacement{CommandXFull, CommandYFull, CommandZFull}
                           : PagePlacement{CommandX, CommandY, CommandZ},
                      ClientWidth, ClientHeight);
  const double x0 = at.x, y0 = at.y, z0 = at.z;
  if (!MessageActive) PointerAndSlide(x0, y0, z0);
  BuildCommandCaptions();
  const int hovered = HoverTest();
  CompileBar(hovered);
  if (full) {
    CommandXFull = CommandX;
    CommandYFull = CommandY;
    CommandZFull = CommandZ;
  }
  glTranslated(x0, y0 - CommandSlide, z0);
  glCallList(kBarList);
  if (Settings.ShowInfo) InfoLinesAndLinkWord();
  if (!MessageActive && hovered != 0 && MenuClick) {
    MenuClick = false;
    if (CommandCaptions[hovered].empty()) {
      MenuOpen = false;
    } else {
      // The caption is copied: a refused press puts the captions back.
      const std::string caption = CommandCaptions[hovered];
      RunSimulatorPress(
          caption, [&] { CommandButton(caption); }, PressNamed::kCaption);
    }
    glDeleteLists(kBarList, 1);
  }
}

void CommandButton(std::string_view caption) {
  const std::string c = Upper(RightTrimmed(caption));
  SettingsRecord& s = Settings;
  if (c == "ZOOM+" || c == "ZOOM-") {
    ZoomStep(c == "ZOOM+");
    ProgramCallbacks().GPS_Timer();
  } else if (c == "AIRCR") {
    s.AircraftHeading = !s.AircraftHeading;
  } else if (c == "FONT+") {
    FontStep(1);
  } else if (c == "FONT-") {
    FontStep(-1);
  } else if (c == "NAVID") {
    ToggleLayer(s.ShowID);
  } else if (c == "NAMES") {
    ToggleLayer(s.ShowName);
  } else if (c == "FREQS") {
    ToggleLayer(s.ShowFreq);
  } else if (c == "AIRP") {
    ToggleLayer(s.ShowAirp);
  } else if (c == "RWY") {
    ToggleLayer(s.ShowRwy);
  } else if (c == "VOR") {
    ToggleLayer(s.ShowVOR);
  } else if (c == "NDB") {
    ToggleLayer(s.ShowNDB);
  } else if (c == "FIX") {
    ToggleLayer(s.ShowFIX);
  } else if (c == "ILS") {
    ToggleLayer(s.ShowILS);
  } else if (c == "MAP") {
    s.ShowMap = !s.ShowMap;
  } else if (c == "ROSE") {
    s.ShowRose = !s.ShowRose;
  } else if (c == "INFO") {
    s.ShowInfo = !s.ShowInfo;
  } else if (c == "PLAN") {
    s.PlanMode = !s.PlanMode;
    if (s.PlanMode) glData(2);
  } else if (c == "A/P") {
    Toggle(SteerArmed);
    if (SteerArmed) SteerWaiting = true;
  } else if (c == "FIND") {
    AskForValue("FIND", "FIND NAVAID/AIRPORT", 10);
  } else if (c == "PLOT") {
    OpenMessageList("PLOT DISPLAY", "ON&OFF&RESET&LINES&DOTS&");
  } else if (c == "HELP") {
    ToggleKeyboardHelp();
  } else if (c == "INST") {
    Toggle(InstructorVisible);
  } else if (c == "MENU") {
    MenuButton();
  } else if (c == "MIN") {
    Minimise();
  } else if (c == "EXIT") {
    ExitButton();
  }
}
