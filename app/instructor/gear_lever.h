// The landing-gear lever of the simulated aircraft, moved at once.
#pragma once

#include <cstdint>

// Any non-zero `down` lowers the gear: 16363 (not 16383) to the 4-byte
// lever at 0x0BE8; 0 raises it (0). The write is sent in an exchange of its
// own right away, not with the next poll. Nothing happens while the link is
// down.
void SetGear(int32_t down);
