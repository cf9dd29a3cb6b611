// Deleting a display list hands Mesa's many small blocks back to the C
// library (thousands for one list of a few hundred navaids). glibc keeps
// small freed blocks unmerged until the next request for a large block,
// and then merges all of them in one go: after a few hundred list
// deletions with no large request between them that was some 240,000
// blocks and 15-20 ms in whatever frame asked first.
#pragma once

// Makes the C library merge the small blocks freed so far, now: called at
// the end of a slice of list deletions, so that each slice pays for its
// own blocks (a fraction of a millisecond) instead of one frame paying
// for all of them.
void MergeFreedBlocks();
