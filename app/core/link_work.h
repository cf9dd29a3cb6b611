// Work that runs over several cycles (a procedure, a weather setting, the
// failures' rewrites, a fuel fill, an armed simulator shutdown, an airborne
// move still to be made) belongs to the link to the simulator it was
// started on. It keeps the LinkSession of its start (WorkLinkNow) and asks
// before it writes whether that link still holds; when it does not, the
// simulator it wrote to may be gone, and the one connected now (another
// flight, perhaps) never asked for the rest: the rest is dropped, and the
// user told (DropWorkOfLostLink).
#pragma once

#include <cstdint>
#include <string_view>

// The link that work started now belongs to. Taken while the link is down,
// it is no link at all: the connection that follows counts on.
uint32_t WorkLinkNow();

// The link the work was started on is the one connected now.
bool WorkLinkHolds(uint32_t startedOn);

// The rest of a piece of work dropped because its link was lost: the
// status line says "<WHAT>: LINK LOST" for as long as a refusal, and the
// run log "<what> dropped: link to fs lost".
void DropWorkOfLostLink(std::string_view what);
