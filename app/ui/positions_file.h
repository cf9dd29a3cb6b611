// positions.txt: the aircraft positions the instructor saves by name (value
// command "SAVEPOS") and later chooses to move the aircraft back to (the
// "LOAD POSITION" list). A text file in the working folder, one position a
// line, only ever appended to:
//
//   EGLL 27R#, 051.4775000000, -000.4614000000, 00083.0, 00270.0, 00000.0 CR LF
//
// name as typed, "#, ", latitude and longitude in degrees (north and east
// positive, "000.0000000000"), altitude in feet, heading (true: the
// simulator's heading less the magnetic variation, not normalised) and
// indicated airspeed in knots (each "00000.0"), separated by ", ". Numbers
// are rounded to the decimals shown; a negative one has its "-" before the
// zero padding.
//
// Readers take the name as the text before the first "#" and the five
// values as the comma-separated fields after the comma that follows it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kPositionsFile = "positions.txt";

struct PositionLine {
  std::string name;
  double lat = 0, lon = 0;  // degrees
  double alt = 0;           // feet
  double hdg = 0;           // degrees true
  double ias = 0;           // knots
};

// The line as written, with its CR LF.
std::string FormatPositionLine(const PositionLine& p);

// A name that the readers can give back as one name and one option of the
// list: not empty, no "#" (ends the name) and no "&" (ends an option).
bool IsValidPositionName(std::string_view name);

// Appends the line to positions.txt (created when missing). The file is
// rewritten whole through a temporary file and a rename, so that a failure
// leaves it as it was; a last line without its line end gets one first.
// False when the file could not be read or written, with `why` saying why
// ("no space left on device", "2000000 bytes, more than ...").
bool AppendPositionLine(const PositionLine& p, std::string* why = nullptr);

// How positions.txt was found by ReadPositionsText.
enum class PositionsFileState { kRead, kMissing, kNotReadable };
// The bytes of positions.txt, for every reader of it. kMissing (text empty)
// when there is no such file; kNotReadable (text empty) when there is one
// that cannot be read as it (a folder, more than kMaxConfigFileBytes, no
// permission): the run log then says why, and the status line for 5 s,
// as a refused save's ("POSITIONS NOT READ, A FOLDER, NOT A FILE:
// positions.txt").
PositionsFileState ReadPositionsText(std::string& text);

// Every position of positions.txt in file order (none for a missing file).
// Lines without "#" are no positions and are passed over. A line with "#"
// that does not give a usable name and five numbers is skipped: it is
// logged, and the status banner says how many were skipped; every other
// line is read as usual.
std::vector<PositionLine> ReadPositions();

// The position saved last under exactly that name (the whole text before
// the first "#"), or none.
std::optional<PositionLine> FindSavedPosition(std::string_view name);
