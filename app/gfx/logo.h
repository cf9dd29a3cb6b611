// The start-up logo: a line drawing read from "logo.txt" (working folder)
// that fades in from black, gets the edition's caption below it and fades
// out again, about nine seconds in all; then the map takes over.
//
// logo.txt holds one command per line, in logo units:
//   "lineto x,y"           a segment from the pen to (x, y); the pen moves there
//   "line x1,y1,x2,y2"     a segment; the pen moves to its end
// A line whose first six characters are exactly "lineto" is a lineto (its
// first seven characters are skipped); every other line is a line command
// (its first five characters are skipped, whatever they are). Fields are
// the comma-separated pieces of the rest, each read as a decimal number
// (leading blanks skipped, "." as the point whatever the locale, reading
// stops where the number ends); a field without a number reads 0. A file
// point (x, y) is drawn at (x + 10, y - 170), and each command takes its
// colour from the x of its first point: a ramp from dark at the left to
// light at the right.
//
// Lines end with CR LF, CR or LF. A blank line (empty, or blanks and tabs
// only) is a line command whose fields hold no number: a segment of length
// 0 at (10, -170), where it leaves the pen. A line too short to hold its
// command (under five characters, a lineto under seven) that is not blank
// is passed over, drawing nothing and leaving the pen where it was; such
// lines and lines with fields that hold no number get one run-log line per
// file read, and every other line is still drawn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The logo drawing, compiled once per OpenGL context, never rebuilt.
inline constexpr unsigned kLogoList = 2422;

// One command of logo.txt as read (file coordinates).
struct LogoCommand {
  bool lineTo = false;  // lineto: only x1, y1 are used
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct LogoScript {
  std::vector<LogoCommand> commands;  // in file order
  int skippedLines = 0;               // too short for their command: not drawn
  int zeroFieldLines = 0;             // drawn, with fields that held no number read as 0
  int firstDamagedLine = 0;           // 1-based line number of the first of either; 0 = none
};

// Reads the text of a logo file.
LogoScript ParseLogoScript(std::string_view text);

// The run-log line for a script with damaged lines; "" when it has none.
std::string LogoDamageMessage(const LogoScript& script);

// One frame of the logo. flag 0: the start-up sequence, timed from
// LogoStart (milliseconds of the system tick), which raises LogoDone on the
// first frame more than 9 s after it; nothing at all once LogoDone is set.
// flag non-zero: the small emblem (a quarter of the list's size, at
// (230, -100)), whatever the time. The first call only reads logo.txt and
// compiles the list, drawing nothing. When logo.txt is missing, empty or
// cannot be read (over 1 MiB, no permission) that first call says so in one
// run-log line and sets LogoUnusable: the sequence then runs its nine
// seconds with the caption but without the drawing, and the map follows as
// after a logo; the emblem draws nothing.
//
// In the start-up sequence the current matrix is the projection matrix
// (the painter makes it current); the logo list's scale by 0.5 stays on it.
void crtLogo(int16_t& flag);
