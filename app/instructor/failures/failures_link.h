// The failures belong to the link to the simulator they were applied on.
// When that link is lost while a malfunction is active (or waits for its
// conditions, or a RESET FAIL is still to be carried out), the station
// resets its failures: no item stays armed or lit, the page shows no
// malfunction, the fault slots are emptied, a raised ATA item is taken off
// the screen, and nothing of them is written again, neither every cycle
// nor at the exit, to the simulator connected next. The status line says
// "FAILURES RESET: LINK LOST". A simulator that only stalled and comes back
// keeps what it was given: the station cannot reach it in between, and the
// instructor fails or restores it anew from the pages.
#pragma once

// Every main cycle, link down or not, after the link steps and before
// anything of the failures is written.
void DropFailuresOfLostLink();
