// The rows of the settings file: sections, keys with their variables, and
// the remark lines, in the order the file is written.
#include "app/core/settings_keys.h"

#include <vector>

#include "app/core/settings_state.h"

namespace {

using K = IniKind;
using W = IniWhen;
using U = IniRule;

// The small builders below fill IniRow by position: type, text, kind, target, when, rule. Rows
// without a variable leave the target as std::monostate, and their K::Text is a filler that lets
// the later members be given. The text is kept as a bare pointer, so pass a string literal or
// something else that outlives the table.
IniRow Section(const char* name, W when = W::Always) {
  return {IniRowType::Section, name, K::Text, {}, when, U::None};
}
IniRow Blank(W when = W::Always) { return {IniRowType::Blank, "", K::Text, {}, when, U::None}; }
// A remark has no link to a key except its place after it, so move the two together. If both are
// to be left out of the file together, the remark must repeat the key's when.
IniRow Remark(const char* text, W when = W::Always) {
  return {IniRowType::Remark, text, K::Text, {}, when, U::None};
}
// Three overloads cover the on/off variables because the pointer's type selects the IniTarget
// alternative, which keeps the stored form of the variable known. All three share K::Flag.
IniRow Flag(const char* key, bool* v, W when = W::Always) {
  return {IniRowType::Key, key, K::Flag, v, when, U::None};
}
// Set from a true bool, such a field holds -1.
IniRow Flag(const char* key, Flag16* v, W when = W::Always) {
  return {IniRowType::Key, key, K::Flag, v, when, U::None};
}
// Set from a true bool, such a field holds 1: AircraftTarget goes through here, ShowMap through
// the Flag16 overload.
IniRow Flag(const char* key, Switch16* v, W when = W::Always) {
  return {IniRowType::Key, key, K::Flag, v, when, U::None};
}
// Kind and target are given separately and the compiler does not compare them, so a new row must
// pair them by hand: K::Int32 with an int32_t, K::Int16 with an int16_t, K::Single with a float,
// K::Double and K::FlagDouble with a double. The rule comes after when, which is why rows such as
// Zoom spell out W::Always.
IniRow Key(const char* key, K kind, IniTarget v, W when = W::Always, U rule = U::None) {
  return {IniRowType::Key, key, kind, v, when, rule};
}

// The rows hold addresses, not values, so the table can be built before any settings are read and
// still leads to the current contents later. Each target must therefore stay in place for the
// whole run, as globals and the elements of a std::array do. Outside the instructor edition the
// opening rows drop out, and the file begins with the empty line before Display.
std::vector<IniRow> MakeLayout() {
  // Rows through S point into the record that is also stored in `<base>.Set`, so these fields are
  // held in both files and reading either one can change them.
  SettingsRecord& S = Settings;
  // Marks instructor rows outside their own section too, such as iMenuX under Menus; it limits the
  // writing, not the reading.
  const W I = W::Instructor;
  // Two rows share CommandbarY: the key of that name is read and written, while iCommandY repeats
  // the value under Menus and is WriteOnly, so an edit there cannot overwrite the first.
  // LogChannel has seven elements so that Log1 to Log6 use their own number as the index; element
  // 0 has no row.
  return {
      // [Instructor]: written in the instructor edition only, read in both.
      Section("Instructor", I),
      Key("SimulatorName", K::Text, &SimulatorName, I),
      Key("LocationName", K::Text, &LocationName, I),
      Key("zqVideoServer", K::Text, &zqVideoServer, I),
      Remark("User-Definable Simulator Name", I),
      Key("LastScreen", K::Text, &LastScreen, I, U::LastScreen),
      Flag("ForceFlightFreeze", &ForceFlightFreeze, I),
      Remark("Forces Flight Freeze after Repositioning", I),
      Flag("FullScreenMode", &FullScreenMode, I),
      Remark("Forces Instructor into full screen mode (not transparent on top of map)", I),
      Flag("InstBlack", &InstBlack, I),
      Remark("Forces black Background for instructor Station", I),
      Key("iMenuXFull", K::Double, &iMenuXFull, I),
      Key("iMenuYFull", K::Double, &iMenuYFull, I),
      Key("iMenuZFull", K::Double, &iMenuZFull, I),
      Remark("Instructor Menu X, Y position and Zoom", I),
      Flag("AllowEdit", &AllowEdit, I),
      Remark("Allows editing of control.txt and fail.txt within the program", I),
      Flag("3dButton", &ThreeDButton, I),
      Flag("ScratchPadFull", &ScratchPadFull, I),
      Remark("Will use large scratchpad for mouse/touchscreen entry", I),
      Flag("WeightKG", &WeightKG, I),
      Key("FillRate", K::Int32, &FillRate, I),
      Key("FillSequence", K::Int16, &FillSequence, I),

      Blank(),
      Section("Display"),
      Flag("UnlimitedDots", &UnlimitedDots),
      Remark("Saves and displays all aircraft and TCAS positions"),
      Flag("AllowSetFrq", &AllowSetFrq),
      Flag("RemoveEngStart", &RemoveEngStart),
      Flag("RemoveEngStop", &RemoveEngStop),
      Flag("DisableTCAS", &DisableTCAS),
      Flag("DisableTCASCallSigns", &DisableTCASCallSigns),
      Remark("Settings for TCAS Display"),
      Flag("ShowName", &S.ShowName),
      Remark("Show Navaid Name"),
      Flag("ShowFreq", &S.ShowFreq),
      Flag("ShowID", &S.ShowID),
      Remark("Show Navaid Frequency/ID"),
      Flag("ShowAirp", &S.ShowAirp),
      Flag("ShowVOR", &S.ShowVOR),
      Flag("ShowNDB", &S.ShowNDB),
      Flag("ShowILS", &S.ShowILS),
      Flag("ShowFIX", &S.ShowFIX),
      Flag("ShowRwy", &S.ShowRwy),
      Remark("Display Airport, VOR, NDB etc. in Map"),
      Key("MinRwyLen", K::Int32, &MinRwyLen),
      Remark("Minimum Runway Length"),
      Flag("ShowRose", &S.ShowRose),
      Remark("Displays Heading Rose in Map Mode"),
      Flag("ShowMap", &S.ShowMap),
      Remark("Displays World Map outline"),
      Flag("ShowTrace", &S.ShowTrace),
      Flag("ShowTraceDots", &ShowTraceDots),
      Flag("Showgrid", &S.Showgrid),
      Remark("Displays World Map Grid"),
      Flag("AircraftHeading", &S.AircraftHeading),
      Remark("Aligns Up with Aircraft Heading"),
      Flag("AircraftTarget", &S.AircraftTarget),
      Remark("Displays Aircraft as ATC Target"),
      Flag("AircraftSymbol", &AircraftSymbol),
      Remark("Displays Aircraft as Airplane Symbol"),
      Key("FontSize", K::Single, &S.FontSize),
      Remark("Map Display Font Size"),
      Key("FontSmooth", K::Int16, &S.FontSmooth),
      Remark("Smoothes Font"),
      Key("Scanrate", K::Int32, &S.Scanrate),
      Remark("Data I/O scanrate"),
      Key("Log1", K::Text, &LogChannel[1], W::Always, U::LogChannel),
      Key("Log2", K::Text, &LogChannel[2], W::Always, U::LogChannel),
      Key("Log3", K::Text, &LogChannel[3], W::Always, U::LogChannel),
      Key("Log4", K::Text, &LogChannel[4], W::Always, U::LogChannel),
      Key("Log5", K::Text, &LogChannel[5], W::Always, U::LogChannel),
      Key("Log6", K::Text, &LogChannel[6], W::Always, U::LogChannel),
      Remark("Logger Values"),
      Key("FirstRun", K::Int16, &FirstRun, W::Always, U::FirstRun),
      Key("Zoom", K::Double, &S.Zoom, W::Always, U::Zoom),
      Remark("Map Zoom"),
      Flag("ToolBarHide", &S.ToolBarHide),
      Remark("Autohide of Toolbar"),
      Flag("TitleHide", &S.TitleHide),
      Remark("Removes Title from Application"),
      Flag("PhaseMonitor", &PhaseMonitor),
      Remark("Phase Monitoring Data on Approach/Departure Page"),
      Flag("DisableCrosshair", &DisableCrosshair),
      Remark("Removes Amber Mouse Crosshair"),
      // While DAVAzedede is set the start-up puts a fixed list in place, so
      // the user's list is not written over; its remark is written anyway.
      Key("InhibitMenus", K::Text, &InhibitMenus, W::UnlessDAVAzedede),
      Remark("Inhibits entered Menus"),
      Flag("DisableMenu", &DisableMenu),
      Remark("Removes Menu Access from Software"),
      Flag("DisableExit", &DisableExit),
      Remark("Removes Exit Access from Software"),
      Flag("DisableSimRate", &DisableSimRate),
      Remark("Removes Sim Rate Menu Item"),
      Flag("DisableView", &DisableView),
      Remark("Removes VIEW Menu Item"),
      Flag("HideInstructorCommand", &HideInstructorCommand),
      Remark("Hides Instructor Command Bar"),
      Key("CommandbarFactor", K::FlagDouble, &CommandbarFactor),
      Remark("Large Instructor Command Bar"),
      Flag("ShowInfo", &S.ShowInfo),
      Key("CommandbarY", K::Double, &CommandbarY),
      Remark("Instructor Commandbar Y Offset"),
      Remark("Shows selected Navdata and Airplane Info"),
      Flag("FSPlansCheck", &FSPlansCheck),
      Remark("Checks for FS flightplan files when no FMC is found, share FS flightplan folder "
             "as FSPLANS"),

      Blank(),
      Section("Other"),
      Blank(),
      Flag("DAVAzedede", &DAVAzedede, W::IfDAVAzedede),
      Flag("ShowOffsets", &ShowOffsets),
      Remark("Shows offsets of buttons in the CONTROL and FAIL pages"),
      Flag("ConfirmReposition", &ConfirmReposition),
      Remark("Asks for confirmation when the aircraft is about to be repositioned."),
      Key("AtaType", K::Text, &AtaType, W::Always, U::AtaType),

      Blank(),
      Section("Positioning"),
      Flag("Topmost", &S.Topmost),
      Key("Top", K::Int32, &S.Top, W::Always, U::WindowTop),
      Key("Left", K::Int32, &S.Left, W::Always, U::WindowLeft),
      Key("ScreenSelect", K::Int32, &ScreenSelect, W::Always, U::ScreenSelect),

      Blank(),
      Section("Menus"),
      Key("MenuX", K::Double, &MenuX),
      Key("MenuY", K::Double, &MenuY),
      Key("MenuZ", K::Double, &MenuZ),
      Remark("Menu X, Y position and Zoom"),
      Key("iMenuX", K::Double, &iMenuX, I),
      Key("iMenuY", K::Double, &iMenuY, I),
      Key("iMenuZ", K::Double, &iMenuZ, I),
      Remark("Instructor SubMenu X, Y position and Zoom", I),
      Key("iCommandY", K::Double, &CommandbarY, I, U::WriteOnly),
      Remark("Instructor Command Bar Y position (use Ctrl-Shift Cursor Up/Down Keys)", I),
      Flag("CommandView", &CommandView),
      Flag("AutohideCommand", &AutohideCommand),
      Key("CommandX", K::Double, &CommandX),
      Key("CommandY", K::Double, &CommandY),
      Key("CommandZ", K::Double, &CommandZ),
      Remark("Command Bar enabling - X, Y position and Zoom (use Ctrl-Shift Cursor Keys)"),

      Blank(),
      Section("Background Handling"),
      Flag("BackGroundGreen", &S.BackGroundGreen),
      Flag("BackGroundWhite", &BackGroundWhite),
      Flag("BackGroundBlue", &BackGroundBlue),
      Flag("BackGroundWorld", &BackGroundWorld),
      Remark("Background Colour"),
      Flag("DisableFKeyPositioning", &DisableFKeyPositioning),
      Remark("Disables Sim Positioning via Function Keys"),
      Blank(),

      // Read only: a user may add them to the file.
      Key("font", K::Text, &FontName, W::Never),
      Flag("disablevoice", &DisableVoice, W::Never),
  };
}

}  // namespace

// Gives a view, not a copy: the rows belong to the vector inside, which lives until the program
// ends, so callers may keep the span.
std::span<const IniRow> IniLayout() {
  // Static, so the table is built once, on the first call, even if two threads arrive together; a
  // plain local would be destroyed on return and leave the span dangling.
  static const std::vector<IniRow> rows = MakeLayout();
  return rows;
}
