// Waiting while keeping the window alive: the program's handlers (timers,
// input, paint) run from inside the wait.
#pragma once

// Waits `duration`: a value above 100 is milliseconds and is given back in
// seconds (1500 waits 1.5 s and leaves 1.5), a value of 100 or less is
// seconds as it stands (30 waits half a minute). 0 or less returns at once.
// The wait is measured on the seconds-since-midnight clock, so a wait that
// spans midnight ends there, early.
void WaitMs(double& duration);
