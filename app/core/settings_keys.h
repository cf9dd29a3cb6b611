// The layout of the settings file `<base>.ini` as data: one row per line
// kind the writer produces (section, empty line, key, remark), in the order
// written. The reader walks the same rows and matches the key rows in
// lower case, so reading and writing are driven by one table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "app/core/settings_record.h"

enum class IniRowType { Section, Blank, Key, Remark };

// How a key's value is read and written.
enum class IniKind {
  Flag,        // bool, Flag16 or Switch16: yes when the value is part of "yeson"; "On"/"Off"
  FlagDouble,  // Double flag: -1.0 or 0.0 when read; "On" when non-zero
  Int16,       // rounded, halves to even
  Int32,       // rounded, halves to even
  Single,      // up to 7 significant digits
  Double,      // up to 15 significant digits
  Text,        // kept lower case as read; written as stored
};

// When a row is written.
enum class IniWhen {
  Always,
  Instructor,        // instructor edition only
  Never,             // read only
  IfDAVAzedede,      // only while DAVAzedede is set
  UnlessDAVAzedede,  // not while DAVAzedede is set
};

// Extra handling of single keys beyond their kind.
enum class IniRule {
  None,
  Zoom,          // magnitudes above 2000 read as -2000
  ScreenSelect,  // read only when not 0; written from the window
  AtaType,       // empty becomes "320", else the type's failure tables are copied in
  LastScreen,    // upper case, "FSC CONNECT" / "MAIN"; written from CurrentPage
  LogChannel,    // upper case
  FirstRun,      // written as the program's build number
  WindowTop,     // written from the window's top edge
  WindowLeft,    // written from the window's left edge
  WriteOnly,     // never read (iCommandY)
};

using IniTarget =
    std::variant<std::monostate, bool*, Flag16*, Switch16*, int16_t*, int32_t*, float*, double*, std::string*>;

struct IniRow {
  IniRowType type;
  const char* text;  // key as written, section name or remark text
  IniKind kind = IniKind::Text;
  IniTarget target{};
  IniWhen when = IniWhen::Always;
  IniRule rule = IniRule::None;
};

// All rows in the order written; the read-only keys come last.
std::span<const IniRow> IniLayout();
