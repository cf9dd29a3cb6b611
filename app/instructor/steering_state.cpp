/*
 * Constructs the seams on first use, independent of the initialisation order between source files.
 */
#include "app/instructor/steering_state.h"

TrackSeams& TrackTimerSeams() {
  static TrackSeams seams;
  return seams;
}
