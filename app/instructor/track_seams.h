// The Track timer's other duty besides the heading steering.
#pragma once

#include <functional>

// The Track timer's other duty: one step of the repositioning procedure,
// run while the link is up. The repositioning machine sets it when it
// lands; unset, the tick only steers. Wiring, not state.
struct TrackSeams {
  std::function<void()> RepositionProc;
};
TrackSeams& TrackTimerSeams();
