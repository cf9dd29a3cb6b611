// The CONTROL page definitions: .\configs\control.txt, then every further
// .\configs\control*.txt in listing order, read into ControlLines.
//
// Each line: tabs removed; a line whose first character after leading
// blanks is "/" is a comment; empty lines are skipped (a line of blanks is
// kept); the rest is stored upper-cased. Keyword lines (field 1 followed by
// "#" occurs in "PAGE#SPACE#RETURN#COMMAND#=#") stay as stored. Entry lines
// (all others) that contain a comma have a variable named in field 2
// resolved (page_line_form.h), and get "/" after a label that has none:
//   "Fuel pump,FWD1PUMP"  with "56B1 .0 Fwd1Pump"  ->  "FUEL PUMP/,56B1,.0,1,0"
//   "LBL,GOTO,PAGE2"                              ->  "LBL/,GOTO,PAGE2"
// Without control.txt there are no lines at all, even when other
// control*.txt files exist.
#pragma once

// Rebuilds ControlLines. Run when the instructor picks "CONTROL" and by the
// main cycle when control.txt has a new modification time.
void LoadControl();
