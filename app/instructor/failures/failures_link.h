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
// At the next link, once its aircraft has been read, the simulator is read
// back failure by failure, each matched by what it wrote wherever its fault
// slot lies now (failure_read_back.h); nothing is written to it meanwhile:
// - each failure it still holds stays shown active and is taken back as
//   before; the station's record of the fault slots becomes what the
//   simulator holds of them;
// - each it no longer holds (a crew reset it during a stall) is reset here
//   only: no longer armed or lit, its ATA item taken off the screen, its
//   fault slot dropped from the record. One line names them all,
//   "<NAME>, <NAME> RESET: NOT IN SIMULATOR";
// - holding all of them, "FAILURES: HELD BY SIMULATOR";
// - holding none of them (a restart, another flight), the station resets
//   all its failures with "FAILURES RESET: NOT IN SIMULATOR": no item
//   stays armed or lit, the page shows no malfunction, the fault slots are
//   emptied, a raised ATA item is taken off the screen.
// The systems' rules of the ATA failures go on only while the simulator
// still holds the ATA code they last saw; otherwise they start again from
// no failure, so that they write no reset for a failure that ended there.
#pragma once

// Every main cycle, link down or not, after the link steps and before
// anything of the failures is written (filed as the failures' drop).
void DropFailuresOfLostLink();
