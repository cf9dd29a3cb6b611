// The entered-value commands: what a submitted value does, by the command
// name the opener put in EntryCommand. MessageProc runs the executor on the
// second frame after Enter (value_entry.h).
//
// The executor tests EntryCommand against each name in a fixed order (the
// order matters: "SETIAS" has two parts around "SETIASNOW", and the position
// chain is tested backwards so that a step that opens the next one is not
// run again in the same frame). Names compare exactly. A command that opens
// a follow-up entry ends the executor at once and skips the entry's
// clean-up. "SCRIPTCOMMAND" and "FRQINPUT" are opened elsewhere and do
// nothing here, nor do the "WIND" entries; unknown names do nothing. "CLOUD"
// names a group: the layer and the value's kind follow the name (the ENVIRONMENT page's
// commands, menu_ops/environment_entries.h).
//
// Openers (prompt, most characters): "FIND" ("FIND NAVAID/AIRPORT", 10),
// "REFAIRP" ("ATC AIRPORT", 4), "MINRWYLEN" ("MINIMUM RUNWAY LENGTH#", 5),
// "SETALTITUDE" and "SETPAHI1" ("SET ALTITUDE#", 5), "SETIAS" ("SET
// DEFAULT SPEED#", 3), "SETIASNOW" ("FORCE SPEED#", 3), "SAVEPOS" ("SAVE
// POSITION NAME", 20, or "POSITION NAME", 10), "SELREFAIRP" ("REFERENCE
// AIRPORT", 4).
//
// Numbers are read from the start of EntryText (Val); whole numbers round
// half to even.
#pragma once

#include <cstdint>
#include <string_view>


// ---- The commands, one by one (true: a follow-up entry was opened) ----------

// Navaid database and reference airport (entry_airport_commands.cpp).
bool MinimumRunwayLength();
bool ReferenceAirport();
bool ReferenceRunway();
// Navaid search (navaid_find.cpp).
bool FindNavaid();
// Position to positions.txt (positions_file.cpp).
bool SavePosition();

// The whole number at the start of a text, halves to even, clamped into
// 32 bits (an empty text or one without a number gives 0).
int32_t EntryWholeNumber(std::string_view text);
