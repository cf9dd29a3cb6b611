// Index: the entries of the main list and the submenus; the panel; the
// click (close box, FIND hit, navaid range, index and text actions).
#include "app/ui/options_menu.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "app/core/convert.h"
#include "app/core/map_frame_state.h"
#include "app/core/program_callbacks.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/state_registry.h"
#include "app/gfx/background.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/menu_panel_state.h"
#include "app/gfx/menu_state.h"
#include "app/gfx/page_placement.h"
#include "app/gfx/pens.h"
#include "app/gfx/text.h"
#include "app/gfx/tiles.h"
#include "app/map/map_lists.h"
#include "app/navdata/navdata_state.h"
#include "app/ui/dialog_open.h"
#include "app/ui/input_handlers.h"
#include "app/ui/map_pointer.h"
#include "app/ui/page_pointer.h"
#include "app/ui/pointer_state.h"
#include "app/ui/simulator_press.h"
#include "platform/files.h"

VT_STATE(MenuItems);
VT_STATE(MenuHover, 0);

namespace {

constexpr GLuint kPanelList = 37;
constexpr int kCloseBox = 99;
constexpr int kColumnRows = 22;
constexpr int kFindRows = 40;
constexpr double kTextSize = 12;
constexpr int16_t kEsc = 27;
// The panel, menu units; the "X" of the close box lies inside it.
constexpr PlacedBox kPanelBox{-200, -200, 200, 200};
// The room of an entry's text from its column's start, menu units: the left
// column's ends short of the right column's check boxes (from x = 1), the
// right column's inside the panel. A longer text is condensed, keeping its
// height up to kMaxCondensed, and only then made smaller.
constexpr double kLeftColumnRoom = 158, kRightColumnRoom = 185;
constexpr double kMaxCondensed = 1.6;

const char* const kRanges[] = {"100 NM", "200 NM", "400 NM", "800 NM", "1600 NM", "3200 NM"};

// Page units: the base line of row r of a column.
double ItemY(int r) {
  return 180 - 16 * r;
}

void Put(int slot, std::string_view text, bool on = false) {
  std::string& e = MenuItems[slot];
  e.assign(text);
  if (on) e.push_back('!');
}

void MainList() {
  Put(1, "Show Command Bar$", CommandView);
  Put(2, "AutoHide Command Bar$", AutohideCommand);
  Put(4, "Disable TCAS$", DisableTCAS);
  Put(5, "Disable TCAS Callsigns$", DisableTCASCallSigns);
  Put(6, "Disable Titlebar$", Settings.TitleHide);
  const int16_t fs = Settings.FontSmooth;
  Put(7, fs == 2 ? "Polygon Smoothing" : fs == 1 ? "Line Smoothing" : "No font smoothing");
  Put(8, "Full Screen Map$", !FullScreenMode);
  Put(10, "CHECK FS FLIGHTPLANS$", FSPlansCheck);
  Put(11, ">NAVAID RANGE");
  Put(12, ">MIN RWY LENGTH");
  Put(14, ">ATC AIRPORT");
  MenuItems[15].assign("(").append(Settings.RefAirportCode).push_back(')');
  Put(16, "SHOW AIRCRAFT AS TARGET$", Settings.AircraftTarget);
  Put(17, "SHOW AIRCRAFT SYMBOL$", AircraftSymbol);
  Put(18, "SHOW AIRPORT CIRCLE$", Settings.AirportCircle);
  if (InstructorStation) Put(19, "DISABLE CROSSHAIR$", DisableCrosshair);
  Put(20, "FORCE BLACK BACKGROUND$", InstBlack);
  Put(23, "GREEN BACKGROUND$", Settings.BackGroundGreen);
  Put(24, "WHITE BACKGROUND$", BackGroundWhite);
  Put(25, "BLUE BACKGROUND$", BackGroundBlue);
  if (WorldShapesFound) Put(26, "WORLD BACKGROUND$", BackGroundWorld);
  Put(27, "SHOW ALT CAPTURE POINT$", Settings.AltCapturePoint);
  Put(28, "SMOOTH LAT/LON$", SmoothLatLon);
  Put(29, "SMOOTH ZOOM$", SmoothZoom);
  Put(30, "SET FS FREQ (CLICK)$", AllowSetFrq);
  if (!InstructorStation) return;
  Put(31, "REPOSITION SETS FLIGHT FREEZE$", ForceFlightFreeze);
  Put(32, "3D BUTTONS$", ThreeDButton);
  Put(33, "LARGE INSTRUCTOR COMMAND BAR$", CommandbarFactor != 0);
  Put(34, "HIDE INSTRUCTOR COMMAND BAR$", HideInstructorCommand);
  Put(35, "SCRATCHPAD FULL$", ScratchPadFull);
  Put(36, "SHOW OFFSETS$", ShowOffsets);
  Put(37, "CONFIRM REPOSITION$", ConfirmReposition);
  Put(38, "DISABLE EXIT$", DisableExit);
  Put(39, "DISABLE MENU$", DisableMenu);
  Put(40, "DISABLE SIMRATE$", DisableSimRate);
  Put(41, "DISABLE VIEW$", DisableView);
  Put(42, "EXIT MENU");
}

// Position of entry i: column x and base line y.
void SlotPlace(int i, double& x, double& y) {
  x = i <= kColumnRows ? -170 : 10;
  y = ItemY(i <= kColumnRows ? i : i - kColumnRows);
}

// Check box, shortening, hover and text of every entry.
void Entries() {
  for (int i = 1; i <= kMenuSlots; ++i) {
    double x = 0, y = 0;
    SlotPlace(i, x, y);
    const bool inColumn = i <= kColumnRows ? MouseGLX < -10 : MouseGLX >= -10;
    if (MenuHover == 0 && std::fabs(y - (MouseGLY - 1)) < 10 && inColumn) MenuHover = i;
    std::string& e = MenuItems[i];
    const bool ticked = e.find('!') != std::string::npos;
    if (ticked || e.find('$') != std::string::npos) {
      glLineWidth(1.5f);
      glBox(x - 9, y, x - 2, y + 7);
      if (ticked) {
        glLine2D(x - 9, y, x - 2, y + 7);
        glLine2D(x - 9, y + 7, x - 2, y);
      }
      if (e.size() > 1) e.resize(e.size() - (ticked ? 2 : 1));
    }
    if (e.empty()) continue;
    static std::string upper;
    upper.assign(e);
    for (char& c : upper) c = plat::UpperCp1252(c);
    // glColText draws at 0.95 of the size it is given.
    const double room = i <= kColumnRows ? kLeftColumnRoom : kRightColumnRoom;
    const double wide = FitSize(upper, room / 0.95, kTextSize);
    const double tall = std::min(kTextSize, wide * kMaxCondensed);
    if (TextTraceOn) TextTraceBox = {true, x, y - 4, x + room, y + 12};
    glColText(std::string_view(upper), x, y, wide, MenuHover == i ? -1 : 0,
              static_cast<float>(tall / wide));
  }
  TextTraceBox = {};
}

void Panel() {
  glColor4f(0, 0, 0, 0.6f);
  glRectd(-200, -200, 200, 200);
  double tile = 0;
  glTile(-200, -200, 200, 200, 8, tile);
  if (!MenuName.empty()) {
    ColorGreen();
    glColText(std::string_view(MenuName), -170, 177, 1.2 * kTextSize, 0);
  } else {
    ColorLightGrey();
    glColText(std::string_view("X"), 178, 183, 22, 0, 0.5f);
  }
  ColorLightGrey();
  Entries();
}

void CloseMenu() {
  MenuName.clear();
  MenuOpen = false;
}

// A FIND hit: the map goes there; an airport's diagram is loaded too.
void FindHit(int k) {
  if (k > kFindRows) {
    CloseMenu();
    return;
  }
  const std::string& hit = FindList[k];
  if (hit.empty()) return;
  for (size_t i = 1; i < Navaids.size(); ++i) {
    const NavaidRecord& r = Navaids[i];
    if (!(hit.size() == 40 && hit.compare(0, 3, r.Kind.view()) == 0 &&
          hit.compare(4, 5, r.Ident.view()) == 0 && hit.compare(10, 30, r.Name.view()) == 0 &&
          hit[3] == ' ' && hit[9] == ' '))
      continue;
    PlaceMapCentre(r.Lat, r.Lon);
    MapPanned = true;
    ProgramCallbacks().GPS_Timer();
    CloseMenu();
    // The airport's code is its ident: the shipped database leaves the
    // name field without the code, so its last four characters are blank.
    if (r.Kind == "ICA") {
      FoundAirport.assign(r.Ident.trimmed());
      glData(2);
    }
    return;
  }
}

void NavaidRange(int k) {
  const double v = k >= 1 && k <= kMenuSlots ? Val(MenuItems[k]) : 0;
  if (v == 0) return;
  Settings.NavaidRange = static_cast<int16_t>(v);
  BuildLat = 0;
  RecentreLat = 0;
  RecentreLon = 0;
  MenuName.clear();
}

void IndexAction(int k) {
  switch (k) {
    case 1:
      CommandView = !CommandView;
      break;
    case 2:
      AutohideCommand = !AutohideCommand;
      break;
    case 8:
      FullScreenMode = !FullScreenMode;
      break;
    case kCloseBox:
      MenuOpen = false;
      break;
    case 7: {
      int16_t& fs = Settings.FontSmooth;
      fs = static_cast<int16_t>(fs + 1);
      if (fs > 2) fs = 0;
      if (fs == 2) glEnable(GL_POLYGON_SMOOTH);
      if (fs == 0) glDisable(GL_POLYGON_SMOOTH);
      break;
    }
    default:
      break;
  }
}

// Flips one background's flag, clears the others named, then sets the clear
// colour from the flags as they now stand (the flag is stored first, so the
// press shows at once).
template <typename Flag>
void Background(Flag& flag, bool black, bool green, bool white, bool blue) {
  flag = !flag;
  if (black) InstBlack = false;
  if (green) Settings.BackGroundGreen = false;
  if (white) BackGroundWhite = false;
  if (blue) BackGroundBlue = false;
  SetBackground(0);
}

void AtcAirport() {
  // Only the airport's own entry is submitted by a second click; any other
  // open entry (a search, an altitude) is given up for the airport entry.
  if (EntryOpen && EntryCommand == "REFAIRP") {
    EntryEnter = true;
    EntryMaxLen = 4;
    EntryPrompt = "REFERENCE AIRPORT";
    return;
  }
  EntryText.clear();
  AskForValue("REFAIRP", "ATC AIRPORT", 4);
}

// The toggles of the main list by their shown text; false when the text is
// none of them.
bool ToggleByText(const std::string& t) {
  SettingsRecord& s = Settings;
  bool scratch = false;
  const auto flip = [](auto& f) { f = !f; };
  if (t == "SHOW ALT CAPTURE POINT") {
    flip(s.AltCapturePoint);
  } else if (t == "SHOW AIRCRAFT AS TARGET") {
    s.AircraftTarget = !s.AircraftTarget;  // 1 when it was 0, else 0
  } else if (t == "SHOW AIRCRAFT SYMBOL") {
    flip(AircraftSymbol);
  } else if (t == "SHOW AIRPORT CIRCLE") {
    s.AirportCircle = !s.AirportCircle;  // 1 when it was 0, else 0
  } else if (t == "FORCE BLACK BACKGROUND") {
    InstBlack = !InstBlack;
    Background(scratch, false, true, true, true);
  } else if (t == "GREEN BACKGROUND") {
    Background(s.BackGroundGreen, false, false, true, true);
  } else if (t == "WHITE BACKGROUND") {
    Background(BackGroundWhite, false, true, false, true);
  } else if (t == "BLUE BACKGROUND") {
    Background(BackGroundBlue, true, true, true, false);
  } else if (t == "WORLD BACKGROUND") {
    flip(BackGroundWorld);
  } else if (t == "SHOW OFFSETS") {
    flip(ShowOffsets);
  } else if (t == "CONFIRM REPOSITION") {
    flip(ConfirmReposition);
  } else if (t == "CHECK FS FLIGHTPLANS") {
    flip(FSPlansCheck);
  } else if (t == "DISABLE CROSSHAIR") {
    flip(DisableCrosshair);
  } else if (t == "DISABLE TCAS") {
    flip(DisableTCAS);
  } else if (t == "DISABLE VIEW") {
    flip(DisableView);
  } else if (t == "DISABLE MENU") {
    flip(DisableMenu);
  } else if (t == "DISABLE EXIT") {
    flip(DisableExit);
  } else if (t == "DISABLE SIMRATE") {
    flip(DisableSimRate);
  } else if (t == "DISABLE TCAS CALLSIGNS") {
    flip(DisableTCASCallSigns);
  } else if (t == "DISABLE TITLEBAR") {
    ProgramCallbacks().ToggleTitleBar();
  } else if (t == "SET FS FREQ (CLICK)") {
    flip(AllowSetFrq);
  } else if (t == "SMOOTH LAT/LON") {
    flip(SmoothLatLon);
  } else if (t == "SMOOTH ZOOM") {
    flip(SmoothZoom);
  } else if (t == "REPOSITION SETS FLIGHT FREEZE") {
    flip(ForceFlightFreeze);
  } else if (t == "3D BUTTONS") {
    flip(ThreeDButton);
  } else if (t == "LARGE INSTRUCTOR COMMAND BAR") {
    CommandbarFactor = CommandbarFactor == 0 ? 1.0 : 0.0;
  } else if (t == "HIDE INSTRUCTOR COMMAND BAR") {
    flip(HideInstructorCommand);
    if (!HideInstructorCommand) CommandbarY = 0;
  } else if (t == "SCRATCHPAD FULL") {
    flip(ScratchPadFull);
  } else {
    return false;
  }
  return true;
}

void TextAction(int k) {
  if (!(k > 0 && k < kMenuSlots)) return;
  std::string t = MenuItems[k];
  for (char& c : t) c = plat::UpperCp1252(c);
  if (ToggleByText(t)) return;
  if (t == ">ATC AIRPORT") {
    AtcAirport();
  } else if (t == "EXIT MENU") {
    FeedKeyDown(kEsc, 0);
  } else if (t == ">NAVAID RANGE") {
    MenuName = "NAVAID RANGE";
    MenuClick = false;
    MenuOpen = true;
  } else if (t == ">MIN RWY LENGTH") {
    AskForValue("MINRWYLEN", "MINIMUM RUNWAY LENGTH#", 5);
    MenuOpen = false;
  }
}

void Click() {
  MenuClick = false;
  if (MenuHover == kCloseBox) CloseMenu();
  const int k = MenuHover;
  if (MenuName == "FIND") {
    FindHit(k);
    return;
  }
  if (MenuName == "NAVAID RANGE") {
    NavaidRange(k);
    return;
  }
  // Beside the panel nothing acts, the index actions included: a click
  // left of the first row must not flip the command bar.
  if (MouseGLX < -200 || MouseGLX > 200) {
    if (MenuHover != kCloseBox) MenuHover = 0;
  }
  // The row's text is copied: a refused press puts the rows back.
  const int row = MenuHover;
  const std::string label = row > 0 && row < kMenuSlots ? MenuItems[row] : std::string("MENU");
  RunSimulatorPress(
      label,
      [row] {
        IndexAction(row);
        TextAction(row);
      },
      PressNamed::kCaption);
}

}  // namespace

void BuildMenuItems() {
  for (std::string& e : MenuItems) e.clear();
  if (MenuName == "NAVAID RANGE") {
    for (int i = 0; i < 6; ++i) MenuItems[i + 1].assign(kRanges[i]);
  } else if (MenuName == "FIND") {
    for (int i = 1; i <= kFindRows; ++i) MenuItems[i].assign(FindList[i].substr(0, 30));
  } else {
    MainList();
  }
}

PagePlacement MenuPanelPlacement() {
  const PagePlacement& u = MenuPanelUser;
  const bool sameUser = u.x == MenuX && u.y == MenuY && u.z == MenuZ;
  if (MenuPanelKept && sameUser && MenuPanelWidth == ClientWidth && MenuPanelHeight == ClientHeight)
    return MenuPanelAt;
  // Where the user put it (MenuX/Y/Z), moved into the window and above the
  // command bar's read-out as far as needed.
  return FittedMenuPlacement(kPanelBox);
}

void MenuProc() {
  const PagePlacement at = MenuPanelPlacement();
  MenuPanelKept = true;
  MenuPanelUser = {MenuX, MenuY, MenuZ};
  MenuPanelWidth = ClientWidth;
  MenuPanelHeight = ClientHeight;
  MenuPanelAt = at;
  PointerToPage(std::fabs(at.z), at.x, at.y, MouseGLX, MouseGLY);
  MenuHover = 0;
  BuildMenuItems();
  CompileList(kPanelList, Panel);
  glTranslated(at.x, at.y, at.z);
  glCallList(kPanelList);
  ColorLightGrey();
  if (MouseGLX > 150 && MouseGLX < 300 && MouseGLY > 170) MenuHover = kCloseBox;
  if (MenuClick) Click();
}
