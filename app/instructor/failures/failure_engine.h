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
// 0x0B6B. An item with "%" is cut before it, also in the caller's variable.
// Failures do not outlive the link they were applied on (failures_link.h).
void BuildPageLines(std::string& item);

// A line of an armed item that writes the ATA place is left (the ATA
// words of before the first ATA failure are kept while one is).
bool AnyAtaLineArmed();
