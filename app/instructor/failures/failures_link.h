// The failures belong to the link to the simulator they were applied on.
// When that link is lost:
// - failures only armed, waiting for their conditions, have written
//   nothing: they are dropped ("ARMED FAILURES: LINK LOST"), the station
//   reset as below;
// - a RESET FAIL not yet carried out is dropped ("RESET FAIL: LINK LOST"):
//   the instructor presses it again;
// - failures in effect are kept as they stand, and the status line says
//   "FAILURES: WAITING FOR SIMULATOR". Nothing of them is written while no
//   simulator answers, nor to the next before it has been read.
// At the next link, once its aircraft has been read, the simulator's fault
// slots are read back. A simulator that only stalled still holds the
// failures it was given: they stay shown active and are taken back as
// before ("FAILURES: HELD BY SIMULATOR"). Any other simulator (a restart,
// another flight) holds none of them: the station resets its failures with
// "FAILURES RESET: NOT IN SIMULATOR", writing nothing: no item stays armed
// or lit, the page shows no malfunction, the fault slots are emptied, a
// raised ATA item is taken off the screen.
#pragma once

// Every main cycle, link down or not, after the link steps and before
// anything of the failures is written (filed as the failures' drop).
void DropFailuresOfLostLink();
