// Type "320": the APU start failure (code 4900030). An APU that is running
// when the failure takes effect shows its master fault once the failure has
// been active for more than 2 s and is shut down more than 2 s after that;
// one that is not running is shut down on its next start, once it has been
// seen running for more than 6 s with its N above 47 %. The state is
// published in "atamode" (ApuFailState in systems_state.h).
#pragma once

#include <cstdint>

// One pass: `code` is this pass's failure code, `lastCode` the previous pass's.
void ApuStartFailureStep(int32_t code, int32_t lastCode);
