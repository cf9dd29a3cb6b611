// The instructor station's procedures that the main cycle's remote requests
// and sub-tasks reach through their hooks (app/core/action_callbacks.h).
#pragma once

// Installs the item selection, the gear lever, the repositioning's "under
// way" answer, the weather (presets, clearing, the writer's step) and the
// fuel filling. Program wiring, done once at start-up.
void InstallInstructorCallbacks();
