// Whether the A/P steering flies now: switched on, not waiting for a pick,
// and the pick names a record of the navaid table. The info line claims
// steering, and a click on the map is refused as a new pick, only while it
// does; the steering itself flies towards nothing else.
#pragma once

bool SteeringToPick();
