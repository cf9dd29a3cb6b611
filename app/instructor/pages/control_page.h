// What a press on the CONTROL page does beyond the item selection: the
// switches and navigation items of the control definition lines, the
// overview's display, replay and external power buttons and the systems
// reset.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A press on slot of the sub-page shown. When an item of a definition line
// with an offset and an on value is there (a switch; not a "#" read-out,
// not a navigation item), it goes from the state it has at this moment to
// the other: lit, the line's off value is written, else its on value, at
// its offset with its size (a bit switch rewrites its byte with only that
// bit changed), and true comes back. False when the slot holds no switch.
bool SwitchControlItem(int slot);

// The systems program's reset command, sent now; the APU step that asked
// for it is then done.
void ResetSystemsProgram();

// The sub-pages by number as the CONTROL OVERVIEW list offers them: 0
// "OVERVIEW", then each PAGE line's title (field 2, blanks trimmed), or
// "PAGE n" for a PAGE line without one.
std::vector<std::string> ControlSubPageNames();

// A navigation item of a definition line (field 2 GOTO, PAGE or COMMAND):
// a sub-page's name to show, or a button's caption to press (COMMAND);
// field 3, blanks trimmed.
struct ControlNavigation {
  bool command = false;
  std::string target;
};
// The navigation item the sub-page shown puts into slot; none when the
// slot holds none.
std::optional<ControlNavigation> NavigationInSlot(int slot);

// Shows the sub-page of that name (upper and lower case alike; "" and
// "OVERVIEW" the overview); the status "NO CONTROL PAGE <name>" and no
// change when there is none.
void GoToControlSubPage(std::string_view name);

// The overview's DISPLAY/ACTIVE (the DISPLAYS page), INSTANT/REPLAY (a
// replay of the last 60 s: 60 written as a 32-bit word to 0x062C),
// REPLAY/n (the replay ended: 0 written there) and EXT/PWR
// (SwitchExternalPower); false for any other item.
bool ControlOverviewButton(std::string_view item);

// The ground power switched from its state of the moment: the named
// variable "ExtPower" written 0 when it is set, else 1. Without that
// variable in sysvar.txt the status "EXTPOWER NOT IN SYSVAR.TXT" and
// nothing written.
void SwitchExternalPower();
