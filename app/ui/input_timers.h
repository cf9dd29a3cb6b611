// The main window's Blink (500 ms, the blink phase of colour-code-5 texts)
// and Track (1000 ms, the autopilot heading steering and the repositioning
// step) timers. They run from the window's creation until it goes.
#pragma once

namespace plat {
class UiTimer;
}

plat::UiTimer& BlinkTimer();
plat::UiTimer& TrackTimer();

void StartInputTimers();
void StopInputTimers();
