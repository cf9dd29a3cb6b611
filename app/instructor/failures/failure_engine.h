// The failure engine of the FAIL pages: applying the armed items on every
// tick of a malfunction, and taking one item back.
//
// Bit lines change one bit of a byte. Several bit lines may share a byte,
// and writes are queued until the next exchange, so within one pass each
// byte is read from the simulator once and every later bit change of that
// pass works on the byte as this pass left it: two changes to one byte in
// one pass are combined, never lost.
//
// A fail or restore value that does not fit its width (16 bits for bytes and
// words, 32 bits for long words) is logged once and its line skipped; the
// other lines and the engine-failure byte are still written.
#pragma once

#include <string>

// Writes the fail values of every armed item's lines, records the faults,
// raises the ATA item of armed ATA message lines, pulses MasterWarning or
// MasterCaution for bit lines with a pulse letter, and last writes the
// engine-failure byte 0x0B6B from the armed items ENG1/FAIL..ENG4/FAIL.
void RunPageAction();

// Takes one item back: removes its entry from ItemStates and writes back
// the restore value of each of its lines whose fail value is still in
// effect (a bit line clears its bit), freeing its fault slot; then clears
// 0x0B6B. On a simulator found after a restart, the lines get back what it
// held before the failure reached it (FailuresOnNewConnection). An item
// with "%" is cut before it, also in the caller's variable.
void BuildPageLines(std::string& item);
// A new connection to the simulator (a restart, or the link back after a
// loss): an applied failure belongs to the simulator it was written to.
// At the next pass the simulator's values are read before anything is
// written to it. ATA message lines: one that still holds the line's code
// kept the failure and its words of before stay; any other's words become
// the words of before, and an item raised before is applied to it in full
// (ATAMode 999 as well as the code). Bit and value lines, item by item:
// a simulator that holds all of the item's fail values is taken for the
// same one and keeps the file's take-back (bits cleared, restore values,
// or what was kept when it was itself found after a restart); any
// other's bits and values become what the take-back writes back, and an
// item taken back before the failure is applied to it again writes nothing
// to it.
void FailuresOnNewConnection();
