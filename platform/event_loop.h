// The UI thread's event loop: window events are translated and handed to
// the windows' handlers, and the UI timers (platform/timers.h) fire, all on
// the calling thread.
#pragma once

#include <cstdint>

namespace plat {

// Processes every pending window event (input, paint, resize, close), then
// runs the due timers once. Re-entrant: a handler may call it (the
// program's waiting loops do), and events are then handled inside it.
void PumpEventsOnce();

// Pumps until QuitEventLoop() is called, sleeping between passes until the
// next event or timer (under the virtual clock the sleep advances virtual
// time, so a test can run the loop for a stretch of simulated time).
void RunEventLoop();
void QuitEventLoop();

// Two presses of one button within this many milliseconds (and 2 pixels)
// make a double click. 500 ms unless changed.
void SetDoubleClickMs(uint32_t ms);

// Forgets what the loop holds of the windows' input: events still queued,
// held keys and buttons, the last press (a window made later may get a gone
// window's id, and a press there would pair with it into a double click)
// and the double-click time. For a program started again in one process.
void ResetEventLoop();

}  // namespace plat
