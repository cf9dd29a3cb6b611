// The value entry's frame and the submission step of MessageProc.
//
// A submitted value (EntryEnter) is executed two frames after the key
// press: the first frame arms it (EntryArmed), the next runs its command
// (entry_commands.h) and clears the entry, so that it runs exactly once.
#pragma once

// The box with the prompt, the typed text and the cursor dash, centred on
// the page; in the full-screen scratchpad mode of the instructor edition
// no box but the SCRATCHPAD page (which draws the entry itself).
void ValueEntryFrame();
// Arms, then executes and clears a submitted value.
void SubmissionStep();

// True in the instructor edition with the full-screen scratchpad set: the
// value entry is the SCRATCHPAD page, and closing it returns to ReturnPage.
bool ScratchpadEntryMode();
