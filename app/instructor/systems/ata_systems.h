// The simulated systems of the aircraft types: the dispatcher the main cycle
// calls while failures are in effect, and one pass of each type's rules.
#pragma once

// Runs one pass of the rule set of AtaType ("320" or "737", exact and
// case-sensitive); any other type runs nothing and reads nothing.
void AtaSystemsTick();
void AtaSystems320();
void AtaSystems737();
// The active type's last pass saw a failure code that has not ended yet:
// the main cycle keeps ticking until that pass has seen the code return to
// 0, so the reset is not lost when the cache is slow to show the 0.
bool AtaSystemsResetPending();
