// The page definition lines of the instructor's CONTROL and FAIL pages, as
// the loaders prepare them from the files of .\configs\ (see
// control_pages.h and fail_pages.h for the form of a line). Element 0 of
// each line array is always the empty text; lines follow from element 1 in
// reading order. The page builders walk these arrays on every frame and
// never read the files themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern std::vector<std::string> ControlLines;  // control.txt, then control*.txt
extern std::vector<std::string> FailLines;     // fail.txt (+ fail*.txt), or ata.txt
extern std::vector<std::string> AtaOkLines;    // ataok.txt as read (ATA mode only)
extern std::vector<std::string> AtaDescLines;  // atadesc.txt as dot-leader lines; read once a run
extern bool AtaMode;          // the failure lines came from ata.txt
extern bool AtaNoFire;        // ATA layout of the FAIL pages (ATA mode, or a "COMMAND" line with "ATA")
extern bool AtaNoFail;        // hide the built-in engine failures ("COMMAND" line with "NOFIRE")
extern int16_t FailPageCount;  // "PAGE" lines read by the last failure load
