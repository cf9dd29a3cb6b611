// The file sysvar.txt and its line format. One entry per line, words split
// at single blanks (a tab is part of its word, two blanks enclose an empty
// word):
//   word 1  offset, hexadecimal digits without prefix ("04F1"); a word that
//           is not hexadecimal ("XXXX", the "//" of a comment) gives 0, an
//           entry without address
//   word 2  length: "1", "2", "4", "8" bytes; a word holding "." is a bit:
//           100 + 10 x its value (".0" to ".7" give bit 0 to 7); 0 when the
//           word is no number
//   word 3  name
//   word 4  optional factor: any non-zero number ("INT" or a comment: none)
// Empty lines are skipped; every other line, comment lines included, is an
// entry. Examples: "02BC 4 IAS", "04F1 .0 InterCom", "5602 2 APUN .1".
#pragma once

#include <string>
#include <string_view>

// Appends the entry of one line to SysVars. A line whose offset lies above
// 0xFFFF (the offset space the fault slots and the link address), or whose
// length is a number no size code can hold, is refused: nothing is
// appended, false is returned and why says what was wrong.
bool AddVar(std::string_view line, std::string* why = nullptr);

// Loads sysvar.txt of the working folder into SysVars (when it exists, is
// not empty and is a text file), then appends the six built-in entries. A
// refused line is skipped with a run-log line naming the file and the line
// number; lines holding control bytes are left out (SplitTextLines) and
// named in one run-log line.
void LoadSysVarFile();

// True when text would load as a sysvar.txt without a refused line: not
// empty, no line with a control byte, every non-empty line an entry. why
// names the first fault ("line 12: offset above FFFF").
bool SysVarTextParses(std::string_view text, std::string* why = nullptr);
