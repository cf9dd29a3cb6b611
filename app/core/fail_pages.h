// The FAIL page definitions, in one of two modes:
//  - failure-file mode: .\configs\fail.txt, then every further
//    .\configs\fail*.txt in listing order;
//  - ATA mode, whenever .\configs\ata.txt exists: that file alone (written by
//    the ATA page builder), with .\configs\ataok.txt kept as read.
// The lines go into FailLines in the form of the CONTROL lines, with these
// differences: tabs are kept; a line holding "ATATYPE" sets AtaType to its
// last three characters and is dropped; keywords are matched against
// "PAGE#SPACE#OK#COMMAND##RETURN#=#"; "PAGE" lines are counted in
// FailPageCount; "COMMAND" lines set flags and are dropped ("NOFIRE" sets
// AtaNoFail, "NOFAIL" ends the reading after the current file, "ATA" sets
// AtaNoFire; anywhere in the line); an entry line gets " ,0" appended before
// its variable is resolved, and an ATA reference ("26-15") is not looked up:
//   "FIRE LT 1,FIRELIGHT1"  with "564B .0 FireLight1"  ->  "FIRE LT 1/,564B,.0,0,"
//   "HYD PUMP,29-10"                                 ->  "HYD PUMP/,29-10 ,0"
//   "ENGINE FIRE"                                    ->  "ENGINE FIRE /,0"
//
// .\configs\atadesc.txt (failure descriptions) is read into AtaDescLines by
// the first load that finds them empty, each line with a dot leader
// (". . ." or "$") turned into a fixed 62-character line: text, a blank,
// dots, a blank, second part.
#pragma once

#include <string>
#include <string_view>

// Rebuilds FailLines, AtaOkLines and the mode flags; reads AtaDescLines when
// still empty. Run when the instructor picks "FAIL" or "MALFUNCTIONS" and by
// the main cycle when the definition file has a new modification time.
void LoadFail();

// One description line of atadesc.txt as LoadFail stores it.
std::string FormatAtaDescription(std::string_view line);
