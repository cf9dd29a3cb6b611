/*
 * Holds the single TrackSeams object, created on the first call and shared by all callers.
 */
#include "app/instructor/track_seams.h"

TrackSeams& TrackTimerSeams() {
  static TrackSeams seams;
  return seams;
}
