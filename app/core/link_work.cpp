#include "app/core/link_work.h"

#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/run_log.h"
#include "app/core/status_line.h"

uint32_t WorkLinkNow() {
  return LinkSession;
}

bool WorkLinkHolds(uint32_t startedOn) {
  // A failed poll counts the loss at once while FsConnected stays up until
  // the next cycle: the count alone tells.
  return FsConnected && startedOn == LinkSession;
}

void DropWorkOfLostLink(std::string_view what) {
  ShowStatus(std::string(what) + ": LINK LOST", kRefusalSeconds);
  WriteLog(std::string(what) + " dropped: link to fs lost");
}
