// List 15: the one navaid the user picked on the map (FoundNavaid), taken
// from the whole database rather than from the selection around the map
// centre, so it stays drawn wherever the map goes until the pick changes.
#pragma once

// Rebuilds list 15 (glData, mode 3). Empty when FoundNavaid is 0 or not an
// index of Navaids(), when the record's kind has no drawing here ("RWE",
// "CYC", ...) or when its layer toggle (and for airports and runways the
// minimum runway length) says no. Otherwise by kind: VOR, fix, NDB and
// airport symbols with their labels; the ILS feather (line width 2) with its
// label at P3; an "ARP" label only (its ident hidden when the field is
// "**** "); a "RWY" runway as a filled rectangle centred on the record, with
// its two designators while ShowName is on. The list sets no colour: the
// frame sets it before replaying it.
void BuildFoundNavaidList();
