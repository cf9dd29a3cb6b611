// What a press on the CONTROL page does beyond the item selection: the
// switches of the control definition lines and the systems reset.
#pragma once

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
