// One loaded failure-page line read as the failure engine needs it (the
// line form is the loader's, app/core/fail_pages.h):
//   label, offset (hex; "?" an ATA message line), size ("1", "2", "4", a
//   bit ".n", or the ATA code), fail value, restore value, pulse letter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct FailLine {
  std::string Label;    // field 1 ("=" for a continuation line)
  std::string Offset;   // field 2 as written
  std::string Size;     // field 3 as written
  std::string Fail;     // field 4 as written
  std::string Restore;  // field 5 as written
  std::string Pulse;    // field 6 as written
};

FailLine ReadFailLine(std::string_view line);

// The leading hexadecimal digits after leading blanks as a 32-bit number;
// text without them reads 0 ("GOTO", "PAGE").
int32_t HexOffset(std::string_view text);

// A bit line's size field holds a point; its bit number is its last
// character (0 to 7); -1 for a line that is no bit line or names no bit.
int BitNumber(std::string_view size);

// The size text with leading blanks removed ("1", "2", "4" write a value).
std::string_view SizeCode(std::string_view size);

// The line writes the simulator's one ATA place, ATACode (0x574A,
// 32-bit): an ATA message line (its code, field 3) or a long-word line at
// that offset (its fail value). Several ATA failures in effect share it.
bool WritesAtaPlace(const FailLine& line);
// The code such a line writes there.
double AtaPlaceCode(const FailLine& line);

// Logs a line whose value does not fit its width, once a run per line text.
void ReportBadFailLine(const std::string& line, std::string_view why);
