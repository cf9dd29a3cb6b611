// The program's command line and its edition.
//
// The argument text is matched as a whole against a few switches that pick
// a mode or a start page; anywhere in it "hdc=" and "hwnd=" may give a host
// program's device context and window (here an X11 window id) for an
// embedded display. The edition follows the executable's own file name.
#pragma once

#include <string>
#include <string_view>

// The switches: the lower-cased, untrimmed argument text is
// compared whole with "davazedede" ("/davazedede", "-davazedede") and then
// "hardware", "script", "objects", "flightmodel"; the first match sets
// DAVAzedede or CommandLinePage, anything else sets nothing.
void ApplyCommandLineSwitches(std::string_view argumentText);

// Reads "hdc=" into PresetDC, then "hwnd=" into HostWnd, from CommandLine:
// the 30 characters after the key (the text padded with 40 blanks), cut at
// their first blank, read as a leading number and rounded to a whole 32-bit
// number. A key that does not occur leaves its target 0. When the number
// cannot be cut out (no blank in those 30 characters) or does not fit 32
// bits, reading stops there: that handle and any not yet read stay 0.
void ParseHostHandles();

// True when the executable's name without its extension, lower-cased,
// contains "inst": the instructor edition.
bool IsInstructorExeName(std::string_view exeBaseName);
